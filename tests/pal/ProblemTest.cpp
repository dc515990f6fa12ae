// The placement problem on small hand-made instances: reduction, greedy start,
// ejection chains, the chain search, the POPMUSIC searches, solution and
// statistics.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "pal/label.h"
#include "pal/palstat.h"
#include "pal/problem.h"
#include "tests/support/CollectingDiagnosticSink.h"

using paltest::Cand;
using pal::ProblemTestAccess;

namespace {

class ProblemTest : public testing::Test {
protected:
    // Installed for the whole test, engine and problems included.
    CollectingDiagnosticSink diagnostics;

    ProblemTest() {
        layerA = engine.addLayer("A", -1, -1, pal::ARRANGE_POINT, pal::METER, 0.5, false, true, true);
        layerB = engine.addLayer("B", -1, -1, pal::ARRANGE_POINT, pal::METER, 0.5, false, true, true);
    }
    ~ProblemTest() override {
        problem.reset();
        for (pal::Feature* part : parts) delete part;
    }

    // A problem of one part per candidate list, all in layer A unless given.
    pal::Problem* make(std::vector<std::vector<Cand>> const& cands, std::vector<double> const& priorities,
                       std::vector<pal::Layer*> layers = {}) {
        std::vector<pal::Feature*> features;
        for (size_t f = 0; f < cands.size(); ++f) {
            ids.push_back("f" + std::to_string(f));
            pal::Layer* layer = f < layers.size() ? layers[f] : layerA;
            parts.push_back(paltest::makePointPart(layer, ids.back().c_str(), 0, 0));
            features.push_back(parts.back());
        }
        problem.reset(ProblemTestAccess::make(&engine, features, cands, priorities));
        return problem.get();
    }

    std::vector<std::string> labelledIds() {
        std::unique_ptr<std::list<pal::Label*>> labels(problem->getSolution(false));
        std::vector<std::string> result;
        for (pal::Label* label : *labels) {
            result.push_back(label->getFeatureId());
            delete label;
        }
        return result;
    }

