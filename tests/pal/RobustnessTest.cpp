// Features that once made the engine hang, run out of memory or convert a
// double outside int's range: each is labelled at once with a sane result.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "pal/label.h"
#include "pal/labelposition.h"
#include "pal/layer.h"
#include "pal/pal.h"
#include "pal/rtree.hpp"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

// One pixel is one map unit at this scale (72 dpi, metres).
double const PIXEL_SCALE = 72 / 0.0254;

struct Case {
    const char* what;
    pal::_arrangement arrangement;
    double width;
    double height;
    const char* wkt;
    double map[4];  // xmin, ymin, xmax, ymax
    size_t labels;
    const char* warning;  // expected diagnostic line, or null for none
};

Case const cases[] = {
    // No grid point falls inside: the step was halved ten times, each pass
    // testing four times as many points.
    {"degenerate polygon", pal::ARRANGE_HORIZONTAL, 8, 8,
     "POLYGON ((-25 -25, 499.983 195, -25 -25, -25 215, 500.048 -25, 215 500.048, 165 230, 35 -25, -25 -25))",
     {-25, -25, 300, 300}, 1, nullptr},
    {"degenerate polygon, repeated closing points", pal::ARRANGE_HORIZONTAL, 8, 8,
     "POLYGON ((-25 -25, 499.983 195, -25 -25, -25 215, 500.048 -25, 215 500.048, 165 230, 35 -25, -25 -25, -25 "
     "-25, -25 -25))",
     {-25, -25, 300, 300}, 1, nullptr},
    // Self-intersecting with far vertices: the cut to the map keeps them, and
    // the grid spanned them (an endless loop at 1e15, std::bad_alloc at 1e7).
    {"far vertices at 1e15", pal::ARRANGE_HORIZONTAL, 226, 32,
     "MULTIPOLYGON (((13 0, 25 15, 1e15 200, 205 35, 115 225, 10 -1e15, 13 0)))", {-25, -25, 300, 300}, 2, nullptr},
    {"far vertices at 1e6", pal::ARRANGE_HORIZONTAL, 30, 8,
     "POLYGON ((13 0, 25 15, 1e6 200, 205 35, 115 225, 10 -1e6, 13 0))", {-25, -25, 300, 300}, 2, nullptr},
    {"far vertices at 1e7", pal::ARRANGE_HORIZONTAL, 30, 8,
     "POLYGON ((13 0, 25 15, 1e7 200, 205 35, 115 225, 10 -1e7, 13 0))", {-25, -25, 300, 300}, 2, nullptr},
    // Around the outline: its length in labels was converted to int. The
    // piece that keeps the far vertices has its positions spread over its
    // length, and one of them reaches the map.
    {"far vertices around the outline", pal::ARRANGE_LINE_AROUND, 226, 32,
     "MULTIPOLYGON (((13 0, 25 15, 1e15 200, 205 35, 115 225, 10 -1e15, 13 0)))", {-25, -25, 300, 300}, 2, nullptr},
    // A length beyond double's range gives no position to spread.
    {"line longer than double's range", pal::ARRANGE_LINE, 40, 6, "LINESTRING (0 0, 1.4e308 0, 1 0, 1.4e308 0)",
     {0, -0.5, 1.5e308, 0.5}, 0, "WARNING: l/f reaches too far outside the map; no label along it"},
    // Along a line a million units long inside a map as large: a candidate
    // every label height, about 570,000, each inserted into the index. The
    // fuzzer's texts; the map is the box of all of the input's features.
    {"line, far vertices", pal::ARRANGE_LINE, 40, 6, "LINESTRING (10 10, 1e6 798, 10 -1e6, 13 0)",
     {10, -1e6, 1e6, 798}, 1, nullptr},
    {"line, far vertices, fuzzed text 1", pal::ARRANGE_LINE, 20, 5,
     "MULTILINESTRING ((0 50, 100 50), (50 0, 50 1005 35,5 15, 1e6 200, 205 35, 115 225, 10 -1e6, 13 0))",
     {0, -1e6, 1e6, 1005}, 2, nullptr},
    {"line, far vertices, fuzzed text 2", pal::ARRANGE_LINE, 40, 6,
     "LINESTRING (10 10, 700 30,3 0, 25 15, 1e6 798, 205 35, 115 250, 10 -1e6, 13 0))", {3, -1e6, 1e6, 798}, 1,
     nullptr},
    {"line, far vertices, fuzzed text 3", pal::ARRANGE_LINE, 40, 6,
     "LINESTRING (05 10, 700 30,3 0, 25 15, 1e6 798, 205 3525, 5 250, 10 -1e6, 13 0))", {3, -1e6, 1e6, 5060}, 1,
     nullptr},
    {"line, far vertices, fuzzed text 4", pal::ARRANGE_LINE, 20, 5,
     "MULTILINESTRING ((0 50, 100 1e6 200, 205 35, 115 225, 10 -1e6, 13 0))50), (50 0, ", {0, -1e6, 205, 1e6}, 1,
     nullptr},
    // The grid grew with (part size / label size)^2: 19 s and 1 GB, and
    // unbounded for the tiny label.
    {"1 x 1 label on a 1000 x 1000 square", pal::ARRANGE_HORIZONTAL, 1, 1,
     "POLYGON ((0 0, 1000 0, 1000 1000, 0 1000, 0 0))", {0, 0, 1000, 1000}, 1, nullptr},
    {"0.001 label on a 10 x 10 square", pal::ARRANGE_HORIZONTAL, 1e-3, 1e-3,
     "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))", {0, 0, 10, 10}, 1, nullptr},
    // Labelled at a point: the centroid search walked the box in steps of a
    // tenth of its shorter side, 4.5e73 steps for a vertex at 1e75 (where a
    // step no longer moves the coordinate) and 4.5e7 at 1e9.
    {"point arrangement, far vertex at 1e75", pal::ARRANGE_POINT, 30, 7,
     "POLYGON ((13 0, 25 5, 1e75 20, 115 223, 10 10, 13 0))", {10, 0, 1e75, 223}, 1, nullptr},
    {"point arrangement, far vertex at 1e9", pal::ARRANGE_POINT, 30, 7,
     "POLYGON ((13 0, 25 5, 1e9 20, 115 223, 10 10, 13 0))", {10, 0, 1e9, 223}, 1, nullptr},
    {"point arrangement, far vertex, fuzzed text", pal::ARRANGE_POINT, 30, 7,
     "POLYGON ((13 0, 25 05, 1e75 20, 115 223, 10 \r1e1, 13 0))POINT (50 50)", {10, 0, 1e75, 223}, 1, nullptr},
    // Self-intersecting: a piece of the cut to the map keeps a far vertex,
    // 3e13 steps of a search not kept to the map.
    {"point arrangement, far vertices off the map", pal::ARRANGE_POINT, 30, 7,
     "POLYGON ((13 0, 25 15, 1e15 200, 205 35, 115 225, 10 -1.05e15, 13 0))", {-25, -25, 300, 300}, 2, nullptr},
};

