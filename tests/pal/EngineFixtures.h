#pragma once

// Shared helpers of the engine tests: client geometries read from WKT, feature
// parts made without a layer's registration, and hand-made placement problems.

#include <geos_c.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pal/feat.h"
#include "pal/feature.h"
#include "pal/labelposition.h"
#include "pal/layer.h"
#include "pal/pal.h"
#include "pal/palgeometry.h"
#include "pal/problem.h"
#include "pal/util.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace paltest {

// The lines a sink collected, each with its line end, as a stream showed them.
inline std::string textOf(CollectingDiagnosticSink const& sink) {
    std::string text;
    for (std::string const& line : sink.lines()) text += line + "\n";
    return text;
}

// A GEOS context for building test geometries (geometries do not belong to a
// context, so the engine's own context reads them).
inline GEOSContextHandle_t testContext() {
    static GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

inline GEOSGeometry* readWkt(const char* wkt) {
    GEOSWKTReader* reader = GEOSWKTReader_create_r(testContext());
    GEOSGeometry* geom = GEOSWKTReader_read_r(testContext(), reader, wkt);
    GEOSWKTReader_destroy_r(testContext(), reader);
    return geom;
}

// The client's geometry, owned by the client as in the atlas; counts the
// engine's gets and releases.
class WktGeometry : public pal::PalGeometry {
public:
    explicit WktGeometry(const char* wkt) : geom(wkt ? readWkt(wkt) : nullptr) {}
    explicit WktGeometry(GEOSGeometry* g) : geom(g) {}
    ~WktGeometry() override {
        if (geom) GEOSGeom_destroy_r(testContext(), geom);
    }
    WktGeometry(WktGeometry const&) = delete;
    WktGeometry& operator=(WktGeometry const&) = delete;

    const geos::geom::Geometry* getGeosGeometry() const override {
        ++gets;
        return reinterpret_cast<const geos::geom::Geometry*>(geom);
    }
    void releaseGeosGeometry(const geos::geom::Geometry*) const override { ++releases; }

    GEOSGeometry* get() const { return geom; }

    mutable int gets = 0;
    mutable int releases = 0;

private:
    GEOSGeometry* geom;
};

// A point part of a layer, made without registering it (the test owns it).
inline pal::Feature* makePointPart(pal::Layer* layer, const char* id, double x, double y) {
    pal::Feat feat;
    feat.id = id;
    feat.type = 0;
    feat.pointCount = 1;
    feat.x = new double[1]{x};
    feat.y = new double[1]{y};
    feat.bbox[0] = feat.bbox[2] = x;
    feat.bbox[1] = feat.bbox[3] = y;
    auto* part = new pal::Feature(&feat, layer, 0, 1, nullptr);
    part->deleteCoord();
    return part;
}

// One hand-made candidate: an axis-parallel rectangle and its cost.
struct Cand {
    double x;
    double y;
    double w;
    double h;
    double cost;
};

// Reads a few problem internals; filled by ProblemTestAccess.
struct ProblemView {
    int featureCount;
    int activeCandidates;
    int overlaps;
    std::vector<int> candidateCount;
    std::vector<int> chosen;
    double cost;
};

}  // namespace paltest

namespace pal {

// Friend of Problem: builds hand-made problems and reads their internals.
class ProblemTestAccess {
public:
    // parts[f] gets the candidates cands[f] (cheapest first) and hidden cost
    // 2^(10 - 10 p) with p = priorities[f]; candidates are counted and indexed
    // as the extraction does it.
    static Problem* make(Pal* engine, std::vector<Feature*> const& parts,
                         std::vector<std::vector<paltest::Cand>> const& cands, std::vector<double> const& priorities) {
        auto* p = new Problem();
        p->engine = engine;
        int const n = static_cast<int>(parts.size());
        p->featureCount = n;
        p->firstCandidateOf = new int[n];
        p->candidateCountOf = new int[n];
        p->hiddenCost = new double[n];
        int total = 0;
        for (auto const& c : cands) total += static_cast<int>(c.size());
        p->candidatesById = new LabelPosition*[total];
        int id = 0;
        std::vector<std::string> names;
        for (int f = 0; f < n; ++f) {
            p->firstCandidateOf[f] = id;
            p->candidateCountOf[f] = static_cast<int>(cands[f].size());
            p->hiddenCost[f] = std::pow(2.0, 10 - 10 * priorities[f]);
            for (paltest::Cand const& c : cands[f]) {
                auto* lp = new LabelPosition(id, c.x, c.y, c.w, c.h, 0, c.cost, parts[f]);
                lp->setProbFeat(f);
                lp->insertIntoIndex(p->candidateTree);
                p->candidatesById[id++] = lp;
            }
            std::string const layer = parts[f]->getLayer()->getName();
            bool known = false;
            for (auto const& name : names) known = known || name == layer;
            if (!known) names.push_back(layer);
        }
        p->createdCandidateCount = p->activeCandidateCount = total;
        p->countOverlaps();
        p->layerCount = static_cast<int>(names.size());
        p->layerNames = new char*[p->layerCount];
        for (int i = 0; i < p->layerCount; ++i) {
            p->layerNames[i] = new char[names[i].size() + 1];
            std::strcpy(p->layerNames[i], names[i].c_str());
        }
        return p;
    }

    static void setLiteralSteps(Problem* p, bool literal) { p->literalSteps = literal; }
    static void setLabelEveryFeature(Problem* p, bool every) { p->labelEveryFeature = every; }
    static LabelPosition* candidate(Problem* p, int id) { return p->candidatesById[id]; }

    static paltest::ProblemView view(Problem* p) {
        paltest::ProblemView v;
        v.featureCount = p->featureCount;
        v.activeCandidates = p->activeCandidateCount;
        v.overlaps = p->overlapCount;
        v.cost = p->solution.cost;
        for (int f = 0; f < p->featureCount; ++f) {
            v.candidateCount.push_back(p->candidateCountOf[f]);
            v.chosen.push_back(p->solution.chosen ? p->solution.chosen[f] : -1);
        }
        return v;
    }
};

}  // namespace pal
