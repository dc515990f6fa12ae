// Benchmark of the label placement engine: builds instances, labels them, and
// checks that no two placed labels overlap. Usage: bench_pal [--quick]

#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Diagnostics.h"
#include "pal/label.h"
#include "pal/layer.h"
#include "pal/pal.h"
#include "pal/palgeometry.h"
#include "pal/problem.h"

namespace pal {

// Friend of Pal: runs the steps of Pal::labeller one by one to time them.
class PalTestAccess {
public:
    // Counts and times of one labelling. labels owns the placed labels.
    struct Run {
        int features = 0;
        int candidatesBefore = 0;
        int candidatesAfter = 0;
        double extraction = 0;
        double initial = 0;
        double search = 0;
        std::vector<std::unique_ptr<Label>> labels;
    };

    // Takes the same steps as the engine's labeller, one at a time. It collects layer names and
    // priorities in layer order, extracts the problem for bbox at scale and runs the search. Only
    // extraction is timed here; the initial and search times come from the problem's own clocks.
    // If extraction yields no problem, the Run has zero counts and no labels.
    static Run label(Pal& engine, double scale, double bbox[4]) {
        Run run;
        std::vector<char*> names;
        std::vector<double> priorities;
        for (Layer* layer : *engine.getLayers()) {
            // extract takes non-const char pointers, so the layer names are cast.
            names.push_back(const_cast<char*>(layer->getName()));
            priorities.push_back(layer->getPriority());
        }
        auto const start = std::chrono::steady_clock::now();
        std::unique_ptr<Problem> problem(engine.extract(static_cast<int>(names.size()), names.data(),
                                                        priorities.data(), bbox[0], bbox[1], bbox[2], bbox[3],
                                                        scale));
        run.extraction = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!problem) return run;
        run.features = problem->getFeatureCount();
        // Candidates created during extraction against those still active afterwards; the
        // difference is what extraction dropped.
        run.candidatesBefore = problem->getCreatedCandidateCount();
        run.candidatesAfter = problem->getActiveCandidateCount();
        // CHAIN runs chain_search; every other method runs popmusic.
        if (engine.getSearch() == CHAIN)
            problem->chain_search();
        else
            problem->popmusic();
        run.initial = problem->getInitWallTime();
        run.search = problem->getSearchWallTime();
        // Each Label from the returned list goes into a unique_ptr, so the labels are freed with
        // the Run and the list with its own unique_ptr.
        std::unique_ptr<std::list<Label*>> labels(problem->getSolution(false));
        for (Label* label : *labels) run.labels.emplace_back(label);
        return run;
    }
};

}  // namespace pal

namespace {

GEOSContextHandle_t geosContext() {
    // A single GEOS context is created on the first call, shared by every helper and finished at
    // the end of main.
    static GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

// A client geometry owned by the benchmark.
class Geometry : public pal::PalGeometry {
public:
    // The object owns g and destroys it. Copying is deleted so no two objects destroy the same
    // geometry.
    explicit Geometry(GEOSGeometry* g) : geom(g) {}
    ~Geometry() override { GEOSGeom_destroy_r(geosContext(), geom); }
    Geometry(Geometry const&) = delete;
    Geometry& operator=(Geometry const&) = delete;
    const geos::geom::Geometry* getGeosGeometry() const override {
        return reinterpret_cast<const geos::geom::Geometry*>(geom);
    }
    // Nothing is released, since the geometry stays owned by this object until it is destroyed.
    void releaseGeosGeometry(const geos::geom::Geometry*) const override {}

private:
    GEOSGeometry* geom;
};

GEOSGeometry* point(double x, double y) { return GEOSGeom_createPointFromXY_r(geosContext(), x, y); }

// xy holds x, y pairs, so n is half its size; an odd trailing value would be ignored.
GEOSGeometry* lineString(std::vector<double> const& xy) {
    unsigned const n = static_cast<unsigned>(xy.size() / 2);
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geosContext(), n, 2);
    for (unsigned i = 0; i < n; ++i) GEOSCoordSeq_setXY_r(geosContext(), seq, i, xy[2 * i], xy[2 * i + 1]);
    return GEOSGeom_createLineString_r(geosContext(), seq);
}

// A closed ring of five points, the first repeated as the last, with no holes.
GEOSGeometry* rectangle(double x0, double y0, double x1, double y1) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geosContext(), 5, 2);
    double const xs[5] = {x0, x1, x1, x0, x0};
    double const ys[5] = {y0, y0, y1, y1, y0};
    for (unsigned i = 0; i < 5; ++i) GEOSCoordSeq_setXY_r(geosContext(), seq, i, xs[i], ys[i]);
    return GEOSGeom_createPolygon_r(geosContext(), GEOSGeom_createLinearRing_r(geosContext(), seq), nullptr, 0);
}

