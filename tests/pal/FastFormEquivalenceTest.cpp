// The engine replaces three literal steps by equivalent faster ones: the copy of
// the whole solution in every ejection chain, the linear scan for the next
// unmarked feature (chain search and POPMUSIC), and the re-split of the whole
// client geometry on every coordinate fetch. These tests compare both forms on
// many random instances.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "pal/feat.h"
#include "pal/problem.h"
#include "pal/util.h"
#include "tests/support/CollectingDiagnosticSink.h"

using paltest::Cand;
using pal::ProblemTestAccess;

namespace {

// Per-feature candidate lists and priorities, in the shape ProblemTestAccess::make takes.
struct RandomInstance {
    std::vector<std::vector<Cand>> cands;
    std::vector<double> priorities;
};

// Random point-like features in a square whose side keeps the labels crowded.
RandomInstance randomInstance(unsigned seed, int maxFeatures) {
    // Everything is drawn from the seed, so the literal and fast solves of one seed see the same
    // instance.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> featureCount(2, maxFeatures);
    int const n = featureCount(rng);
    // The square's area is n times 300 times a factor in [0.5, 3), so each feature gets 150 to 900
    // square units while a 30 by 7 label covers 210.
    double const side = std::sqrt(n * 300.0 * std::uniform_real_distribution<double>(0.5, 3)(rng));
    std::uniform_real_distribution<double> coordinate(0, side);
    // Zero candidates is allowed, which gives features that cannot be labelled at all.
    std::uniform_int_distribution<int> candidateCount(0, 8);
    std::uniform_real_distribution<double> cost(0.0001, 0.0021);
    std::uniform_int_distribution<int> priority(1, 10);

    RandomInstance instance;
    for (int f = 0; f < n; ++f) {
        double const x = coordinate(rng);
        double const y = coordinate(rng);
        int const k = candidateCount(rng);
        std::vector<double> costs;
        for (int i = 0; i < k; ++i) costs.push_back(cost(rng));
        // Costs are sorted so that the cheapest candidate comes first, as make expects.
        std::sort(costs.begin(), costs.end());
        std::vector<Cand> cands;
        for (int i = 0; i < k; ++i) {
            // Candidate i is a 30 by 7 box centred 12 units from the point at angle i times 45
            // degrees; subtracting 15 and 3.5 turns that centre into the lower-left corner.
            double const a = i * M_PI / 4;
            cands.push_back(Cand{x + 12 * std::cos(a) - 15, y + 12 * std::sin(a) - 3.5, 30, 7, costs[i]});
        }
        instance.cands.push_back(cands);
        // Priorities are 0.1 to 1.0 in tenths; make turns p = 0.5 into the hidden cost 2^(10 - 5)
        // = 32.
        instance.priorities.push_back(priority(rng) / 10.0);
    }
    return instance;
}

class FastFormEquivalenceTest : public testing::Test {
protected:
    FastFormEquivalenceTest() {
        layer = engine.addLayer("L", -1, -1, pal::ARRANGE_POINT, pal::METER, 0.5, false, true, true);
    }
    ~FastFormEquivalenceTest() override {
        // The fixture owns every part made across all solves, and each part outlives the Problem
        // that used it.
        for (pal::Feature* part : parts) delete part;
    }

    // Solves the instance with the given search and form; returns the view.
    paltest::ProblemView solve(RandomInstance const& instance, pal::_searchMethod method, bool literal) {
        std::vector<pal::Feature*> features;
        for (size_t f = 0; f < instance.cands.size(); ++f) {
            // New parts are made for each solve; they all share the id "f", which is never
            // registered with the layer.
            parts.push_back(paltest::makePointPart(layer, "f", 0, 0));
            features.push_back(parts.back());
        }
        engine.setSearch(method);
        CollectingDiagnosticSink quiet;
        std::unique_ptr<pal::Problem> problem(
            ProblemTestAccess::make(&engine, features, instance.cands, instance.priorities));
        ProblemTestAccess::setLiteralSteps(problem.get(), literal);
        // Both forms are reduced first, so both searches start from the same reduced problem.
        problem->reduce();
        // Only CHAIN takes the chain search; every POPMUSIC variant goes through popmusic.
        if (method == pal::CHAIN)
            problem->chain_search();
        else
            problem->popmusic();
        return ProblemTestAccess::view(problem.get());
    }