    pal::Pal engine;
    pal::Layer* layerA;
    pal::Layer* layerB;
    std::vector<pal::Feature*> parts;
    std::vector<std::string> ids;
    std::unique_ptr<pal::Problem> problem;
};

// Rectangles of 10 x 5 on the line y = 0.
Cand at(double x, double cost = 0.001) { return Cand{x, 0, 10, 5, cost}; }

TEST_F(ProblemTest, OneFeatureKeepsItsCheapestCandidate) {
    make({{at(0, 0.0001), at(20, 0.001), at(40, 0.002)}}, {0.5});
    diagnostics.clear();
    problem->reduce();
    EXPECT_EQ(std::vector<std::string>{"problem reduce to 1 candidates which makes 0 overlaps"}, diagnostics.lines());
    problem->chain_search();
    auto v = ProblemTestAccess::view(problem.get());
    EXPECT_EQ(std::vector<int>{1}, v.candidateCount);
    EXPECT_EQ(std::vector<int>{0}, v.chosen);
    EXPECT_EQ(std::vector<std::string>{"f0"}, labelledIds());
}

TEST_F(ProblemTest, ReduceDropsCandidatesAfterTheFirstConflictFreeOne) {
    // f0: positions 0 and 1 conflict with f1's only candidate, 2 is free, 3 and 4
    // conflict with f2 and f3.
    make({{at(0), at(2), at(100), at(200), at(300)}, {at(5)}, {at(205)}, {at(305)}}, {0.5, 0.5, 0.5, 0.5});
    auto before = ProblemTestAccess::view(problem.get());
    EXPECT_EQ(4, before.overlaps);
    diagnostics.clear();
    problem->reduce();
    EXPECT_EQ(std::vector<std::string>{"problem reduce to 6 candidates which makes 2 overlaps"}, diagnostics.lines());
    auto after = ProblemTestAccess::view(problem.get());
    EXPECT_EQ((std::vector<int>{3, 1, 1, 1}), after.candidateCount);
    // f2 and f3 lost their only conflicts.
    EXPECT_EQ(0, ProblemTestAccess::candidate(problem.get(), 6)->getNumOverlaps());
    EXPECT_EQ(0, ProblemTestAccess::candidate(problem.get(), 7)->getNumOverlaps());
    EXPECT_EQ(2, ProblemTestAccess::candidate(problem.get(), 5)->getNumOverlaps());
}

TEST_F(ProblemTest, ReduceRepeatsUntilNothingChanges) {
    // Pass 1: f0's first free candidate is its second one; f1 keeps its first,
    // which drops f1's second and frees f0's first. Pass 2 shortens f0.
    make({{at(0), at(100)}, {at(50), at(5)}}, {0.5, 0.5});
    diagnostics.clear();
    problem->reduce();
    EXPECT_EQ(std::vector<std::string>{"problem reduce to 2 candidates which makes 0 overlaps"}, diagnostics.lines());
    auto v = ProblemTestAccess::view(problem.get());
    EXPECT_EQ((std::vector<int>{1, 1}), v.candidateCount);
    EXPECT_EQ(0, ProblemTestAccess::candidate(problem.get(), 0)->getNumOverlaps());
}

TEST_F(ProblemTest, HigherPriorityWinsAConflictWhateverTheGreedyStart) {
    // Priorities 1 and 0.5: hidden costs 1 and 32.
    for (int order = 0; order < 2; ++order) {
        std::vector<pal::Layer*> layers = order == 0 ? std::vector<pal::Layer*>{layerA, layerB}
                                                     : std::vector<pal::Layer*>{layerB, layerA};
        std::vector<double> priorities = order == 0 ? std::vector<double>{1, 0.5} : std::vector<double>{0.5, 1};
        make({{at(0)}, {at(5)}}, priorities, layers);
        problem->reduce();
        problem->chain_search();
        std::vector<std::string> expected{order == 0 ? "f1" : "f0"};
        EXPECT_EQ(expected, labelledIds()) << "order " << order;
    }
}

TEST_F(ProblemTest, EjectionChainRepairsAGreedyTrap) {
    // f0: a1 (cheap) hits f1's b1, a2 hits f2's c1. The greedy start takes a1
    // and c1 and hides f1, whose hidden cost (priority 0.1) is 512; the chain
    // from f1 moves f0 to a2 and hides f2 (priority 1, hidden cost 1).
    make({{at(5, 0.0001), at(20, 0.002)}, {at(0)}, {at(25)}}, {0.5, 0.1, 1});
    problem->reduce();
    problem->init_sol_falp();
    auto greedy = ProblemTestAccess::view(problem.get());
    EXPECT_EQ((std::vector<int>{0, -1, 3}), greedy.chosen);

    problem->solution_cost();
    std::unique_ptr<pal::_chain, void (*)(pal::_chain*)> chain(problem->chain(1), pal::delete_chain);
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(3, chain->length);
    EXPECT_EQ((std::vector<int>{1, 0, 2}), std::vector<int>(chain->features, chain->features + 3));
    EXPECT_EQ((std::vector<int>{2, 1, -1}), std::vector<int>(chain->labels, chain->labels + 3));
    EXPECT_NEAR(-512 + 0.001 - 0.0001 + 0.002 - 0.001 + 1, chain->delta, 1e-9);
    // Building a chain changes nothing.
    EXPECT_EQ(greedy.chosen, ProblemTestAccess::view(problem.get()).chosen);

    problem->chain_search();
    EXPECT_EQ((std::vector<int>{1, 2, -1}), ProblemTestAccess::view(problem.get()).chosen);
    EXPECT_EQ((std::vector<std::string>{"f0", "f1"}), labelledIds());
}

TEST_F(ProblemTest, UnlabelledOptionIsOfferedButNotAppliedWithoutGain) {
    make({{at(0)}}, {0.5});
    problem->init_sol_falp();
    // Hiding costs 32 against a label of 0.001: the chain's only change.
    std::unique_ptr<pal::_chain, void (*)(pal::_chain*)> chain(problem->chain(0), pal::delete_chain);
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(1, chain->length);
    EXPECT_EQ(-1, chain->labels[0]);
    EXPECT_NEAR(32 - 0.001, chain->delta, 1e-9);
    problem->chain_search();
    EXPECT_EQ(std::vector<int>{0}, ProblemTestAccess::view(problem.get()).chosen);
}

TEST_F(ProblemTest, EjectionChainDegreeLimit) {
    // f0 -> second candidate pushes f1; f1 -> second candidate pushes f2.
    // Hidden costs 512, 32 and 16: hiding f1 beats hiding f0, and a long
    // enough chain hides f2 instead.
    std::vector<std::vector<Cand>> cands{{at(0, 0.0001), at(50)}, {at(55), at(100)}, {at(105)}};
    for (int degree : {0, 50}) {
        make(cands, {0.1, 0.5, 0.6});
        problem->init_sol_falp();
        ASSERT_EQ((std::vector<int>{0, 2, 4}), ProblemTestAccess::view(problem.get()).chosen);
        engine.setEjChainDeg(degree);
        diagnostics.clear();
        std::unique_ptr<pal::_chain, void (*)(pal::_chain*)> chain(problem->chain(0), pal::delete_chain);
        std::vector<std::string> const out = diagnostics.lines();
        ASSERT_NE(nullptr, chain);
        if (degree == 0) {
            // Still moves the seed and hands over once; the second hand-over is refused.
            EXPECT_EQ(std::vector<std::string>{"Max degree reached !! (0)"}, out);
            EXPECT_EQ((std::vector<int>{0, 1}), std::vector<int>(chain->features, chain->features + chain->length));
            EXPECT_EQ((std::vector<int>{1, -1}), std::vector<int>(chain->labels, chain->labels + chain->length));
        } else {
            EXPECT_TRUE(out.empty());
            EXPECT_EQ((std::vector<int>{0, 1, 2}), std::vector<int>(chain->features, chain->features + chain->length));
            EXPECT_EQ((std::vector<int>{1, 3, -1}), std::vector<int>(chain->labels, chain->labels + chain->length));
        }
    }
}

TEST_F(ProblemTest, SolutionWithAndWithoutInactiveFeatures) {
    make({{at(0)}, {at(5)}, {}}, {0.5, 0.5, 0.5});
    std::unique_ptr<std::list<pal::Label*>> none(problem->getSolution(false));
    EXPECT_TRUE(none->empty());
    std::unique_ptr<std::list<pal::Label*>> all(problem->getSolution(true));
    EXPECT_EQ(2u, all->size());
    for (pal::Label* label : *all) delete label;

    problem->init_sol_falp();
    EXPECT_EQ(1u, labelledIds().size());
    std::unique_ptr<std::list<pal::Label*>> withInactive(problem->getSolution(true));
    ASSERT_EQ(2u, withInactive->size());
    EXPECT_STREQ("f0", withInactive->front()->getFeatureId());
    EXPECT_STREQ("f1", withInactive->back()->getFeatureId());
    for (pal::Label* label : *withInactive) delete label;
}

TEST_F(ProblemTest, GreedyStartCanLabelEveryFeature) {
    make({{at(0)}, {at(5), at(8)}, {at(3)}}, {0.5, 0.5, 0.5});
    ProblemTestAccess::setLabelEveryFeature(problem.get(), true);
    problem->init_sol_falp();
    auto v = ProblemTestAccess::view(problem.get());
    for (int chosen : v.chosen) EXPECT_NE(-1, chosen);
}

TEST_F(ProblemTest, StatisticsPerLayer) {
    // A: three features, two labelled; B: one unlabelled feature.
    // f0, f2 and f3 conflict pairwise; labelling f0 is the unique optimum.
    make({{at(0)}, {at(100)}, {at(5)}, {at(3)}}, {0.5, 0.5, 0.6, 0.9}, {layerA, layerA, layerA, layerB});
    problem->chain_search();
    std::unique_ptr<pal::PalStat> stats(problem->getStats());
    EXPECT_EQ(4, stats->getNbObjects());
    EXPECT_EQ(2, stats->getNbLabelledObjects());
    ASSERT_EQ(2, stats->getNbLayers());
    EXPECT_STREQ("A", stats->getLayerName(0));
    EXPECT_EQ(3, stats->getLayerNbObjects(0));
    EXPECT_EQ(2, stats->getLayerNbLabelledObjects(0));
    EXPECT_STREQ("B", stats->getLayerName(1));
    EXPECT_EQ(1, stats->getLayerNbObjects(1));
    EXPECT_EQ(0, stats->getLayerNbLabelledObjects(1));
    EXPECT_EQ(nullptr, stats->getLayerName(2));
    EXPECT_EQ(-1, stats->getLayerNbObjects(2));
}

TEST_F(ProblemTest, ChainSearchProgressLines) {
    make({{at(0)}}, {0.5});
    diagnostics.clear();
    problem->chain_search();
    // The statistics line is written when the problem goes.
    problem.reset();
    auto joined = [&](DiagnosticLevel level) {
        std::string text;
        for (std::string const& line : diagnostics.lines(level)) text += line + "\n";
        return text;
    };
    std::string const out = joined(DiagnosticLevel::Timing);
    std::string const err = joined(DiagnosticLevel::Warning);
    EXPECT_NE(std::string::npos, out.find("   Compute initial solution: ")) << out;
    EXPECT_NE(std::string::npos, out.find(", nbDisplayed: 1(1%)")) << out;
    EXPECT_NE(std::string::npos, out.find("   Improved solution: ")) << out;
    EXPECT_NE(std::string::npos, out.find(", nbDisplayed: 1 (1%)")) << out;
    EXPECT_NE(std::string::npos, err.find("\tna\tchain\tna\t0\tna\t")) << err;
}

// Every POPMUSIC variant finds the optimum of the greedy trap.
class PopmusicTest : public ProblemTest, public testing::WithParamInterface<pal::_searchMethod> {};

TEST_P(PopmusicTest, RepairsTheGreedyTrap) {
    make({{at(5, 0.0001), at(20, 0.002)}, {at(0)}, {at(25)}}, {0.5, 0.1, 1});
    engine.setSearch(GetParam());
    problem->reduce();
    problem->popmusic();
    std::vector<int> const chosen = ProblemTestAccess::view(problem.get()).chosen;
    // The statistics line is written when the problem goes.
    problem.reset();
    std::string err;
    for (std::string const& line : diagnostics.lines(DiagnosticLevel::Warning)) err += line + "\n";
    EXPECT_EQ((std::vector<int>{1, 2, -1}), chosen);
    char const* name = GetParam() == pal::POPMUSIC_TABU ? "\tpop_tabu\t"
                       : GetParam() == pal::POPMUSIC_CHAIN ? "\tpop_chain\t"
                                                          : "\tpop_tabu_chain\t";
    EXPECT_NE(std::string::npos, err.find(name)) << err;
}

TEST_P(PopmusicTest, ConflictFreeProblemIsLeftAsTheGreedyStart) {
    make({{at(0)}, {at(50)}, {at(100)}}, {0.5, 0.5, 0.5});
    engine.setSearch(GetParam());
    engine.setPopmusicR(1);
    problem->popmusic();
    EXPECT_EQ((std::vector<int>{0, 1, 2}), ProblemTestAccess::view(problem.get()).chosen);
}

INSTANTIATE_TEST_SUITE_P(Variants, PopmusicTest,
                         testing::Values(pal::POPMUSIC_TABU_CHAIN, pal::POPMUSIC_TABU, pal::POPMUSIC_CHAIN));

TEST_F(ProblemTest, TabuSearchNeverHidesWhenEveryFeatureMustBeLabelled) {
    // Two features with one candidate each, in conflict: hiding one is the only
    // way to a clean solution, which the every-feature setting forbids.
    make({{at(0)}, {at(5)}}, {0.5, 0.5});
    engine.setSearch(pal::POPMUSIC_TABU);
    ProblemTestAccess::setLabelEveryFeature(problem.get(), true);
    problem->popmusic();
    EXPECT_EQ((std::vector<int>{0, 1}), ProblemTestAccess::view(problem.get()).chosen);
}

}  // namespace