// Voronoi cells of random sites, clipped to the map rectangle.
std::vector<GEOSGeometry*> voronoiCells(std::mt19937& rng, int n, double w, double h) {
    std::uniform_real_distribution<double> x(0, w);
    std::uniform_real_distribution<double> y(0, h);
    std::vector<GEOSGeometry*> sites;
    for (int i = 0; i < n; ++i) sites.push_back(point(x(rng), y(rng)));
    GEOSGeometry* multi = GEOSGeom_createCollection_r(geosContext(), GEOS_MULTIPOINT, sites.data(), n);
    GEOSGeometry* frame = rectangle(0, 0, w, h);
    GEOSGeometry* diagram = GEOSVoronoiDiagram_r(geosContext(), multi, frame, 0, 0);
    std::vector<GEOSGeometry*> cells;
    for (int i = 0; i < GEOSGetNumGeometries_r(geosContext(), diagram); ++i) {
        GEOSGeometry* cell = GEOSIntersection_r(geosContext(), GEOSGetGeometryN_r(geosContext(), diagram, i), frame);
        if (cell && GEOSGeomTypeId_r(geosContext(), cell) == GEOS_POLYGON && !GEOSisEmpty_r(geosContext(), cell))
            cells.push_back(cell);
        else if (cell)
            GEOSGeom_destroy_r(geosContext(), cell);
    }
    GEOSGeom_destroy_r(geosContext(), diagram);
    GEOSGeom_destroy_r(geosContext(), frame);
    GEOSGeom_destroy_r(geosContext(), multi);
    return cells;
}

// Counts pairs of placed labels that overlap, the figure that decides the exit status.
long countOverlaps(std::vector<std::unique_ptr<pal::Label>> const& labels) {
    std::vector<pal::Label const*> placed;
    for (auto const& label : labels) placed.push_back(label.get());
    return pal::countOverlappingLabels(placed);
}

// ---------------------------------------------------------------------------

// Silences the engine's diagnostics while it runs.
class Quiet : public DiagnosticSink {
public:
    // Installs the sink for the object's lifetime; write drops every message.
    Quiet() : installation(*this) {}
    void write(DiagnosticLevel, std::string const&) override {}

private:
    ScopedDiagnosticSink installation;
};

long totalOverlaps = 0;  // over every run: the exit status says whether it is 0

// Sums over the runs of one row; print divides the sums by the number of runs.
struct Totals {
    int runs = 0;
    long features = 0;
    long labelled = 0;
    long overlaps = 0;
    long candidatesBefore = 0;
    long candidatesAfter = 0;
    double registration = 0;
    double extraction = 0;
    double initial = 0;
    double search = 0;

    void add(pal::PalTestAccess::Run const& run, double registrationTime) {
        ++runs;
        features += run.features;
        labelled += static_cast<long>(run.labels.size());
        long const found = countOverlaps(run.labels);
        overlaps += found;
        totalOverlaps += found;
        candidatesBefore += run.candidatesBefore;
        candidatesAfter += run.candidatesAfter;
        registration += registrationTime;
        extraction += run.extraction;
        initial += run.initial;
        search += run.search;
    }