// The most candidates that a line part of the feature makes over the map,
// each part lying within the map being handed to the generator whole.
int mostLineCandidates(pal::Layer* layer, const char* id, double const map[4]) {
    int most = 0;
    for (pal::Cell<pal::Feature*>* cell = layer->getFeatureIt(id); cell && std::string(cell->item->getUID()) == id;
         cell = cell->next) {
        pal::Feature* part = cell->item;
        if (part->getType() != 1 || part->getXmin() < map[0] || part->getYmin() < map[1] || part->getXmax() > map[2] ||
            part->getYmax() > map[3])
            continue;
        pal::RTree<pal::LabelPosition*, double, 2, double, 8, 4> index;
        pal::LabelPosition** lPos = nullptr;
        double bmin[2] = {map[0], map[1]};
        double bmax[2] = {map[2], map[3]};
        part->fetchCoordinates();
        int const n = part->setPosition(PIXEL_SCALE, &lPos, bmin, bmax, part, &index);
        part->releaseCoordinates();
        for (int i = 0; i < n; ++i) {
            lPos[i]->removeFromIndex(&index);
            delete lPos[i];
        }
        delete[] lPos;
        most = std::max(most, n);
    }
    return most;
}

TEST(RobustnessTest, HostileFeaturesAreLabelledAtOnce) {
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CollectingDiagnosticSink diagnostics;
        pal::Pal engine;
        pal::Layer* layer = engine.addLayer("l", -1, -1, c.arrangement, pal::PIXEL, 0.5, false, true, true);
        paltest::WktGeometry geometry(c.wkt);
        layer->registerFeature("f", &geometry, c.width, c.height);
        double bbox[4] = {c.map[0], c.map[1], c.map[2], c.map[3]};
        std::unique_ptr<std::list<pal::Label*>> list(engine.labeller(PIXEL_SCALE, bbox, nullptr, false));
        std::vector<std::unique_ptr<pal::Label>> labels(list->begin(), list->end());

        EXPECT_EQ(c.labels, labels.size());
        for (auto const& label : labels) {
            // Of the label's size up to the rounding of its coordinates (a
            // label at 1e74 keeps none of its width), its centre on the map.
            double const rounding = 4 * DBL_EPSILON * (std::fabs(label->getX(0)) + std::fabs(label->getY(0)));
            EXPECT_NEAR(c.width, std::hypot(label->getX(1) - label->getX(0), label->getY(1) - label->getY(0)),
                        1e-9 * c.width + rounding);
            EXPECT_NEAR(c.height, std::hypot(label->getX(3) - label->getX(0), label->getY(3) - label->getY(0)),
                        1e-9 * c.height + rounding);
            double const cx = (label->getX(0) + label->getX(2)) / 2;
            double const cy = (label->getY(0) + label->getY(2)) / 2;
            EXPECT_TRUE(cx >= c.map[0] && cx <= c.map[2] && cy >= c.map[1] && cy <= c.map[3]) << cx << " " << cy;
        }
        EXPECT_EQ(c.warning ? 1 : 0, diagnostics.count("WARNING: "));
        if (c.warning) {
            EXPECT_EQ(1, diagnostics.count(c.warning));
        }
        EXPECT_EQ(0, diagnostics.count("ERROR"));
        // 2,048 positions, two candidates each around the line.
        EXPECT_LE(mostLineCandidates(layer, "f", c.map), 4096);
        EXPECT_EQ(geometry.gets, geometry.releases);
    }
}

}  // namespace
