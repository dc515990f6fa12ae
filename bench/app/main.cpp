// bench_app: timings of the main map window on the sample atlas, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_app [--resources DIR] [--large DIR]
//
// Everything runs in the real window at 1000 x 800 with labels, overlays and
// tools: an event is sent to the canvas as the toolkit would, and the time
// runs until the paint it causes has finished (Update, then glFinish).

#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "app/MainMapView.h"
#include "data/Constants.h"
#include "render/MapModel.h"
#include "support/BenchAtlas.h"
#include "support/BenchEvents.h"
#include "support/BenchMapWindow.h"
#include "support/BenchProgram.h"
#include "support/Timings.h"
#include "views/CustomSites.h"
#include "views/OverlayViewManager.h"

namespace {

typedef Timings::Clock Clock;

// Processor time of the whole process (the GUI thread, the renderer's threads
// and the labelling worker), in ms: steadier than the wall clock on a shared machine.
double processorMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Opens the main map view on one atlas in its own frame, sets a known year and zoom, and times
// paints, pans, wheel notches, relabelling and century switches on it in that order.
class WindowBench {
public:
    WindowBench(std::string const& dataDir, std::string const& name) : name(name), atlas(dataDir) {
        if (!atlas.ok()) {
            // A failed atlas leaves view null, so ok() reports false and the destructor closes
            // nothing.
            return;
        }
        model = &atlas.getModel();
        // Year 1300 is set before the view exists, so its first paint shows that century.
        model->year = 1300;
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize);
        view = new MainMapView(frame, wxID_ANY, wxDefaultPosition, wxSize(1000, 800), 0, *model, sites,
                               atlas.getSession().getColours());
        frame->SetClientSize(1000, 800);
        frame->Show();
        // Waits up to 20 s until the canvas is on screen and its GL is initialised.
        BenchEvents::waitFor([this] { return view->IsShownOnScreen() && view->glInitialised; }, 20000);
        RenderingContext& ctx = model->ctx;
        // Level 0.5 centred on the atlas bounds, notified like a user zoom so that every run
        // starts from the same labelled view.
        ctx.setZoomLevel(0.5, UnitVector(ctx.bounds.x + ctx.bounds.width / 2, ctx.bounds.y + ctx.bounds.height / 2));
        model->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
        waitForLabels();
    }
    ~WindowBench() {
        if (view) {
            BenchMapWindow::close(*view, frame);
        }
    }
    bool ok() const { return view != nullptr; }

    void run() {
        std::printf("\n%s atlas, window 1000 x 800:\n", name.c_str());
        repaints();
        panSteps();
        wheelNotches();
        relabelAfterZoom();
        centurySwitch();
    }

private:
    // The labelled view of the current configuration is the one drawn.
    bool labelled() {
        // True only when the manager considers the current configuration labelled and its best
        // labelled view is the one the view holds; that pointer is compared under the view's
        // critical section.
        OverlayViewManager& manager = view->mainMapModel.viewManager;
        if (!manager.isCurrentViewLabelized(&view->mainMapModel.overlayViewModel)) {
            return false;
        }
        LabelizedView const* best = manager.getBestLabelizedView(&view->mainMapModel.overlayViewModel);
        wxCriticalSectionLocker lock(view->labelizedViewSection);
        return best && view->currentLabelizedView == best;
    }
    bool waitForLabels() {
        // False after 60 s without the labelled view.
        return BenchEvents::waitFor([this] { return labelled(); }, 60000);
    }
    void finishPaint() {
        // Refresh without erasing, then Update to paint at once; glFinish waits for the GL work to
        // complete, and is skipped if the context cannot be made current.
        view->Refresh(false);
        view->Update();
        if (view->getContext()->SetCurrent(*view)) {
            glFinish();
        }
    }
    void send(wxMouseEvent event, int x, int y) {
        // The event is a copy; it gets the canvas as its source and the given position, and the
        // handler runs it before ProcessEvent returns.
        event.SetEventObject(view);
        event.m_x = x;
        event.m_y = y;
        view->GetEventHandler()->ProcessEvent(event);
    }
    void print(char const* what, Timings const& f, char const* goal) {
        // An empty goal prints no goal clause.
        std::printf("  %-44s median %7.1f ms  95th %7.1f ms  max %7.1f ms  (%zu runs%s%s)\n", what, f.median(),
                    f.percentile(0.95), f.max(), f.count(), *goal ? "; goal " : "", goal);
    }

    // What a paint costs by itself, and the scale that every view change recomputes.
    void repaints() {
        Timings paint;
        Timings cpu;
        Timings scale;
        // Paint and scale are timed separately in each of the 60 rounds, so the scale cost is not
        // counted in the paint figure.
        for (int i = 0; i < 60; ++i) {
            Clock::time_point start = Clock::now();
            double cpuStart = processorMs();
            finishPaint();
            paint.add(Timings::since(start));
            cpu.add(processorMs() - cpuStart);
            start = Clock::now();
            view->recomputeCurrentScale();
            scale.add(Timings::since(start));
        }
        print("repaint with nothing changed", paint, "");
        print("  its processor time, all threads", cpu, "");
        print("scale at the view centre", scale, "");
    }

