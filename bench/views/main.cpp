// bench_views: timings of the labelled views on the sample atlas, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_views [--resources DIR] [--large DIR]
// Whole map at 1000 x 800, year 1300: the registration of a century view on
// the GUI thread (first time, and reuse of a labelled view), then the time
// from the registration to the worker's "labels ready" event.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>
#include <wx/log.h>

#include "AtlasSession.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewObserver.h"

namespace {

typedef std::chrono::steady_clock Clock;

double since(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Receives the worker's events and remembers when the last one came.
class EventClock : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override {
        delete event;
        std::lock_guard<std::mutex> lock(mutex);
        last = Clock::now();
        ++count;
        arrived.notify_all();
    }
    // Time of event number n (from 1), waiting for it at most a minute.
    bool waitFor(int n, Clock::time_point* when) {
        std::unique_lock<std::mutex> lock(mutex);
        bool ok = arrived.wait_for(lock, std::chrono::minutes(1), [&] { return count >= n; });
        *when = last;
        return ok;
    }

private:
    std::mutex mutex;
    std::condition_variable arrived;
    Clock::time_point last;
    int count = 0;
};

class NullObserver : public OverlayViewObserver {
public:
    void update() override {}
};

void report(char const* what, double ms, double goal = -1) {
    if (goal > 0) {
        std::printf("%-58s %9.2f ms  (goal < %.0f ms: %s)\n", what, ms, goal, ms < goal ? "met" : "MISSED");
    } else {
        std::printf("%-58s %9.2f ms\n", what, ms);
    }
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs the measures on one atlas; false when it cannot be read.
bool benchAtlas(std::string const& dir, char const* title, double placementGoal) {
    if (!std::ifstream(dir + "/tamberin_" + LANG_ABREV)) {
        std::printf("%s: skipped, no atlas in %s (target sample_atlas_large)\n", title, dir.c_str());
        return true;
    }
    AtlasSession session(dir);
    session.loadBaseData();
    if (!session.hasEntities()) {
        std::printf("%s: the atlas in %s could not be read\n", title, dir.c_str());
        return false;
    }
    std::printf("%s: %s, %zu entities\n", title, dir.c_str(), session.getPoliticalData().getEntities().size());
    MapModel model(session.getPoliticalData(), session.getPhysicalData());
    model.year = 1300;
    model.ctx.setWholeMapView(1000);
    model.ctx.setDeviceSize(1000, 800);

    // Each round uses a new manager, so the first registration builds the
    // century's labels and measures every name again.
    std::vector<double> first, reuse, placed;
    int names = 0;
    for (int round = 0; round < 5; ++round) {
        CustomSites sites;
        EventClock events;
        NullObserver observer;
        OverlayViewManager manager(session.getPhysicalData(), session.getPoliticalData(), sites, &events);
        Clock::time_point start = Clock::now();
        manager.registerObserver(&observer, model, nullptr);
        first.push_back(since(start));
        Clock::time_point ready;
        if (!events.waitFor(1, &ready)) {
            std::printf("no labels ready event within a minute\n");
            return false;
        }
        placed.push_back(since(start, ready));
        start = Clock::now();
        manager.registerObserver(&observer, model, nullptr);
        reuse.push_back(since(start));
        if (LabelizedView* view = manager.getBestLabelizedView(&observer)) {
            names = 0;
            for (auto const& entry : view->getDisplayedNames()) {
                names += int(entry.second->labelizedPositions.size());
            }
        }
        manager.stopLabelizationThread();
    }
    std::printf("names placed in 1300: %d\n", names);
    report("first registration, reading the century's label geometry", first[0]);
    report("registration of a century view, first time (median of 5)", median(first), 20);
    report("registration reusing the labelled view (median of 5)", median(reuse), 1);
    report("registration to labels ready (median of 5)", median(placed), placementGoal);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = BENCH_VIEWS_RESOURCES;
    std::string large = BENCH_VIEWS_LARGE_ATLAS;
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
        std::fprintf(stderr, "bench_views: no display (run it under xvfb-run)\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    readStyleFile("../style.csv");
    setResourcesDirectory(resources);
    initTexts();
    int result = 0;
    {
        // Names are measured with the main context current, as in the map window.
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(320, 240));
        wxGLCanvas* canvas = new wxGLCanvas(frame, wxID_ANY, glCanvasAttributes(), wxDefaultPosition, wxSize(300, 200));
        frame->Show();
        for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        wxTheApp->Yield(true);
        wxGLContext context(canvas);
        context.SetCurrent(*canvas);
        if (!benchAtlas(resources + "/data", "default sample atlas", 150)) {
            result = 1;
        }
        if (!benchAtlas(large, "large atlas", 2000)) {
            result = 1;
        }
        context.SetCurrent(*canvas);
        GlFontsManager::destroy();
        frame->Destroy();
        wxTheApp->Yield(true);
    }
    wxEntryCleanup();
    return result;
}
