/*
 * Implements the map window fixture. SetUp opens a frame with a text field above a MainMapView of
 * WIDTH by HEIGHT and waits until it is on screen with GL initialised. It then zooms to 0.5 about
 * the centre of the bounds. TearDown stops labelling, finishes rendering and frees the GL helpers
 * before destroying the frame. The input helpers drive the pointer through the UI simulator in
 * view client coordinates and pump events after each step so handlers run before the test checks.
 * mapPoint turns window pixels into map units, labelsShown tells whether the best labelled view is
 * the one displayed, and screenshot reads back the rendered pixels.
 */
#include "tests/support/EventPump.h"
#include "tests/app/MapWindowFixture.h"

#include <GL/gl.h>

#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

void MapWindowTest::SetUp() {
    if (!GlTestSupport::displayAvailable()) {
        if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the map window";
        GTEST_SKIP() << "no display for the map window";
    }
    REQUIRE_OPENED_ATLAS(*atlas);
    model.reset(new MapModel(*atlas->model));
    model->year = 1300;
    // Away from the corner where the other test programs open their windows,
    // so that none of them can take the simulated clicks.
    frame = new wxFrame(nullptr, wxID_ANY, "map", wxPoint(440, 340), wxDefaultSize);
    // A field before the map, as the side panels of the atlas are: it would
    // take the keyboard if the map did not.
    field = new wxTextCtrl(frame, wxID_ANY);
    view = new MainMapView(frame, wxID_ANY, wxDefaultPosition, wxSize(WIDTH, HEIGHT), 0, *model, sites,
                           atlas->colours);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(field, 0, wxEXPAND);
    sizer->Add(view, 0);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    // Waits up to 10000 ms; past that the fixture fails instead of testing a window that never
    // painted.
    ASSERT_TRUE(pumpUntil([this] { return view->IsShownOnScreen() && view->glInitialised; }, 10000))
        << "the map window was never painted";
    ASSERT_EQ(model->ctx.deviceWidth, WIDTH);
    ASSERT_EQ(model->ctx.deviceHeight, HEIGHT);
    RenderingContext& ctx = model->ctx;
    // The zoom is set on the context directly and then announced with MAP_VIEW_ZOOM_CHANGED so the
    // model's observers see it.
    ctx.setZoomLevel(0.5, UnitVector(ctx.bounds.x + ctx.bounds.width / 2, ctx.bounds.y + ctx.bounds.height / 2));
    model->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    // Parks the pointer outside the view so that no hover is left from earlier input.
    moveAway();
    pump(50);
}

void MapWindowTest::TearDown() {
    if (view) {
        // The order is: labelling stops, rendering finishes, and then the GL helpers go while this
        // view's context is current.
        view->mainMapModel.viewManager.stopLabelizationThread();
        view->finishRendering();
        // As the application's shutdown does: the fonts and lists of the main
        // context go with it, so that a later window does not use them.
        if (view->getContext()->SetCurrent(*view)) {
            // This runs only when the context could be made current; otherwise the helpers are
            // left alone.
            destroyGlUtils();
            GlFontsManager::destroy();
        }
    }
    if (frame) {
        frame->Destroy();
        // Destroy on a top-level frame defers the deletion, and pumping lets it happen before the
        // next test starts.
        pump(20);
    }
}

void MapWindowTest::pump(int milliseconds) {
    pumpEvents(milliseconds);
}

bool MapWindowTest::pumpUntil(std::function<bool()> const& done, int timeoutMilliseconds) {
    return pumpEventsUntil(done, timeoutMilliseconds);
}

void MapWindowTest::moveTo(int x, int y) {
    simulator.MouseMove(view->ClientToScreen(wxPoint(x, y)));
    pump(30);
}

void MapWindowTest::click(int x, int y) {
    moveTo(x, y);
    simulator.MouseClick();
    pump(50);
}

void MapWindowTest::doubleClick(int x, int y) {
    moveTo(x, y);
    simulator.MouseDblClick();
    pump(80);
}

void MapWindowTest::rightClick(int x, int y) {
    moveTo(x, y);
    simulator.MouseClick(wxMOUSE_BTN_RIGHT);
    pump(50);
}

void MapWindowTest::drag(int x0, int y0, int x1, int y1) {
    moveTo(x0, y0);
    simulator.MouseDown();
    pump(30);
    // Passing through the midpoint gives the view at least one motion event with the button down
    // between press and release.
    moveTo((x0 + x1) / 2, (y0 + y1) / 2);
    moveTo(x1, y1);
    simulator.MouseUp();
    pump(50);
}

void MapWindowTest::moveAway() {
    // 100 pixels beyond the bottom-right corner, outside the view.
    simulator.MouseMove(view->ClientToScreen(wxPoint(WIDTH + 100, HEIGHT + 100)));
    pump(30);
}

void MapWindowTest::wheel(int x, int y, int rotation, int delta) {
    // The wheel event goes straight to the view's handler instead of through the simulator, with x
    // and y in client coordinates.
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(view);
    event.m_x = x;
    event.m_y = y;
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = delta;
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    view->GetEventHandler()->ProcessEvent(event);
    pump(30);
}

UnitVector MapWindowTest::mapPoint(double x, double y) const {
    RenderingContext const& ctx = model->ctx;
    // Window y grows downward while map y grows upward. Example: window point (0,0) maps to
    // (ctx.x, ctx.y + ctx.height), the top-left corner.
    return UnitVector(ctx.x + x * ctx.upp, ctx.y + ctx.height - y * ctx.upp);
}

bool MapWindowTest::labelsShown() {
    OverlayViewManager& manager = view->mainMapModel.viewManager;
    OverlayViewModel* overlay = &view->mainMapModel.overlayViewModel;
    // Returns false when the current state has no labelled view, since there is nothing to
    // compare.
    if (!manager.isCurrentViewLabelized(overlay)) {
        return false;
    }
    LabelizedView const* best = manager.getBestLabelizedView(overlay);
    // currentLabelizedView is read while holding the view's labelizedViewSection.
    wxCriticalSectionLocker lock(view->labelizedViewSection);
    return best && view->currentLabelizedView == best;
}

RgbImage MapWindowTest::screenshot() {
    // Forces a paint and lets it finish before the pixels are read.
    view->Refresh(false);
    view->Update();
    pump(50);
    RgbImage image(WIDTH, HEIGHT);
    if (!view->getContext()->SetCurrent(*view)) {
        // On failure a non-fatal failure is recorded and the image comes back unread.
        ADD_FAILURE() << "no current context for the screenshot";
        return image;
    }
    glReadBuffer(GL_BACK);
    // With 1-byte alignment, rows of WIDTH*3 bytes pack with no padding into image.pixels.
    // glReadPixels returns the bottom row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}
