// glfiles: writes the drawing files of an atlas (one per layer and century,
// plus the layers that are the same in every century) into its data
// directory, and, with --blobs, the territories' drawing commands into the
// atlas database itself.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "AtlasSession.h"
#include "core/Paths.h"
#include "data/Constants.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/SpatialiteReader.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFileGenerator.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"

namespace {

void usage() {
    std::cerr << "usage: glfiles --data-dir DIR [--year YEAR | --all] [--layer LAYER] [--blobs]\n"
                 "  --year YEAR   the drawing files of one century (0 to 2000, a multiple of 100)\n"
                 "  --all         the files of every century and of the year-independent layers\n"
                 "  --layer LAYER with --year: only that year-dependent layer\n"
                 "  --blobs       also store each territory's drawing commands in the atlas\n";
}

// Accepts only whole centuries from 0 to 2000. "250", "2100", "" and "1900x" all return false and
// leave *year unchanged.
bool parseYear(char const* text, int* year) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 2000 || value % 100 != 0) {
        return false;
    }
    *year = int(value);
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    int year = -1;
    int layer = -1;
    bool all = false;
    bool blobs = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (arg == "--year" && i + 1 < argc) {
            if (!parseYear(argv[++i], &year)) {
                std::cerr << "glfiles: not a century year: " << argv[i] << std::endl;
                return 2;
            }
        } else if (arg == "--layer" && i + 1 < argc) {
            layer = std::atoi(argv[++i]);
            if (layer < 0 || layer >= ORVANTIS_LAYER_COUNT) {
                std::cerr << "glfiles: no such layer: " << argv[i] << std::endl;
                return 2;
            }
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--blobs") {
            blobs = true;
        } else {
            usage();
            return 2;
        }
    }
    // Exactly one of --all and --year is required. Neither gives false == false, and both give
    // true == true. --layer is refused with --all, and without --year the first test already
    // fails.
    if (dataDir.empty() || (all == (year >= 0)) || (layer >= 0 && all)) {
        usage();
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    // The style file path is relative to the working directory, not to the data directory.
    readStyleFile("../style.csv");

    // The database is opened writable only with --blobs, since only that step updates it.
    AtlasSession session(dataDir, blobs);
    if (!session.isConnected()) {
        std::cerr << "glfiles: cannot open the atlas in " << dataDir << std::endl;
        return 1;
    }
    // Names are not drawn, but the political data reads them with the territories.
    session.loadBaseData();
    if (!session.hasEntities()) {
        std::cerr << "glfiles: the atlas in " << dataDir << " holds no political entity" << std::endl;
        return 1;
    }
    SpatialiteReader& reader = session.getReader();
    PoliticalData& political = session.getPoliticalData();
    PhysicalData& physical = session.getPhysicalData();
    std::map<int, OrvantisRGBColor>& colours = session.getColours();
    MapModel model(political, physical);
    GlFileGenerator generator(reader, political, physical, model, colours);

    // The first failure ends the run: the database is then most likely
    // unreadable for every century, and the files in place stay as they are.
    bool written = true;
    // --layer writes one year-dependent layer of one century. --all writes the year-independent
    // files first, then the 21 centuries from 0 to 2000.
    if (layer >= 0) {
        written = generator.generateSingleLayerGlFiles(year, OrvantisLayer(layer));
    } else if (all) {
        written = generator.generateYearIndependentGlFiles();
        // The "written" condition stops the loop at the first century that fails, leaving later
        // centuries untouched.
        for (int y = 0; y <= 2000 && written; y += 100) {
            written = generator.generateYearDependentGlFiles(y);
        }
    } else {
        written = generator.generateYearDependentGlFiles(year);
    }
    // A failure here returns before the blobs step, so the database is never updated after a
    // partial file run.
    if (!written) {
        std::cerr << "glfiles: the drawing files of " << dataDir << " could not all be written" << std::endl;
        return 1;
    }

    if (blobs) {
        DirectOrvantisLayerRenderer layers;
        GeneralDataRenderer renderer(&layers, &colours, new GLGeometryDrawer());
        // All 21 centuries (or the single one) are written in one transaction, committed only
        // after the loop.
        reader.execUpdateQuery("BEGIN TRANSACTION");
        // Without --all the bounds are year..year, so the loop runs once.
        for (int y = all ? 0 : year; y <= (all ? 2000 : year); y += 100) {
            renderer.renderTerritoriesDataInDb(y, political, reader);
            // Each century's geometry is dropped once its commands are stored, so only one
            // century's geometry is held at a time.
            political.unloadGeometryData(y);
        }
        reader.execUpdateQuery("COMMIT");
    }
    std::cout << "glfiles: drawing files of " << dataDir << " written in " << secondsSince(start) << " s"
              << std::endl;
    return 0;
}