    void print(const char* name) const {
        // Using 1 when there are no runs makes an empty row print zeros instead of dividing by
        // zero.
        double const n = runs > 0 ? runs : 1;
        // The share is labelled over features; overlaps is printed as a total, not a mean. For
        // example, 25 runs of 100 points with 2300 labels placed in all print 100 features, 92
        // labelled and 92.00 %.
        std::printf("%-26s %4d %10.0f %10.0f %7.2f%% %8ld %11.0f %11.0f %8.3f %8.3f %8.3f %8.3f\n", name, runs,
                    features / n, labelled / n, features > 0 ? 100.0 * labelled / features : 0.0, overlaps,
                    candidatesBefore / n, candidatesAfter / n, registration / n, extraction / n, initial / n,
                    search / n);
        std::fflush(stdout);
    }
};

void printHeader(const char* title) {
    std::printf("\n%s\n", title);
    std::printf("%-26s %4s %10s %10s %8s %8s %11s %11s %8s %8s %8s %8s\n", "run", "n", "features", "labelled", "share",
                "overlaps", "cand.before", "cand.after", "reg.s", "extr.s", "init.s", "search.s");
}

double const PIXEL_SCALE = 72 / 0.0254;  // one pixel is one map unit

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Random points in a w x h map, labels 30 x 7 pixels, four positions.
pal::PalTestAccess::Run labelRandomPoints(unsigned seed, int n, double w, double h, pal::_searchMethod method,
                                          double* registrationTime) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> x(0, w);
    std::uniform_real_distribution<double> y(0, h);
    std::vector<std::unique_ptr<Geometry>> geometries;
    geometries.reserve(n);
    for (int i = 0; i < n; ++i) geometries.emplace_back(new Geometry(point(x(rng), y(rng))));

    Quiet quiet;
    pal::Pal engine;
    engine.setPointP(4);
    engine.setSearch(method);
    auto const start = std::chrono::steady_clock::now();
    pal::Layer* layer = engine.addLayer("points", -1, -1, pal::ARRANGE_POINT, pal::PIXEL, 0.5, false, true, true);
    // 24 characters hold any int in decimal.
    char id[24];
    for (int i = 0; i < n; ++i) {
        std::snprintf(id, sizeof id, "%d", i);
        layer->registerFeature(id, geometries[i].get(), 30, 7);
    }
    *registrationTime = seconds(start);
    double bbox[4] = {0, 0, w, h};
    return pal::PalTestAccess::label(engine, PIXEL_SCALE, bbox);
}

// A seed of n * 1000 + k depends on the size and instance only, so all four methods label the same
// instances.
void classicPoints(bool quick) {
    printHeader("Random points, 792 x 612 map, labels 30 x 7, 4 positions (means per instance)");
    int const instances = quick ? 5 : 25;
    struct Method {
        pal::_searchMethod method;
        const char* name;
    } const methods[] = {{pal::CHAIN, "chain"},
                         {pal::POPMUSIC_TABU_CHAIN, "popmusic tabu chain"},
                         {pal::POPMUSIC_TABU, "popmusic tabu"},
                         {pal::POPMUSIC_CHAIN, "popmusic chain"}};
    for (int n : {100, 250, 500, 750, 1000}) {
        for (Method const& m : methods) {
            Totals totals;
            for (int k = 0; k < instances; ++k) {
                double registration = 0;
                auto run = labelRandomPoints(static_cast<unsigned>(n * 1000 + k), n, 792, 612, m.method, &registration);
                totals.add(run, registration);
            }
            std::string name = "N=" + std::to_string(n) + " " + m.name;
            totals.print(name.c_str());
        }
    }
}

void largePoints(bool quick) {
    printHeader("Random points at constant density (that of N=500 on 792 x 612), chain search");
    std::vector<int> sizes = {10000, 100000};
    if (!quick) sizes.push_back(1000000);
    for (int n : sizes) {
        // Both sides grow by sqrt(n / 500), so the area grows n / 500 times and density stays that
        // of 500 points. For example, n = 10000 gives a factor near 4.47 and a map of about 3542 x
        // 2737.
        double const factor = std::sqrt(n / 500.0);
        Totals totals;
        double registration = 0;
        auto run = labelRandomPoints(static_cast<unsigned>(n), n, 792 * factor, 612 * factor, pal::CHAIN, &registration);
        totals.add(run, registration);
        std::string name = "N=" + std::to_string(n);
        totals.print(name.c_str());
    }
}

