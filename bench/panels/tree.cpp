// bench_panels_tree: the entity tree's rebuild for each century, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_panels_tree [--resources DIR] [--large DIR]
//
// The tree stands in a shown frame, as in the information pane; a rebuild is
// what a year or dependencies-mode change costs: clear, add, style, sort.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include "AtlasSession.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "data/SpatialiteReader.h"
#include "panels/InfoPaneController.h"
#include "panels/PoliticalEntityTree.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"

namespace {

typedef std::chrono::steady_clock Clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

size_t itemCount(wxTreeCtrl const& tree) { return tree.GetCount(); }

// Returns false when the atlas cannot be read.
bool benchTree(std::string const& dataDir, char const* name) {
    AtlasSession session(dataDir);
    session.loadBaseData();
    if (!session.hasEntities()) return false;
    std::vector<std::pair<int, int>> pairs;
    session.getReader().getAllPossibleDependencies(pairs);
    MapModel model(session.getPoliticalData(), session.getPhysicalData());
    InfoPaneController controller(model);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(300, 800));
    auto start = Clock::now();
    auto* tree = new PoliticalEntityTree(frame, wxDefaultPosition, wxDefaultSize, model, session.getColours(), pairs,
                                         controller);
    double construction = since(start);
    frame->Show();
    std::printf("\n%s atlas: %zu entity colours, %zu dependency pairs; tree built with icons in %.1f ms\n", name,
                session.getColours().size(), pairs.size(), construction);
    std::printf("%6s %10s %12s %10s %12s\n", "year", "items", "rebuild ms", "items dep", "rebuild ms");
    double worst = 0.0;
    for (int year = 0; year <= 2000; year += 100) {
        double times[2];
        size_t items[2];
        for (int mode = 0; mode < 2; ++mode) {
            model.year = year;
            model.dependenciesMode = mode == 1;
            // Median of five rebuilds.
            std::vector<double> runs;
            for (int i = 0; i < 5; ++i) {
                auto t0 = Clock::now();
                tree->constructTerritoriesHierarchy();
                runs.push_back(since(t0));
            }
            std::sort(runs.begin(), runs.end());
            times[mode] = runs[runs.size() / 2];
            items[mode] = itemCount(*tree);
            worst = std::max(worst, times[mode]);
        }
        std::printf("%6d %10zu %12.2f %10zu %12.2f\n", year, items[0], times[0], items[1], times[1]);
    }
    std::printf("%s atlas: slowest century rebuild %.2f ms (goal on the large atlas: under 50 ms)\n", name, worst);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = BENCH_PANELS_RESOURCES;
    std::string large = BENCH_PANELS_LARGE_ATLAS;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--resources") {
            resources = argv[i + 1];
        } else if (arg == "--large") {
            large = argv[i + 1];
        }
    }
    setenv("GDK_BACKEND", "x11", 0);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_panels_tree: no display (run it under xvfb-run)\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    readStyleFile("../style.csv");
    setResourcesDirectory(resources);
    initTexts();
    if (!benchTree(resources + "/data", "default sample")) {
        std::fprintf(stderr, "bench_panels_tree: no atlas in %s/data\n", resources.c_str());
        return 1;
    }
    if (std::ifstream(large + "/tamberin_" + LANG_ABREV)) {
        benchTree(large, "large");
    } else {
        std::printf("\nlarge atlas skipped: none in %s (target sample_atlas_large)\n", large.c_str());
    }
    wxEntryCleanup();
    return 0;
}
