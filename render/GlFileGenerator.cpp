#include "render/GlFileGenerator.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlDataFile.h"
#include "render/StyleTables.h"

namespace {

const char* const PENDING_SUFFIX = ".new";

}  // namespace

GlFileGenerator::GlFileGenerator(PoliticalData& politicalData, PhysicalData& physicalData, MapModel const& mapModel,
                                 std::map<int, OrvantisRGBColor>& colours)
    : political(politicalData), physical(physicalData), model(mapModel), entityColours(colours) {}

void GlFileGenerator::generateYearDependentGlFiles(int year) {
    generate(year, Selection::YearDependent, LAYER_ENTITY_COLORS);
}

void GlFileGenerator::generateYearIndependentGlFiles() {
    generate(-1, Selection::YearIndependent, LAYER_ENTITY_COLORS);
}

void GlFileGenerator::generateSingleLayerGlFiles(int year, OrvantisLayer layer) {
    generate(year, Selection::SingleLayer, layer);
}

void GlFileGenerator::generate(int year, Selection selection, OrvantisLayer single) {
    std::string targets[ORVANTIS_LAYER_COUNT];
    std::ofstream* streams[ORVANTIS_LAYER_COUNT] = {};
    for (int layer = 0; layer < ORVANTIS_LAYER_COUNT; ++layer) {
        std::string path = GET_GL_DATA_FILENAME(year, OrvantisLayer(layer));
        bool selected = selection == Selection::YearDependent     ? IS_YEAR_DEPENDENT[layer]
                        : selection == Selection::YearIndependent ? !IS_YEAR_DEPENDENT[layer]
                                                                  : layer == single && IS_YEAR_DEPENDENT[layer];
        if (selected && !path.empty()) {
            targets[layer] = path;
            streams[layer] = new std::ofstream(path + PENDING_SUFFIX, std::ios::out | std::ios::binary | std::ios::trunc);
        }
    }

    DirectOrvantisLayerRenderer layerRenderer;
    GeneralDataRenderer renderer(&layerRenderer, &entityColours, new GLGeometryDrawer());
    renderer.renderDataInStream(year, physical, political, model, streams);
    if (selection != Selection::YearIndependent) {
        political.unloadGeometryData(year);
        physical.unloadData(year);
    }

    // What was read: nothing at all means the database could not be read, and
    // the files in place stay as they are.
    bool anyData = false;
    for (std::ofstream* stream : streams) {
        anyData = anyData || (stream && stream->tellp() > 0);
    }
    bool readable = selection == Selection::SingleLayer ? !political.getEntities().empty() : anyData;
    if (!readable) {
        std::cerr << "ERROR: nothing could be read for the drawing files of year " << year
                  << ", the files in place are kept" << std::endl;
    }
    for (int layer = 0; layer < ORVANTIS_LAYER_COUNT; ++layer) {
        std::ofstream* stream = streams[layer];
        if (!stream) {
            continue;
        }
        bool empty = stream->tellp() <= 0;
        stream->close();
        bool written = !stream->fail();
        delete stream;
        std::string pending = targets[layer] + PENDING_SUFFIX;
        if (!readable || !written) {
            if (!written) {
                std::cerr << "ERROR: could not write " << pending << ", " << targets[layer] << " is kept" << std::endl;
            }
            std::remove(pending.c_str());
        } else if (empty && selection != Selection::SingleLayer) {
            std::remove(pending.c_str());
            std::remove(targets[layer].c_str());
        } else if (std::rename(pending.c_str(), targets[layer].c_str()) != 0) {
            std::cerr << "ERROR: could not replace " << targets[layer] << std::endl;
            std::remove(pending.c_str());
        }
    }
}
