// bench_views: timings of the labelled views on the sample atlas, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_views [--resources DIR] [--large DIR]
// Whole map at 1000 x 800, year 1300: the registration of a century view on
// the GUI thread (first time, and reuse of a labelled view), then the time
// from the registration to the worker's "labels ready" event.

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include <wx/event.h>

#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "render/MapModel.h"
#include "support/BenchAtlas.h"
#include "support/BenchGlWindow.h"
#include "support/BenchProgram.h"
#include "support/Timings.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewObserver.h"

namespace {

typedef Timings::Clock Clock;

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

// Runs the measures on one atlas; false when it cannot be read.
bool benchAtlas(std::string const& dir, char const* title, double placementGoal) {
    if (!BenchAtlas::existsIn(dir)) {
        std::printf("%s: skipped, no atlas in %s (target sample_atlas_large)\n", title, dir.c_str());
        return true;
    }
    BenchAtlas atlas(dir);
    if (!atlas.ok()) {
        std::printf("%s: the atlas in %s could not be read\n", title, dir.c_str());
        return false;
    }
    AtlasSession& session = atlas.getSession();
    std::printf("%s: %s, %zu entities\n", title, dir.c_str(), session.getPoliticalData().getEntities().size());
    MapModel& model = atlas.getModel();
    model.year = 1300;
    model.ctx.setWholeMapView(1000);
    model.ctx.setDeviceSize(1000, 800);

    // Each round uses a new manager, so the first registration builds the
    // century's labels and measures every name again.
    Timings first, reuse, placed;
    double firstOfAll = 0.0;
    int names = 0;
    for (int round = 0; round < 5; ++round) {
        CustomSites sites;
        EventClock events;
        NullObserver observer;
        OverlayViewManager manager(session.getPhysicalData(), session.getPoliticalData(), sites, &events);
        Clock::time_point start = Clock::now();
        manager.registerObserver(&observer, model, nullptr);
        double registration = Timings::since(start);
        first.add(registration);
        if (round == 0) {
            firstOfAll = registration;
        }
        Clock::time_point ready;
        if (!events.waitFor(1, &ready)) {
            std::printf("no labels ready event within a minute\n");
            return false;
        }
        placed.add(Timings::since(start, ready));
        start = Clock::now();
        manager.registerObserver(&observer, model, nullptr);
        reuse.add(Timings::since(start));
        if (LabelizedView* view = manager.getBestLabelizedView(&observer)) {
            names = 0;
            for (auto const& entry : view->getDisplayedNames()) {
                names += int(entry.second->labelizedPositions.size());
            }
        }
        manager.stopLabelizationThread();
    }
    std::printf("names placed in 1300: %d\n", names);
    Timings::report("first registration, reading the century's label geometry", firstOfAll);
    Timings::report("registration of a century view, first time (median of 5)", first.median(), 20);
    Timings::report("registration reusing the labelled view (median of 5)", reuse.median(), 1);
    Timings::report("registration to labels ready (median of 5)", placed.median(), placementGoal);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv, "bench_views", BENCH_VIEWS_RESOURCES, BENCH_VIEWS_LARGE_ATLAS);
    if (!program.started()) {
        return 1;
    }
    int result = 0;
    // Names are measured with the main context current, as in the map window.
    BenchGlWindow window;
    if (!benchAtlas(program.getResources() + "/data", "default sample atlas", 150)) {
        result = 1;
    }
    if (!benchAtlas(program.getLarge(), "large atlas", 2000)) {
        result = 1;
    }
    return result;
}