void linesAndPolygons(bool quick) {
    printHeader("Random line strings and Voronoi cells (horizontal labels), chain search");
    int const instances = quick ? 2 : 5;
    for (int n : {200, 1000, 5000}) {
        // The quick run drops the 5000 size.
        if (quick && n > 1000) continue;
        // The same density rule with base 200. For example, n = 1000 gives a factor near 2.236 and
        // a map of about 3578 x 2683.
        double const factor = std::sqrt(n / 200.0);
        double const w = 1600 * factor;
        double const h = 1200 * factor;
        Totals lineTotals;
        Totals polygonTotals;
        for (int k = 0; k < instances; ++k) {
            std::mt19937 rng(static_cast<unsigned>(n * 31 + k));
            std::uniform_real_distribution<double> x(0, w);
            std::uniform_real_distribution<double> y(0, h);
            std::uniform_real_distribution<double> step(-60, 60);
            std::vector<std::unique_ptr<Geometry>> lines;
            for (int i = 0; i < n; ++i) {
                std::vector<double> xy{x(rng), y(rng)};
                // Two to seven vertices per line.
                int const vertices = 2 + static_cast<int>(rng() % 6);
                for (int v = 1; v < vertices; ++v) {
                    // xy.size() - 2 is the previous x here, and after the push it is the previous
                    // y on the next line. Each step moves 40 to 100 units to the right and -60 to
                    // 60 vertically, so lines run left to right.
                    xy.push_back(xy[xy.size() - 2] + 40 + std::fabs(step(rng)));
                    xy.push_back(xy[xy.size() - 2] + step(rng));
                }
                lines.emplace_back(new Geometry(lineString(xy)));
            }
            std::vector<std::unique_ptr<Geometry>> cells;
            // The cells draw from the same generator after the lines, so they depend on the line
            // draws too.
            for (GEOSGeometry* cell : voronoiCells(rng, n, w, h)) cells.emplace_back(new Geometry(cell));

            double bbox[4] = {0, 0, w, h};
            char id[24];
            {
                Quiet quiet;
                pal::Pal engine;
                auto const start = std::chrono::steady_clock::now();
                pal::Layer* layer = engine.addLayer("lines", -1, -1, pal::ARRANGE_LINE, pal::PIXEL, 0.5, false, true, true);
                for (int i = 0; i < n; ++i) {
                    std::snprintf(id, sizeof id, "%d", i);
                    layer->registerFeature(id, lines[i].get(), 40, 8);
                }
                double const registration = seconds(start);
                auto run = pal::PalTestAccess::label(engine, PIXEL_SCALE, bbox);
                lineTotals.add(run, registration);
            }
            {
                Quiet quiet;
                pal::Pal engine;
                auto const start = std::chrono::steady_clock::now();
                pal::Layer* layer =
                    engine.addLayer("cells", -1, -1, pal::ARRANGE_HORIZONTAL, pal::PIXEL, 0.5, false, true, true);
                // The cells may be fewer than n, so the loop goes by their count.
                for (size_t i = 0; i < cells.size(); ++i) {
                    std::snprintf(id, sizeof id, "%zu", i);
                    layer->registerFeature(id, cells[i].get(), 40, 10);
                }
                double const registration = seconds(start);
                auto run = pal::PalTestAccess::label(engine, PIXEL_SCALE, bbox);
                polygonTotals.add(run, registration);
            }
        }
        lineTotals.print(("lines N=" + std::to_string(n)).c_str());
        polygonTotals.print(("voronoi N=" + std::to_string(n)).c_str());
    }
}

