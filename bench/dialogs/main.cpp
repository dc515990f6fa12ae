// bench_dialogs: timings of the custom-view editor and the custom-view manager
// on the default sample atlas, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_dialogs [--resources DIR]
//
// The editor's overview and preview (160 x 130 each) share the main map
// view's context and renderer, as in the creation window. A drag step is one
// motion event sent to the overview during a move or an edge drag, timed
// until both canvases have painted (Update, then glFinish on each).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "AtlasSession.h"
#include "ManagerBench.h"
#include "app/MainMapView.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "dialogs/ControlMapPreview.h"
#include "dialogs/ControlMapView.h"
#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "views/CustomSites.h"
#include "views/OverlayViewManager.h"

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

class EditorBench {
public:
    explicit EditorBench(std::string const& dataDir) : session(dataDir) {
        session.loadBaseData();
        if (!session.hasEntities()) {
            return;
        }
        model.reset(new MapModel(session.getPoliticalData(), session.getPhysicalData()));
        model->year = 1300;
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize);
        view = new MainMapView(frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400), 0, *model, sites,
                               session.getColours());
        wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(view, 0);
        frame->SetSizerAndFit(sizer);
        frame->Show();
        waitFor([this] { return view->IsShownOnScreen() && view->glInitialised; }, 20000);
        editor.reset(new MapModel(*model));
        wxSize side(160, 130);
        overview = new ControlMapView(frame, view->getContext(), wxID_ANY, wxDefaultPosition, side, wxBORDER_SUNKEN,
                                      view->dataRenderer, *editor, view->mainMapModel.viewManager, true);
        preview = new ControlMapPreview(frame, view->getContext(), wxID_ANY, wxDefaultPosition, side,
                                        wxBORDER_SUNKEN, view->dataRenderer, *editor);
        sizer->Add(overview, 0);
        sizer->Add(preview, 0);
        frame->Fit();
        waitFor([this] { return overview->IsShownOnScreen() && preview->glInitialised; }, 20000);
    }
    ~EditorBench() {
        if (view) {
            view->mainMapModel.viewManager.stopLabelizationThread();
            view->finishRendering();
            if (view->getContext()->SetCurrent(*view)) {
                destroyGlUtils();
                GlFontsManager::destroy();
            }
            frame->Destroy();
            for (int i = 0; i < 3; ++i) wxTheApp->Yield(true);
        }
    }
    bool ok() const { return view != nullptr && preview != nullptr; }
    void runManager() { runManagerBench(*frame, view->mainMapModel, sites, session.getColours()); }

    void run() {
        RenderingContext& ctx = editor->ctx;
        UnitRectangle const b = ctx.bounds;
        ctx.setDeviceSize(800, 600);
        ctx.setZoomUpp(2500.0, true);
        ctx.center(UnitVector(b.x + b.width / 2, b.y + b.height / 2));
        editor->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
        std::printf("\ndefault sample atlas, overview and preview 160 x 130:\n");
        Figures move;
        drags(move, 80, 65, 3, 1);
        print("move drag step, both canvases painted", move, "under 10 ms");
        Figures edge;
        // The right edge of the centred view, found by the hit test.
        int x = 80;
        while (x < 160 && overview->controlMapModel.hit(PixelVector(x, 65)) != ControlMapModel::HIT_RIGHT) ++x;
        drags(edge, x, 65, 1, 0);
        print("edge drag step, both canvases painted", edge, "under 10 ms");
    }

private:
    static bool waitFor(std::function<bool()> const& done, int timeoutMs) {
        Clock::time_point start = Clock::now();
        while (!done()) {
            if (since(start) > timeoutMs) {
                return false;
            }
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
        return true;
    }
    void send(wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.SetEventObject(overview);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.m_x = x;
        event.m_y = y;
        overview->GetEventHandler()->ProcessEvent(event);
    }
    void finishPaints() {
        for (wxGLCanvas* canvas : {static_cast<wxGLCanvas*>(overview), static_cast<wxGLCanvas*>(preview)}) {
            canvas->Update();
        }
        if (overview->getContext()->SetCurrent(*overview)) glFinish();
        if (preview->getContext()->SetCurrent(*preview)) glFinish();
    }
    void drags(Figures& f, int x0, int y0, int dx, int dy) {
        for (int drag = 0; drag < 6; ++drag) {
            int direction = drag % 2 ? -1 : 1;
            int x = x0, y = y0;
            send(wxEVT_LEFT_DOWN, x, y);
            for (int step = 0; step < 20; ++step) {
                x += dx * direction;
                y += dy * direction;
                Clock::time_point start = Clock::now();
                send(wxEVT_MOTION, x, y);
                finishPaints();
                f.times.push_back(since(start));
            }
            send(wxEVT_LEFT_UP, x, y);
            x0 = x;
            y0 = y;
        }
    }
    void print(char const* what, Figures& f, char const* goal) {
        std::printf("  %-40s median %6.2f ms  95th %6.2f ms  max %6.2f ms  (%zu runs; goal %s)\n", what,
                    f.percentile(0.5), f.percentile(0.95), f.percentile(1.0), f.times.size(), goal);
    }

    AtlasSession session;
    CustomSites sites;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<MapModel> editor;
    wxFrame* frame = nullptr;
    MainMapView* view = nullptr;
    ControlMapView* overview = nullptr;
    ControlMapPreview* preview = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::string resources = BENCH_DIALOGS_RESOURCES;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--resources") {
            resources = argv[i + 1];
        }
    }
    setenv("GDK_BACKEND", "x11", 0);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_dialogs: no display (run it under xvfb-run)\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    readStyleFile("../style.csv");
    setResourcesDirectory(resources);
    initTexts();
    {
        EditorBench bench(resources + "/data");
        if (!bench.ok()) {
            std::fprintf(stderr, "bench_dialogs: no atlas in %s/data\n", resources.c_str());
            return 1;
        }
        bench.run();
        bench.runManager();
    }
    wxEntryCleanup();
    return 0;
}
