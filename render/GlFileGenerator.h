#pragma once

#include <map>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"

class MapModel;
class PhysicalData;
class PoliticalData;
class SpatialiteReader;

// Writes the drawing files of the data directory from the atlas database,
// with the code that draws the map. Each file is written next to its target
// and replaces it only when the database could be read: a statement that
// failed while the files were drawn, or a reader without a connection, means
// an unreadable database, and then every file in place is kept. Emptiness is
// no sign of failure: a layer the atlas has no rows for is simply empty.
//
// Every operation returns false, after its "ERROR: " line, when the database
// could not be read or a file could not be written or replaced.
class GlFileGenerator {
public:
    // All borrowed; the reader is the one the data stores read through.
    GlFileGenerator(SpatialiteReader const& reader, PoliticalData& political, PhysicalData& physical,
                    MapModel const& model, std::map<int, OrvantisRGBColor>& entityColours);

    // The files of every year-dependent layer of one century; a layer without
    // data in the century ends with no file.
    bool generateYearDependentGlFiles(int year);
    // The files of the layers that are the same in every century; a layer the
    // atlas has no rows for gets an empty file.
    bool generateYearIndependentGlFiles();
    // The file of one year-dependent layer of one century, kept even when empty.
    bool generateSingleLayerGlFiles(int year, OrvantisLayer layer);

private:
    enum class Selection { YearDependent, YearIndependent, SingleLayer };

    bool generate(int year, Selection selection, OrvantisLayer single);

    SpatialiteReader const& reader;
    PoliticalData& political;
    PhysicalData& physical;
    MapModel const& model;
    std::map<int, OrvantisRGBColor>& entityColours;
};