// The atlas's own set-up: its 16 label layers (priority, polygon ratios,
// unique label), horizontal arrangement, pixel label sizes, a 1280 x 1024
// pixel view at 700 metres per pixel.
void atlasConfiguration(bool quick) {
    printHeader("Atlas configuration: 16 layers, century view 1280 x 1024 px at 700 m/px, chain search");
    struct LayerSpec {
        const char* name;
        double priority, labelRatio, boxRatio, minAreaRatio;
        bool unique;
        double maxUpp;
        char kind;  // p point, l line, a area
        int count;
    } const specs[] = {
        {"provinces", 0.6, 2.0, 0.05, 0.9, true, 3500, 'a', 160},
        {"dioceses", 0.4, 2.0, 0.05, 0.9, true, 3500, 'a', 90},
        {"scountries", 0.1, 2.0, 0.1, 1.3, true, -1, 'a', 45},
        {"ocountries", 0.15, 2.0, 0.1, 1.3, true, 3500, 'a', 12},
        {"hcountries", 0.25, 2.0, 0.1, 0.7, true, 3500, 'a', 12},
        {"peoples", 0.1, 2.0, 0.1, 0.7, true, -1, 'a', 10},
        {"scities", 0.9, 2.0, 0.1, 0.7, false, 750, 'p', 220},
        {"mcities", 0.8, 2.0, 0.1, 0.7, false, 1750, 'p', 110},
        {"bcities", 0.7, 2.0, 0.1, 0.7, false, 4000, 'p', 50},
        {"custom", 0, 2.0, 0.1, 0.7, false, -1, 'l', 8},
        {"custom_sites", 0, 2.0, 0.1, 0.7, false, -1, 'p', 12},
        {"hscountries", 0.15, 2.0, 0.1, 1.3, true, 3500, 'a', 8},
        {"nhscountries", 0.1, 2.0, 0.1, 1.3, true, 3500, 'a', 8},
        {"supranationals", 0.1, 2.0, 0.1, 1.3, true, -1, 'a', 4},
        {"seas", 0.1, 3.0, 0.1, 1.3, true, -1, 'a', 10},
        {"hioceses", 0.4, 2.0, 0.05, 0.9, true, 3500, 'a', 30},
    };
    // The map is 1280 x 700 = 896,000 units wide and 1024 x 700 = 716,800 high.
    double const upp = 700;
    double const w = 1280 * upp;
    double const h = 1024 * upp;
    int const instances = quick ? 2 : 10;
    Totals totals;
    for (int k = 0; k < instances; ++k) {
        std::mt19937 rng(static_cast<unsigned>(2026 + k));
        std::uniform_real_distribution<double> x(0, w);
        std::uniform_real_distribution<double> y(0, h);
        std::uniform_int_distribution<int> nameLength(4, 14);
        std::vector<std::unique_ptr<Geometry>> geometries;
        struct Registration {
            int layer;
            std::string id;
            Geometry* geometry;
            double width, height;
        };
        std::vector<Registration> registrations;
        for (int l = 0; l < 16; ++l) {
            LayerSpec const& spec = specs[l];
            // Area layers cycle through 13, 15 and 17 pixels by layer index; for example, layer 4
            // gives 13 + 1 * 2 = 15. Points and lines use 11.
            double const fontPx = spec.kind == 'a' ? 13 + l % 3 * 2 : 11;
            std::vector<GEOSGeometry*> shapes;
            if (spec.kind == 'a') {
                // Territories tile the map; a territory has one to three parts.
                std::vector<GEOSGeometry*> cells = voronoiCells(rng, spec.count * 2, w, h);
                for (size_t c = 0; c + 1 < cells.size(); c += 2) {
                    if (rng() % 3 == 0) {
                        GEOSGeometry* parts[2] = {cells[c], cells[c + 1]};
                        shapes.push_back(GEOSGeom_createCollection_r(geosContext(), GEOS_MULTIPOLYGON, parts, 2));
                    } else {
                        shapes.push_back(cells[c]);
                        GEOSGeom_destroy_r(geosContext(), cells[c + 1]);
                    }
                }
                if (cells.size() % 2) GEOSGeom_destroy_r(geosContext(), cells.back());
            } else if (spec.kind == 'p') {
                for (int i = 0; i < spec.count; ++i) shapes.push_back(point(x(rng), y(rng)));
            } else {
                for (int i = 0; i < spec.count; ++i) {
                    double const x0 = x(rng);
                    double const y0 = y(rng);
                    // Each line has three vertices and spans 300 by 40 pixels at this scale.
                    shapes.push_back(lineString({x0, y0, x0 + 150 * upp, y0 + 40 * upp, x0 + 300 * upp, y0}));
                }
            }
            for (size_t i = 0; i < shapes.size(); ++i) {
                geometries.emplace_back(new Geometry(shapes[i]));
                // The label is 0.6 of the font size per character, for 4 to 14 characters, and 1.3
                // of the font size high. For example, an 11-pixel point name of 10 characters is
                // 66 x 14.3.
                registrations.push_back(Registration{l, std::string(spec.name) + std::to_string(i),
                                                     geometries.back().get(), fontPx * 0.6 * nameLength(rng),
                                                     fontPx * 1.3});
            }
        }

        Quiet quiet;
        pal::Pal engine;
        auto const start = std::chrono::steady_clock::now();
        std::vector<pal::Layer*> layers;
        for (LayerSpec const& spec : specs) {
            // The layer's units per pixel become a scale with the same 72 / 0.0254 factor; for
            // example, 3500 gives about 9.92 million. It is rounded through float. Layers without
            // a limit pass -1.
            double const maxScale = spec.maxUpp > 0 ? static_cast<float>(72 * spec.maxUpp / 0.0254) : -1;
            pal::Layer* layer = engine.addLayer(spec.name, -1, maxScale, pal::ARRANGE_HORIZONTAL, pal::PIXEL,
                                                spec.priority, false, true, true);
            layer->setPolygonCandidatesGridLabelRatio(spec.labelRatio);
            layer->setPolygonCandidatesGridBoxRatio(spec.boxRatio);
            layer->setBoxLabelMinAreaRatio(spec.minAreaRatio);
            // Only layers marked unique get a factor, 1.0.
            if (spec.unique) layer->setUniqueLabelFactor(1.0);
            layers.push_back(layer);
        }
        // Features are registered once all 16 layers exist, in the order they were made, and
        // registration is timed.
        for (Registration const& r : registrations)
            layers[r.layer]->registerFeature(r.id.c_str(), r.geometry, r.width, r.height);
        double const registration = seconds(start);
        double bbox[4] = {0, 0, w, h};
        // The scale comes from the engine's DPI and the 700 units per pixel, in the same form as
        // the layers' limits; at 72 DPI it is about 1.98 million.
        auto run = pal::PalTestAccess::label(engine, engine.getDpi() * upp / 0.0254, bbox);
        totals.add(run, registration);
    }
    totals.print("atlas 16 layers");
}

}  // namespace