    void panSteps() {
        Timings f;
        Timings cpu;
        // Four drags alternate right and left, each starting at x 500 and going 240 pixels in 30
        // steps of 8.
        for (int drag = 0; drag < 4; ++drag) {
            int x = 500;
            int direction = drag % 2 ? -1 : 1;
            wxMouseEvent down(wxEVT_LEFT_DOWN);
            down.SetLeftDown(true);
            send(down, x, 400);
            for (int step = 0; step < 30; ++step) {
                x += 8 * direction;
                wxMouseEvent motion(wxEVT_MOTION);
                motion.SetLeftDown(true);
                Clock::time_point start = Clock::now();
                double cpuStart = processorMs();
                send(motion, x, 400);
                finishPaint();
                f.add(Timings::since(start));
                cpu.add(processorMs() - cpuStart);
            }
            send(wxMouseEvent(wxEVT_LEFT_UP), x, 400);
            // Labels are awaited after each release, outside the timing, so the next drag starts
            // labelled.
            waitForLabels();
        }
        print("pan step, drag event to painted", f, "95th under 16 ms");
        print("  its processor time, all threads", cpu, "");
    }

    void wheelNotches() {
        Timings f;
        Timings cpu;
        for (int i = 0; i < 60; ++i) {
            wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
            // The direction flips every five notches: notches 0 to 4 turn one way and 5 to 9 the
            // other, so the view goes back and forth while x cycles over 400 to 520.
            wheel.m_wheelRotation = (i / 5) % 2 ? 120 : -120;
            wheel.m_wheelDelta = 120;
            wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
            Clock::time_point start = Clock::now();
            double cpuStart = processorMs();
            send(wheel, 400 + i % 7 * 20, 300);
            finishPaint();
            f.add(Timings::since(start));
            cpu.add(processorMs() - cpuStart);
        }
        waitForLabels();
        print("wheel notch to painted", f, "95th under 16 ms");
        print("  its processor time, all threads", cpu, "");
    }

    void relabelAfterZoom() {
        Timings f;
        RenderingContext& ctx = model->ctx;
        for (int i = 0; i < 10; ++i) {
            // Each zoom level is new, so no labelled view can be reused.
            double level = 0.35 + 0.013 * i;
            // The time covers the zoom, the wait for labels and the labelled paint; levels run
            // from 0.35 to 0.467.
            Clock::time_point start = Clock::now();
            ctx.setZoomLevel(level, ctx.getCenter());
            model->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
            if (!waitForLabels()) {
                // A timeout ends the section early, and its figures are never printed.
                std::printf("  no labels after a zoom\n");
                return;
            }
            finishPaint();
            f.add(Timings::since(start));
        }
        print("zoom needing new labels to labelled paint", f, "under 150 ms");
    }

    void centurySwitch() {
        Timings first;
        Timings labelledPaint;
        for (int i = 0; i < 10; ++i) {
            // The years visited are 200, 900, 1600, 500, 1200, 1900, 800, 1500, 400 and 1100, all
            // different and none of them the starting 1300, so every switch changes century.
            int year = 200 + 100 * ((i * 7) % 18);
            Clock::time_point start = Clock::now();
            model->setYear(year);
            finishPaint();
            first.add(Timings::since(start));
            // The labelled figure uses the same start, so it includes the first paint and the
            // wait.
            if (!waitForLabels()) {
                std::printf("  no labels after a century switch\n");
                return;
            }
            finishPaint();
            labelledPaint.add(Timings::since(start));
        }
        print("century switch to first paint", first, "");
        print("century switch to labelled paint", labelledPaint, "under 300 ms");
    }

    std::string name;
    BenchAtlas atlas;
    CustomSites sites;
    MapModel* model = nullptr;  // the atlas's
    wxFrame* frame = nullptr;
    MainMapView* view = nullptr;
};

}  // namespace

// Exits 1 when the program cannot start or the sample atlas does not load; the large atlas is
// optional.
int main(int argc, char** argv) {
    BenchProgram program(argc, argv, "bench_app", BENCH_APP_RESOURCES, BENCH_APP_LARGE_ATLAS);
    if (!program.started()) {
        return 1;
    }
    std::string const& resources = program.getResources();
    std::string const& large = program.getLarge();
    {
        // Scoped so that the sample's window is closed before the large atlas opens.
        WindowBench sample(resources + "/data", "default sample");
        if (!sample.ok()) {
            std::fprintf(stderr, "bench_app: no atlas in %s/data\n", resources.c_str());
            return 1;
        }
        sample.run();
    }
    // A drawing file of the first century tells the atlas's files are written.
    if (BenchAtlas::existsIn(large) && std::ifstream(large + "/0_a1d.dat")) {
        WindowBench big(large, "large");
        // A large atlas that fails to load is skipped without a message.
        if (big.ok()) {
            big.run();
        }
    } else {
        std::printf(
            "\nlarge atlas skipped: no drawing files in %s (target sample_atlas_large, then glfiles "
            "--data-dir %s --all)\n",
            large.c_str(), large.c_str());
    }
    return 0;
}
