// bench_panels_tree: the entity tree's rebuild for each century, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_panels_tree [--resources DIR] [--large DIR]
//
// The tree stands in a shown frame, as in the information pane; a rebuild is
// what a year or dependencies-mode change costs: clear, add, style, sort.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>

#include "data/PoliticalData.h"
#include "panels/InfoPaneController.h"
#include "panels/PoliticalEntityTree.h"
#include "render/MapModel.h"
#include "support/BenchAtlas.h"
#include "support/BenchProgram.h"
#include "support/Timings.h"

namespace {

typedef Timings::Clock Clock;

size_t itemCount(wxTreeCtrl const& tree) {
    // GetCount counts every item in the control, not only the root's children, so the figure
    // covers the whole hierarchy.
    return tree.GetCount();
}

// Returns false when the atlas cannot be read.
bool benchTree(std::string const& dataDir, char const* name) {
    BenchAtlas atlas(dataDir);
    if (!atlas.ok()) return false;
    AtlasSession& session = atlas.getSession();
    std::vector<std::pair<int, int>> pairs;
    // Every possible dependency pair is gathered once and handed to the tree, as the information
    // pane does.
    session.getPoliticalData().getAllPossibleDependencies(pairs);
    MapModel& model = atlas.getModel();
    InfoPaneController controller(model);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(300, 800));
    // The clock covers only the tree's construction, icons included, before the frame is shown.
    auto start = Clock::now();
    auto* tree = new PoliticalEntityTree(frame, wxDefaultPosition, wxDefaultSize, model, session.getColours(), pairs,
                                         controller);
    double construction = Timings::since(start);
    frame->Show();
    std::printf("\n%s atlas: %zu entity colours, %zu dependency pairs; tree built with icons in %.1f ms\n", name,
                session.getColours().size(), pairs.size(), construction);
    std::printf("%6s %10s %12s %10s %12s\n", "year", "items", "rebuild ms", "items dep", "rebuild ms");
    double worst = 0.0;
    // The loop covers 21 centuries, from 0 to 2000. Each century gets two columns: mode 0 and mode
    // 1, where mode 1 switches dependenciesMode on.
    for (int year = 0; year <= 2000; year += 100) {
        double times[2];
        size_t items[2];
        for (int mode = 0; mode < 2; ++mode) {
            // The year and the mode are set before the five runs, so every rebuild in a median
            // sees the same settings.
            model.year = year;
            model.dependenciesMode = mode == 1;
            // Median of five rebuilds.
            Timings runs;
            for (int i = 0; i < 5; ++i) {
                // Only constructTerritoriesHierarchy is timed. The item count is read after the
                // fifth rebuild.
                runs.time([tree] { tree->constructTerritoriesHierarchy(); });
            }
            times[mode] = runs.median();
            items[mode] = itemCount(*tree);
            // worst keeps the slowest median over both modes and all years; this is the figure
            // compared with the 50 ms goal.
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
    BenchProgram program(argc, argv, "bench_panels_tree", BENCH_PANELS_RESOURCES, BENCH_PANELS_LARGE_ATLAS);
    if (!program.started()) {
        return 1;
    }
    // Failing to read the default sample is fatal and returns 1. For the large atlas the return
    // value of benchTree is ignored.
    if (!benchTree(program.getResources() + "/data", "default sample")) {
        std::fprintf(stderr, "bench_panels_tree: no atlas in %s/data\n", program.getResources().c_str());
        return 1;
    }
    if (BenchAtlas::existsIn(program.getLarge())) {
        benchTree(program.getLarge(), "large");
    } else {
        std::printf("\nlarge atlas skipped: none in %s (target sample_atlas_large)\n", program.getLarge().c_str());
    }
    return 0;
}