int main(int argc, char** argv) {
    // --points N runs one constant-density instance. std::atoi gives 0 for text that is not a
    // number.
    if (argc > 2 && std::strcmp(argv[1], "--points") == 0) {
        // One instance of the constant-density family, for profiling.
        int const n = std::atoi(argv[2]);
        printHeader("Random points at constant density, chain search");
        double const factor = std::sqrt(n / 500.0);
        Totals totals;
        double registration = 0;
        auto run = labelRandomPoints(static_cast<unsigned>(n), n, 792 * factor, 612 * factor, pal::CHAIN, &registration);
        totals.add(run, registration);
        totals.print(("N=" + std::to_string(n)).c_str());
        return totalOverlaps == 0 ? 0 : 1;
    }
    // Only the first argument is checked for --quick.
    bool const quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    std::printf("bench_pal%s: times are wall-clock seconds; overlaps are pairs of placed labels that overlap\n",
                quick ? " --quick" : "");
    auto const start = std::chrono::steady_clock::now();
    classicPoints(quick);
    largePoints(quick);
    linesAndPolygons(quick);
    atlasConfiguration(quick);
    std::printf("\ntotal %.1f s, %ld overlapping pairs of placed labels\n", seconds(start), totalOverlaps);
    // The context is finished last, once every geometry has been destroyed inside the functions
    // above.
    GEOS_finish_r(geosContext());
    return totalOverlaps == 0 ? 0 : 1;
}
