// bench_panels_pane: timings of the side panels on the sample atlases, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_panels_pane [--resources DIR] [--large DIR]
//
// The information pane sits in a shown frame over the atlas's map model at
// year 1300; a map change is one notification of the model, timed until the
// pane has handled it (its description, layout and refresh request).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include "AtlasSession.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "data/PoliticalData.h"
#include "data/PoliticalDataVisitor.h"
#include "data/ProvinceTerritory.h"
#include "panels/InfoPane.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"

namespace {

typedef std::chrono::steady_clock Clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    std::vector<double> times;
    double percentile(double p) {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0.0 : times[std::min(times.size() - 1, std::size_t(p * times.size()))];
    }
};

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
    AtlasSession session(dataDir);
    session.loadBaseData();
    if (!session.hasEntities()) {
        std::printf("%s atlas: not found in %s\n", name, dataDir.c_str());
        return;
    }
    MapModel model(session.getPoliticalData(), session.getPhysicalData());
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
                              session.getColours(), pairs);
    frame->Show();
    wxTheApp->ProcessPendingEvents();

    // The geometry of a selection is the model's work, not the pane's: the
    // selection is written directly, as a tool does before it notifies.
    Figures selection, zoom;
    std::clock_t cpuStart = std::clock();
    for (int i = 0; i < CHANGES; ++i) {
        model.selectedTerritory = collector.provinces[std::size_t(i) % collector.provinces.size()];
        Clock::time_point start = Clock::now();
        model.notify(&MapModel::MAP_SELECTION_CHANGED);
        selection.times.push_back(since(start));
        start = Clock::now();
        model.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
        zoom.times.push_back(since(start));
        if (i % 50 == 0) {
            wxTheApp->ProcessPendingEvents();
        }
    }
    double cpuPerChange = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC / (2 * CHANGES);
    std::printf("%s atlas, %zu provinces in %d, %d changes each:\n", name, collector.provinces.size(), YEAR,
                CHANGES);
    std::printf("  info pane, selection change (description): median %.3f ms, 95%% %.3f ms\n",
                selection.percentile(0.5), selection.percentile(0.95));
    std::printf("  info pane, other map change (layout): median %.3f ms, 95%% %.3f ms\n", zoom.percentile(0.5),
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
        std::fprintf(stderr, "bench_panels_pane: no display (run it under xvfb-run)\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    readStyleFile("../style.csv");
    setResourcesDirectory(resources);
    initTexts();
    benchAtlas(resources + "/data", "default sample");
    if (std::ifstream(large + "/tamberin_" + LANG_ABREV)) {
        benchAtlas(large, "large");
    } else {
        std::printf("large atlas skipped: none in %s (target sample_atlas_large)\n", large.c_str());
    }
    wxEntryCleanup();
    return 0;
}
