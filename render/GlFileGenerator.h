#pragma once

#include <map>

#include "core/OrvantisRGBColor.h"
#include "core/OrvantisLayer.h"

class MapModel;
class PhysicalData;
class PoliticalData;

// Writes the drawing files of the data directory from the atlas database,
// with the code that draws the map. Each file is written next to its target
// and replaces it only when the century could be read, so a run against an
// unreadable database never wipes the drawing files in place.
class GlFileGenerator {
public:
    GlFileGenerator(PoliticalData& political, PhysicalData& physical, MapModel const& model,
                    std::map<int, OrvantisRGBColor>& entityColours);

    // The files of every year-dependent layer of one century; a layer without
    // data in the century ends with no file.
    void generateYearDependentGlFiles(int year);
    // The files of the layers that are the same in every century.
    void generateYearIndependentGlFiles();
    // The file of one year-dependent layer of one century, kept even when empty.
    void generateSingleLayerGlFiles(int year, OrvantisLayer layer);

private:
    enum class Selection { YearDependent, YearIndependent, SingleLayer };

    void generate(int year, Selection selection, OrvantisLayer single);

    PoliticalData& political;
    PhysicalData& physical;
    MapModel const& model;
    std::map<int, OrvantisRGBColor>& entityColours;
};
