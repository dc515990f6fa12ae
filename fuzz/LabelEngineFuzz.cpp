// The label engine's geometry intake and placement on a few features.
//
// Input: text lines, numbers in the classic locale.
//   map XMIN YMIN XMAX YMAX       the map rectangle (default: the features' box)
//   search N                      the search method, 0 to 3 (default: chain)
//   ARRANGEMENT W H WKT           one feature: its label's width and height and
//                                 its geometry, in map units (one pixel is one
//                                 map unit at the scale used)
// ARRANGEMENT is point, line, horizontal, free or around; a trailing '*' makes
// the arrangement's layer an obstacle. Lines that match none of these are
// skipped. Each part of a multi-geometry is labelled as a feature of its own,
// so the parts are counted: a geometry that would pass MAX_PARTS, and the rest
// of the input, are ignored.

#include <geos_c.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <list>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/SilentDiagnosticSink.h"
#include "pal/internalexception.h"
#include "pal/label.h"
#include "pal/layer.h"
#include "pal/pal.h"
#include "pal/palexception.h"
#include "pal/palgeometry.h"
#include "pal/palstat.h"

namespace {

// The engine bounds its work per part, not per input: a thousand parts a
// million units long would take minutes under the sanitizers and hide real
// findings behind timeouts.
const int MAX_PARTS = 12;
// One pixel is one map unit at this scale (72 dpi, metres).
const double PIXEL_SCALE = 72 / 0.0254;

GEOSContextHandle_t readerContext() {
    static GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

// The client's geometry, owned here as the atlas owns its geometries.
class ClientGeometry : public pal::PalGeometry {
public:
    explicit ClientGeometry(GEOSGeometry* geometry) : geometry(geometry) {}
    ~ClientGeometry() override { GEOSGeom_destroy_r(readerContext(), geometry); }
    ClientGeometry(ClientGeometry const&) = delete;
    ClientGeometry& operator=(ClientGeometry const&) = delete;

    geos::geom::Geometry const* getGeosGeometry() const override {
        return reinterpret_cast<geos::geom::Geometry const*>(geometry);
    }
    void releaseGeosGeometry(geos::geom::Geometry const*) const override {}

private:
    GEOSGeometry* geometry;
};

struct ArrangementName {
    char const* name;
    pal::_arrangement arrangement;
};

const ArrangementName ARRANGEMENTS[] = {{"point", pal::ARRANGE_POINT},
                                        {"line", pal::ARRANGE_LINE},
                                        {"horizontal", pal::ARRANGE_HORIZONTAL},
                                        {"free", pal::ARRANGE_FREE},
                                        {"around", pal::ARRANGE_LINE_AROUND}};

GEOSGeometry* readWkt(std::string const& wkt) {
    GEOSWKTReader* reader = GEOSWKTReader_create_r(readerContext());
    GEOSGeometry* geometry = GEOSWKTReader_read_r(readerContext(), reader, wkt.c_str());
    GEOSWKTReader_destroy_r(readerContext(), reader);
    return geometry;
}

// The simple geometries in a geometry, however deeply collected.
int partCount(GEOSGeometry const* geometry) {
    int const type = GEOSGeomTypeId_r(readerContext(), geometry);
    if (type != GEOS_MULTIPOINT && type != GEOS_MULTILINESTRING && type != GEOS_MULTIPOLYGON &&
        type != GEOS_GEOMETRYCOLLECTION) {
        return 1;
    }
    int parts = 0;
    int const n = GEOSGetNumGeometries_r(readerContext(), geometry);
    for (int i = 0; i < n; ++i) {
        parts += partCount(GEOSGetGeometryN_r(readerContext(), geometry, i));
    }
    return parts;
}

// Widens box by the geometry's envelope; false for an empty or unreadable one.
bool extend(GEOSGeometry const* geometry, double box[4], bool first) {
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;
    if (GEOSisEmpty_r(readerContext(), geometry) != 0 || !GEOSGeom_getXMin_r(readerContext(), geometry, &xmin) ||
        !GEOSGeom_getYMin_r(readerContext(), geometry, &ymin) || !GEOSGeom_getXMax_r(readerContext(), geometry, &xmax) ||
        !GEOSGeom_getYMax_r(readerContext(), geometry, &ymax)) {
        return false;
    }
    box[0] = first ? xmin : std::fmin(box[0], xmin);
    box[1] = first ? ymin : std::fmin(box[1], ymin);
    box[2] = first ? xmax : std::fmax(box[2], xmax);
    box[3] = first ? ymax : std::fmax(box[3], ymax);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    SilentDiagnosticSink::installForProcess();
    std::istringstream input(std::string(reinterpret_cast<char const*>(data), size));
    input.imbue(std::locale::classic());

    // The geometries outlive the engine that reads them.
    std::vector<std::unique_ptr<ClientGeometry>> geometries;
    pal::Pal engine;
    std::map<std::string, pal::Layer*> layers;
    double box[4] = {0, 0, 0, 0};
    bool haveBox = false;
    bool mapGiven = false;
    int parts = 0;
    std::string line;
    while (std::getline(input, line) && parts < MAX_PARTS) {
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        std::string word;
        fields >> word;
        if (word == "map") {
            double given[4];
            if (fields >> given[0] >> given[1] >> given[2] >> given[3]) {
                std::copy(given, given + 4, box);
                haveBox = mapGiven = true;
            }
            continue;
        }
        if (word == "search") {
            int method = 0;
            if (fields >> method && method >= 0 && method <= 3) {
                engine.setSearch(pal::_searchMethod(method));
            }
            continue;
        }
        bool obstacle = !word.empty() && word.back() == '*';
        std::string name = obstacle ? word.substr(0, word.size() - 1) : word;
        ArrangementName const* arrangement = nullptr;
        for (ArrangementName const& a : ARRANGEMENTS) {
            if (name == a.name) {
                arrangement = &a;
            }
        }
        double width = 0;
        double height = 0;
        std::string wkt;
        if (!arrangement || !(fields >> width >> height) || !std::getline(fields, wkt)) {
            continue;
        }
        GEOSGeometry* geometry = readWkt(wkt);
        if (!geometry) {
            continue;
        }
        parts += partCount(geometry);
        if (parts > MAX_PARTS) {
            GEOSGeom_destroy_r(readerContext(), geometry);
            break;
        }
        geometries.push_back(std::make_unique<ClientGeometry>(geometry));
        if (!mapGiven && extend(geometry, box, !haveBox)) {
            haveBox = true;
        }
        pal::Layer*& layer = layers[word];
        try {
            if (!layer) {
                layer = engine.addLayer(word.c_str(), -1, -1, arrangement->arrangement, pal::PIXEL, 0.5, obstacle,
                                        true, true);
            }
            std::string id = "f" + std::to_string(geometries.size());
            layer->registerFeature(id.c_str(), geometries.back().get(), width, height);
        } catch (pal::PalException* e) {
            delete e;
        } catch (pal::InternalException const&) {
        }
    }
    if (!haveBox) {
        return 0;
    }
    pal::PalStat* stats = nullptr;
    std::list<pal::Label*>* labels = engine.labeller(PIXEL_SCALE, box, &stats, false);
    if (labels) {
        for (pal::Label* label : *labels) {
            delete label;
        }
        delete labels;
    }
    delete stats;
    return 0;
}
