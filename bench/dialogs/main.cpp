// bench_dialogs: timings of the custom-view editor and the custom-view manager
// on the default sample atlas, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_dialogs [--resources DIR] [--default-heap-trimming]
//
// The editor's overview and preview (160 x 130 each) share the main map
// view's context and renderer, as in the creation window. A drag step is one
// motion event sent to the overview during a move or an edge drag, timed
// until both canvases have painted (Update, then glFinish on each). OK in the
// creation window is timed from the click until it returns: the new custom
// view created, labelled by the worker and shown on the main map.
// --default-heap-trimming leaves the C library's heap trimming as it is
// instead of keeping freed memory as the application does.

#include <cstdio>
#include <memory>
#include <string>

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ManagerBench.h"
#include "app/MainMapView.h"
#include "core/HeapTrimming.h"
#include "dialogs/ControlMapPreview.h"
#include "dialogs/ControlMapView.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/ViewCreationFrame.h"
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

class EditorBench {
public:
    explicit EditorBench(std::string const& dataDir) : atlas(dataDir) {
        if (!atlas.ok()) {
            return;
        }
        model = &atlas.getModel();
        model->year = 1300;
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize);
        view = new MainMapView(frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400), 0, *model, sites,
                               atlas.getSession().getColours());
        wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(view, 0);
        frame->SetSizerAndFit(sizer);
        frame->Show();
        BenchEvents::waitFor([this] { return view->IsShownOnScreen() && view->glInitialised; }, 20000);
        editor.reset(new MapModel(*model));
        wxSize side(160, 130);
        overview = new ControlMapView(frame, view->getContext(), wxID_ANY, wxDefaultPosition, side, wxBORDER_SUNKEN,
                                      view->dataRenderer, *editor, view->mainMapModel.viewManager, true);
        preview = new ControlMapPreview(frame, view->getContext(), wxID_ANY, wxDefaultPosition, side, wxBORDER_SUNKEN,
                                        view->dataRenderer, *editor);
        sizer->Add(overview, 0);
        sizer->Add(preview, 0);
        frame->Fit();
        BenchEvents::waitFor([this] { return overview->IsShownOnScreen() && preview->glInitialised; }, 20000);
    }
    ~EditorBench() {
        if (view) {
            BenchMapWindow::close(*view, frame);
        }
    }
    bool ok() const { return view != nullptr && preview != nullptr; }
    void runManager() { runManagerBench(*frame, view->mainMapModel, sites, atlas.getSession().getColours()); }

    void run() {
        RenderingContext& ctx = editor->ctx;
        UnitRectangle const b = ctx.bounds;
        ctx.setDeviceSize(800, 600);
        ctx.setZoomUpp(2500.0, true);
        ctx.center(UnitVector(b.x + b.width / 2, b.y + b.height / 2));
        editor->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
        std::printf("\ndefault sample atlas, overview and preview 160 x 130:\n");
        Timings move;
        drags(move, 80, 65, 3, 1);
        print("move drag step, both canvases painted", move, "under 10 ms");
        Timings edge;
        // The right edge of the centred view, found by the hit test.
        int x = 80;
        while (x < 160 && overview->controlMapModel.hit(PixelVector(x, 65)) != ControlMapModel::HIT_RIGHT) ++x;
        drags(edge, x, 65, 1, 0);
        print("edge drag step, both canvases painted", edge, "under 10 ms");
        createViews();
    }

private:
    // OK in a creation window over the main map's model: an 800 x 600 view at
    // 2500 units per pixel, a new name and place each time.
    void createViews() {
        long const style = wxCAPTION | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxCLIP_CHILDREN;
        ViewCreationFrame* window =
            new ViewCreationFrame(frame, ORVANTIS_VIEW_CREATION_FRAME_ID, "View creation", wxPoint(50, 50),
                                  wxSize(600, 230), style, view->getContext(), *model, view->dataRenderer,
                                  view->mainMapModel);
        window->Show();
        BenchEvents::waitFor(
            [window] { return window->controlMapPreview && window->controlMapPreview->glInitialised; }, 20000);
        RenderingContext& ctx = window->mapModel.ctx;
        UnitRectangle const b = ctx.bounds;
        Timings ok;
        for (int run = 0; run < 8; ++run) {
            window->Show();
            ctx.setDeviceSize(800, 600);
            ctx.setZoomUpp(2500.0, true);
            ctx.center(UnitVector(b.x + b.width * (0.3 + 0.05 * run), b.y + b.height / 2));
            window->mapModel.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
            wxTextCtrl* name = wxDynamicCast(window->FindWindow(ORVANTIS_VIEW_CREATION_TITLE_ID), wxTextCtrl);
            name->ChangeValue(wxString::Format("Bench view %d", run));
            wxWindow* button = window->FindWindow(wxID_OK);
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(button);
            Clock::time_point start = Clock::now();
            button->GetEventHandler()->ProcessEvent(click);
            ok.add(Timings::since(start));
            if (window->IsShown() || !view->mainMapModel.overlayViewModel.currentView) {
                std::fprintf(stderr, "bench_dialogs: OK did not create view %d\n", run);
            }
        }
        print("OK to the labelled view (800 x 600)", ok, "none set");
        window->Destroy();
        BenchEvents::pump();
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
    void drags(Timings& f, int x0, int y0, int dx, int dy) {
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
                f.add(Timings::since(start));
            }
            send(wxEVT_LEFT_UP, x, y);
            x0 = x;
            y0 = y;
        }
    }
    void print(char const* what, Timings const& f, char const* goal) {
        std::printf("  %-40s median %6.2f ms  95th %6.2f ms  max %6.2f ms  (%zu runs; goal %s)\n", what, f.median(),
                    f.percentile(0.95), f.max(), f.count(), goal);
    }

    BenchAtlas atlas;
    CustomSites sites;
    MapModel* model = nullptr;  // the atlas's
    std::unique_ptr<MapModel> editor;
    wxFrame* frame = nullptr;
    MainMapView* view = nullptr;
    ControlMapView* overview = nullptr;
    ControlMapPreview* preview = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    // As the application starts, before the first window.
    bool defaultTrimming = false;
    for (int i = 1; i < argc; ++i) {
        defaultTrimming = defaultTrimming || std::string(argv[i]) == "--default-heap-trimming";
    }
    if (!defaultTrimming) {
        limitHeapTrimming();
    }
    BenchProgram program(argc, argv, "bench_dialogs", BENCH_DIALOGS_RESOURCES);
    if (!program.started()) {
        return 1;
    }
    std::string const& resources = program.getResources();
    EditorBench bench(resources + "/data");
    if (!bench.ok()) {
        std::fprintf(stderr, "bench_dialogs: no atlas in %s/data\n", resources.c_str());
        return 1;
    }
    bench.run();
    bench.runManager();
    return 0;
}
