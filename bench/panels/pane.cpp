// bench_panels_pane: timings of the information pane on the sample atlases, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_panels_pane [--resources DIR] [--large DIR]
//
// The information pane sits in a shown frame over the atlas's map model at
// year 1300; a map change is one notification of the model, timed until the
// pane has handled it (its description, layout and refresh request).

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>

#include "data/PoliticalData.h"
#include "data/PoliticalDataVisitor.h"
#include "data/ProvinceTerritory.h"
#include "panels/InfoPane.h"
#include "render/MapModel.h"
#include "support/BenchAtlas.h"
#include "support/BenchProgram.h"
#include "support/Timings.h"

namespace {

typedef Timings::Clock Clock;

// Every province of a year, the selections whose description is the longest.
class ProvinceCollector : public PoliticalDataVisitor {
public:
    void visitProvinceTerritory(ProvinceTerritory const& t) override { provinces.push_back(&t); }
    void visitDioceseTerritory(DioceseTerritory const&) override {}
    void visitEntityTerritory(DefinedEntityTerritory const&) override {}
    void visitPeopleTerritory(PeopleTerritory const&) override {}
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const&) override {}
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}
    std::vector<ProvinceTerritory const*> provinces;
};

const int YEAR = 1300;
const int CHANGES = 400;

void benchAtlas(std::string const& dataDir, char const* name) {
    BenchAtlas atlas(dataDir);
    if (!atlas.ok()) {
        std::printf("%s atlas: not found in %s\n", name, dataDir.c_str());
        return;
    }
    MapModel& model = atlas.getModel();
    model.year = YEAR;
    ProvinceCollector collector;
    model.political.visitPoliticalTerritories(YEAR, collector, 2);
    if (collector.provinces.empty()) {
        std::printf("%s atlas: no province in %d\n", name, YEAR);
        return;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(300, 800));
    std::vector<std::pair<int, int>> pairs;
    auto* pane = new InfoPane(frame, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE, model,
                              atlas.getSession().getColours(), pairs);
    frame->Show();
    wxTheApp->ProcessPendingEvents();

    // The geometry of a selection is the model's work, not the pane's: the
    // selection is written directly, as a tool does before it notifies.
    Timings selection, zoom;
    std::clock_t cpuStart = std::clock();
    for (int i = 0; i < CHANGES; ++i) {
        model.selectedTerritory = collector.provinces[std::size_t(i) % collector.provinces.size()];
        Clock::time_point start = Clock::now();
        model.notify(&MapModel::MAP_SELECTION_CHANGED);
        selection.add(Timings::since(start));
        start = Clock::now();
        model.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
        zoom.add(Timings::since(start));
        if (i % 50 == 0) {
            wxTheApp->ProcessPendingEvents();
        }
    }
    double cpuPerChange = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC / (2 * CHANGES);
    std::printf("%s atlas, %zu provinces in %d, %d changes each:\n", name, collector.provinces.size(), YEAR, CHANGES);
    std::printf("  info pane, selection change (description): median %.3f ms, 95%% %.3f ms\n", selection.median(),
                selection.percentile(0.95));
    std::printf("  info pane, other map change (layout): median %.3f ms, 95%% %.3f ms\n", zoom.median(),
                zoom.percentile(0.95));
    // The rest of the wall time is spent waiting for the display server.
    std::printf("  info pane, processor time per change, both kinds: %.3f ms\n", cpuPerChange);
    model.selectedTerritory = nullptr;
    (void)pane;
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv, "bench_panels_pane", BENCH_PANELS_RESOURCES, BENCH_PANELS_LARGE_ATLAS);
    if (!program.started()) {
        return 1;
    }
    benchAtlas(program.getResources() + "/data", "default sample");
    if (BenchAtlas::existsIn(program.getLarge())) {
        benchAtlas(program.getLarge(), "large");
    } else {
        std::printf("large atlas skipped: none in %s (target sample_atlas_large)\n", program.getLarge().c_str());
    }
    return 0;
}
