/*
 * Builds and tears down the shared GL scene for the editor canvas tests. The scene is a shown
 * frame holding the main map view, then an overview and a preview canvas that borrow the main
 * view's GL context and data renderer. SetUp runs in a fixed order: the main view must be shown
 * and GL-initialised before the editor model is made from the main model and the two canvases are
 * created with its context. capture repaints a canvas and reads its back buffer. setEditorView
 * moves the editor model's view and notifies. TearDown stops the label thread and frees GL
 * resources while the main context can be made current, then destroys the frame.
 */
#include "tests/support/EventPump.h"
#include "tests/dialogs/EditorCanvasFixture.h"

#include <GL/gl.h>

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "render/GlFontsManager.h"
#include "render/GlUtils.h"

void EditorCanvasTest::SetUp() {
    if (!GlTestSupport::displayAvailable()) {
        if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the editor";
        GTEST_SKIP() << "no display for the editor";
    }
    REQUIRE_OPENED_ATLAS(*atlas);
    // The main model is built from the atlas model, so a test can change its year and view without
    // touching the atlas's own model.
    mainModel.reset(new MapModel(*atlas->model));
    mainModel->year = 1300;
    frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(60, 560), wxDefaultSize);
    mainView = new MainMapView(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), 0, *mainModel, sites,
                               atlas->colours);
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 0 keeps the main view at its requested 300 x 200, so SetSizerAndFit sizes the
    // frame around it.
    sizer->Add(mainView, 0);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    // Waits up to 10 seconds while pumping events. The canvases below take the main view's context
    // and renderer, so they are only made once it has painted.
    ASSERT_TRUE(pumpUntil([this] { return mainView->IsShownOnScreen() && mainView->glInitialised; }, 10000))
        << "the main map was never painted";
    // The editor copy is made from the main map once it has its size, as the
    // application makes it.
    editorModel.reset(new MapModel(*mainModel));
    wxSize side(SIDE_W, SIDE_H);
    overview = new ControlMapView(frame, mainView->getContext(), wxID_ANY, wxDefaultPosition, side, wxBORDER_NONE,
                                  mainView->dataRenderer, *editorModel, mainView->mainMapModel.viewManager, true);
    preview = new ControlMapPreview(frame, mainView->getContext(), wxID_ANY, wxDefaultPosition, side, wxBORDER_NONE,
                                    mainView->dataRenderer, *editorModel);
    // Min and max both pinned to 160 x 130 stop the sizer from resizing the canvases, so captures
    // come out SIDE_W by SIDE_H. wxALL with 2 puts a 2-pixel border round each canvas.
    for (wxWindow* canvas : {static_cast<wxWindow*>(overview), static_cast<wxWindow*>(preview)}) {
        canvas->SetMinSize(side);
        canvas->SetMaxSize(side);
        sizer->Add(canvas, 0, wxALL, 2);
    }
    // The sizer was already fitted for the main view alone, so Fit and Layout run again to grow
    // the frame around the added canvases.
    frame->Fit();
    frame->Layout();
    ASSERT_TRUE(pumpUntil([this] { return overview->IsShownOnScreen() && preview->glInitialised; }, 10000))
        << "the editor canvases were never painted";
}

void EditorCanvasTest::TearDown() {
    if (mainView) {
        // The labelization thread is stopped before any GL or window teardown.
        mainView->mainMapModel.viewManager.stopLabelizationThread();
        mainView->finishRendering();
        // GL utilities and fonts are freed only when the main context can be made current on the
        // main view; otherwise they are left alone.
        if (mainView->getContext()->SetCurrent(*mainView)) {
            destroyGlUtils();
            GlFontsManager::destroy();
        }
    }
    if (frame) {
        frame->Destroy();
        // The short pump lets the delayed destruction of the frame run before the next test
        // starts.
        pump(20);
    }
}

void EditorCanvasTest::pump(int milliseconds) {
    pumpEvents(milliseconds);
}

bool EditorCanvasTest::pumpUntil(std::function<bool()> const& done, int timeoutMilliseconds) {
    return pumpEventsUntil(done, timeoutMilliseconds);
}

RgbImage EditorCanvasTest::capture(wxGLCanvas* canvas, wxGLContext* context) {
    // Refresh without erasing, then Update to paint now; the 30 ms pump runs any events the paint
    // leaves pending.
    canvas->Refresh(false);
    canvas->Update();
    pump(30);
    wxSize client = canvas->GetClientSize();
    RgbImage image(client.x, client.y);
    // Without a current context the image keeps the canvas's size but no pixels are read, and the
    // test is marked failed.
    if (!context || !context->SetCurrent(*canvas)) {
        ADD_FAILURE() << "no current context for the capture";
        return image;
    }
    // Pack alignment 1 lays the RGB rows end to end with no padding. Rows arrive bottom first, as
    // glReadPixels returns them.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, client.x, client.y, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

void EditorCanvasTest::setEditorView(double x, double y, double width, double height) {
    RenderingContext& ctx = editorModel->ctx;
    ctx.x = x;
    ctx.y = y;
    ctx.width = width;
    ctx.height = height;
    // All four fields are set before the single position notice, so listeners never see a
    // half-updated rectangle.
    editorModel->notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
}