    void compare(pal::_searchMethod method, int instances, int maxFeatures) {
        for (int seed = 1; seed <= instances; ++seed) {
            // Adding the method's enum value to the seed gives each search test its own instances.
            RandomInstance instance = randomInstance(static_cast<unsigned>(seed * 7919 + method), maxFeatures);
            paltest::ProblemView literal = solve(instance, method, true);
            paltest::ProblemView fast = solve(instance, method, false);
            // The two forms must match exactly: the same chosen candidate for every feature and a
            // bit-equal cost.
            ASSERT_EQ(literal.chosen, fast.chosen) << "seed " << seed;
            ASSERT_EQ(literal.cost, fast.cost) << "seed " << seed;
        }
    }

    pal::Pal engine;
    pal::Layer* layer;
    std::vector<pal::Feature*> parts;
};

TEST_F(FastFormEquivalenceTest, ChainSearch) { compare(pal::CHAIN, 300, 250); }
TEST_F(FastFormEquivalenceTest, PopmusicTabuChain) { compare(pal::POPMUSIC_TABU_CHAIN, 30, 60); }
TEST_F(FastFormEquivalenceTest, PopmusicTabu) { compare(pal::POPMUSIC_TABU, 40, 120); }
TEST_F(FastFormEquivalenceTest, PopmusicChain) { compare(pal::POPMUSIC_CHAIN, 30, 60); }

// A random ring: a star-shaped polygon around (cx, cy), or a degenerate one.
std::string ring(std::mt19937& rng, double cx, double cy, double radius, bool degenerate) {
    // Full double precision keeps the parsed coordinates equal to the generated ones.
    std::ostringstream wkt;
    wkt.precision(17);
    // A degenerate ring uses angle 0 and radii 0, radius, 0, giving the points centre, centre plus
    // (radius, 0), centre, so the ring has no area.
    int const n = degenerate ? 3 : std::uniform_int_distribution<int>(3, 12)(rng);
    wkt << "(";
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i) {
        double const a = (degenerate ? 0 : 2 * M_PI * i / n);
        // Radii between 0.4 and 1 of the radius at evenly spaced angles give a star-shaped ring
        // around the centre.
        double const r = degenerate ? radius * (i % 2) : radius * std::uniform_real_distribution<double>(0.4, 1)(rng);
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // Clockwise now and then, to exercise the reordering.
    if (std::uniform_int_distribution<int>(0, 1)(rng)) std::reverse(points.begin(), points.end());
    for (auto const& p : points) wkt << p.first << " " << p.second << ", ";
    // Closes the ring by repeating its first point.
    wkt << points[0].first << " " << points[0].second << ")";
    return wkt.str();
}

std::string randomGeometry(std::mt19937& rng) {
    std::ostringstream wkt;
    wkt.precision(17);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    // Kinds 0 to 3 are multipoint, multilinestring, multipolygon and a single polygon; parts sets
    // the member count for the multi kinds.
    int const kind = std::uniform_int_distribution<int>(0, 3)(rng);
    int const parts = std::uniform_int_distribution<int>(1, 6)(rng);
    if (kind == 0) {
        wkt << "MULTIPOINT (";
        for (int i = 0; i < parts; ++i) wkt << (i ? ", " : "") << "(" << coordinate(rng) << " " << coordinate(rng) << ")";
        wkt << ")";
    } else if (kind == 1) {
        wkt << "MULTILINESTRING (";
        for (int i = 0; i < parts; ++i) {
            wkt << (i ? ", " : "") << "(";
            int const n = std::uniform_int_distribution<int>(1, 6)(rng);
            double x = coordinate(rng);
            double y = coordinate(rng);
            for (int k = 0; k < n; ++k) {
                wkt << (k ? ", " : "") << x << " " << y;
                // Repeated points now and then.
                if (std::uniform_int_distribution<int>(0, 2)(rng)) {
                    // The point moves in two steps out of three and is repeated in the third.
                    x += std::uniform_real_distribution<double>(-50, 50)(rng);
                    y += std::uniform_real_distribution<double>(-50, 50)(rng);
                }
            }
            // A one-point line gets a second coordinate, either its point again or the shifted
            // one, so the linestring has two coordinates.
            if (n == 1) wkt << ", " << x << " " << y;
            wkt << ")";
        }
        wkt << ")";
    } else {
        wkt << (kind == 2 ? "MULTIPOLYGON (" : "POLYGON ");
        int const count = kind == 2 ? parts : 1;
        for (int i = 0; i < count; ++i) {
            double const cx = coordinate(rng);
            double const cy = coordinate(rng);
            // One shell in five is degenerate; only the others may get a radius-8 hole around the
            // same centre.
            bool const degenerate = std::uniform_int_distribution<int>(0, 4)(rng) == 0;
            wkt << (i ? ", " : "") << (kind == 2 ? "(" : "(") << ring(rng, cx, cy, 40, degenerate);
            if (!degenerate && std::uniform_int_distribution<int>(0, 1)(rng))
                wkt << ", " << ring(rng, cx, cy, 8, false);
            wkt << ")";
        }
        if (kind == 2) wkt << ")";
    }
    return wkt.str();
}

TEST_F(FastFormEquivalenceTest, CoordinateFetchOfOnePart) {
    std::mt19937 rng(20261216);
    GEOSContextHandle_t ctx = engine.getGeosContext();
    int compared = 0;
    for (int g = 0; g < 300; ++g) {
        std::string const wkt = randomGeometry(rng);
        paltest::WktGeometry geometry(wkt.c_str());
        ASSERT_NE(nullptr, geometry.get()) << wkt;
        std::string const id = "g" + std::to_string(g);
        CollectingDiagnosticSink quiet;
        layer->registerFeature(id.c_str(), &geometry, 10, 4);

        // The literal form: split everything, take the record of the part.
        std::unique_ptr<pal::LinkedList<pal::Feat*>> split(pal::splitGeom(ctx, geometry.get(), id.c_str()));
        // The split list is drained into owning pointers, so every record is freed at the end of
        // the iteration.
        std::vector<std::unique_ptr<pal::Feat>> records;
        while (split->size() > 0) records.emplace_back(split->pop_front());

        int part = 0;
        // Walks from this id's first part and stops at the list end or at the first cell whose UID
        // differs; the comparison is against the std::string id.
        for (pal::Cell<pal::Feature*>* cell = layer->getFeatureIt(id.c_str());
             cell && cell->item->getUID() == id; cell = cell->next, ++part) {
            pal::Feature* f = cell->item;
            // getPart indexes the split records, so a part number past the end of the records
            // fails the test.
            ASSERT_LT(f->getPart(), static_cast<int>(records.size())) << wkt;
            pal::Feat const& expected = *records[f->getPart()];
            // The fast path fetches only this part; its points and holes must equal the literal
            // record element for element.
            f->fetchCoordinates();
            ASSERT_EQ(expected.pointCount, f->getNbPoints()) << wkt;
            for (int i = 0; i < expected.pointCount; ++i) {
                ASSERT_EQ(expected.x[i], f->getX()[i]) << wkt;
                ASSERT_EQ(expected.y[i], f->getY()[i]) << wkt;
            }
            ASSERT_EQ(expected.holeCount, f->getNbHoles()) << wkt;
            for (int h = 0; h < expected.holeCount; ++h) {
                pal::PointSet* hole = f->getHole(h);
                ASSERT_EQ(expected.holes[h]->getNbPoints(), hole->getNbPoints()) << wkt;
                ASSERT_NE(nullptr, hole->getX()) << wkt;
                for (int i = 0; i < hole->getNbPoints(); ++i) ASSERT_EQ(expected.holes[h]->getX()[i], hole->getX()[i]);
            }
            // After the release, the outer ring and every hole have dropped their coordinate
            // arrays.
            f->releaseCoordinates();
            EXPECT_FALSE(f->hasCoordinates());
            for (int h = 0; h < f->getNbHoles(); ++h) EXPECT_EQ(nullptr, f->getHole(h)->getX());
            ++compared;
        }
        // The number of parts walked must equal the number of split records, so no part was
        // dropped or duplicated.
        EXPECT_EQ(static_cast<int>(records.size()), part) << wkt;
        EXPECT_EQ(geometry.gets, geometry.releases);
    }
    // More than 300 parts across 300 geometries shows that multipart geometries were exercised.
    EXPECT_GT(compared, 300);
}

}  // namespace
