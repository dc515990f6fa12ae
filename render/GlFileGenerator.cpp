/*
 * Regenerates drawing files by running GeneralDataRenderer's stream writer into ".new" files
 * beside their targets, then decides for each layer whether to promote, delete or discard its
 * pending file. The three public entry points differ only in the set of layers they select. The
 * database counts as readable only if the reader is connected, no statement failed during this
 * run, and entities are loaded. Otherwise every pending file is removed and no target is touched.
 */
#include "render/GlFileGenerator.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "core/Diagnostics.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/SpatialiteReader.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlDataFile.h"
#include "render/StyleTables.h"

namespace {

const char* const PENDING_SUFFIX = ".new";

}  // namespace

GlFileGenerator::GlFileGenerator(SpatialiteReader const& atlasReader, PoliticalData& politicalData,
                                 PhysicalData& physicalData, MapModel const& mapModel,
                                 std::map<int, OrvantisRGBColor>& colours)
    : reader(atlasReader), political(politicalData), physical(physicalData), model(mapModel),
      entityColours(colours) {}

bool GlFileGenerator::generateYearDependentGlFiles(int year) {
    // The third argument is read only by the SingleLayer selection.
    return generate(year, Selection::YearDependent, LAYER_ENTITY_COLORS);
}

bool GlFileGenerator::generateYearIndependentGlFiles() {
    return generate(-1, Selection::YearIndependent, LAYER_ENTITY_COLORS);
}

bool GlFileGenerator::generateSingleLayerGlFiles(int year, OrvantisLayer layer) {
    return generate(year, Selection::SingleLayer, layer);
}

bool GlFileGenerator::generate(int year, Selection selection, OrvantisLayer single) {
    std::string targets[ORVANTIS_LAYER_COUNT];
    std::unique_ptr<std::ofstream> owned[ORVANTIS_LAYER_COUNT];
    std::ofstream* streams[ORVANTIS_LAYER_COUNT] = {};  // borrowed from owned
    for (int layer = 0; layer < ORVANTIS_LAYER_COUNT; ++layer) {
        std::string path = GET_GL_DATA_FILENAME(year, OrvantisLayer(layer));
        // A SingleLayer request for a year-independent layer selects nothing: no file is opened,
        // and the result reduces to whether the database was readable.
        bool selected = selection == Selection::YearDependent     ? IS_YEAR_DEPENDENT[layer]
                        : selection == Selection::YearIndependent ? !IS_YEAR_DEPENDENT[layer]
                                                                  : layer == single && IS_YEAR_DEPENDENT[layer];
        // Layers with a null file name are skipped under every selection.
        if (selected && !path.empty()) {
            targets[layer] = path;
            owned[layer].reset(
                new std::ofstream(path + PENDING_SUFFIX, std::ios::out | std::ios::binary | std::ios::trunc));
            streams[layer] = owned[layer].get();
        }
    }

    // Only statements that fail after this baseline count against readability.
    int failuresBefore = reader.failedStatements();
    DirectOrvantisLayerRenderer layerRenderer;
    // The renderer takes ownership of the GLGeometryDrawer allocated here.
    GeneralDataRenderer renderer(&layerRenderer, &entityColours, new GLGeometryDrawer());
    renderer.renderDataInStream(year, physical, political, model, streams);
    // A century's geometry is freed once its files are written; year-independent runs use year -1
    // and unload nothing.
    if (selection != Selection::YearIndependent) {
        political.unloadGeometryData(year);
        physical.unloadData(year);
    }

    // The entities were read at start-up from the same database: none at all
    // means it could not be read then either.
    bool readable = reader.isConnected() && reader.failedStatements() == failuresBefore &&
                    !political.getEntities().empty();
    if (!readable) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: nothing could be read for the drawing files of year "
                                               << year << ", the files in place are kept";
    }
    bool succeeded = readable;
    for (int layer = 0; layer < ORVANTIS_LAYER_COUNT; ++layer) {
        std::ofstream* stream = streams[layer];
        if (!stream) {
            continue;
        }
        // Measured before close: a position of 0, or -1 on a failed stream, means nothing was
        // written.
        bool empty = stream->tellp() <= 0;
        stream->close();
        bool written = !stream->fail();
        std::string pending = targets[layer] + PENDING_SUFFIX;
        if (!readable || !written) {
            if (!written) {
                DiagnosticLine(DiagnosticLevel::Error)
                    << "ERROR: could not write " << pending << ", " << targets[layer] << " is kept";
                succeeded = false;
            }
            std::remove(pending.c_str());
        } else if (empty && selection == Selection::YearDependent) {
            std::remove(pending.c_str());
            std::remove(targets[layer].c_str());
        } else if (std::rename(pending.c_str(), targets[layer].c_str()) != 0) {
            DiagnosticLine(DiagnosticLevel::Error) << "ERROR: could not replace " << targets[layer];
            std::remove(pending.c_str());
            succeeded = false;
        }
    }
    // The result is false when the database was unreadable, even though that case logs no per-file
    // messages, or when any write or rename failed.
    return succeeded;
}
