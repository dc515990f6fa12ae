/*
 * Hosts the main map's OpenGL canvas. It owns the renderers, the main map model, the four GL tools
 * and the MainMapController, and binds the window's events to controller calls. After each mouse
 * event, syncMouseCapture makes the window's mouse capture follow the controller's, and losing the
 * capture or the focus ends an open capture. Model notifications arrive in update, which decides
 * for each aspect whether to reset the viewport, the scale, the labelized view and the quick
 * selection, and whether to repaint. OnPaint draws under paintMutex, sets up GL on its first run
 * and draws nothing once finishRendering has run.
 */
#include "app/MainMapView.h"

#include <cmath>

#include <GL/gl.h>
#include <wx/dcclient.h>
#include <wx/utils.h>

#include "app/NamesPopupMenu.h"
#include "mainmodel/ZoomRectangle.h"
#include "render/GLGeometryDrawer.h"
#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/Overlays.h"
#include "views/CustomSites.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"

namespace {
// Rotation handed to the tools per wheel notch: the mouse tool zooms by
// 0.005 per unit, so a notch is one step (0.05) of the zoom slider.
const int ROTATION_PER_NOTCH = 10;
const int QUICK_SELECTION_OFFSET = 18;  // pixels between the pointer and the name box
// This is the scale bar's length in pixels, over which the average scale at the view centre is
// computed.
const int SCALE_BAR_PIXELS = 150;
}  // namespace

// The GL context is created here but made current only through makeCurrent.
// wxFULL_REPAINT_ON_RESIZE makes the canvas repaint in full on resize.
MainMapView::MainMapView(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                         MapModel& mapModel, CustomSites& sites, std::map<int, OrvantisRGBColor>& entityColours)
    : wxGLCanvas(parent, id, glCanvasAttributes(), pos, size, style | wxFULL_REPAINT_ON_RESIZE, "MainMapView"),
      context(new wxGLContext(this)),
      layerRenderer(),
      dataRenderer(&layerRenderer, &entityColours, new GLGeometryDrawer()),
      mainMapModel(mapModel, sites),
      moveTool(mapModel, PixelVector(60, 10), PixelVector(100, 100)),
      miniMapTool(mapModel, PixelVector(0, 15), PixelVector(100, 80), dataRenderer, 2),
      zoomTool(mapModel, PixelVector(10, 10), PixelVector(30, 100)),
      mouseTool(*this, mainMapModel, 20, 20, 30, 7),
      controller(mainMapModel, *this),
      glInitialised(false),
      currentScale(-1.0),
      renderingFinished(false),
      currentLabelizedView(nullptr) {
    mouseTool.setDialogs(&toolDialogs);
    // mouseTool's map-area side is registered first, so it is the last controller asked: after the
    // move, minimap and zoom tools' controllers and the palette.
    controller.registerController(&mouseTool);
    observe(mainMapModel);
    // The client size may be zero before layout; in that case the map size waits for the first
    // OnSize.
    wxSize client = GetClientSize();
    if (client.x > 0 && client.y > 0) {
        controller.sizeChanged(client.x, client.y);
    }
    // Tools are drawn in registration order, so the palette is drawn last, on top.
    registerGlTool(&moveTool);
    registerGlTool(&miniMapTool);
    registerGlTool(&zoomTool);
    registerGlTool(&mouseTool);
    mainMapModel.viewManager.setNotifiedWindow(this);

    Bind(wxEVT_SIZE, &MainMapView::OnSize, this);
    Bind(wxEVT_PAINT, &MainMapView::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &MainMapView::OnEraseBackground, this);
    Bind(wxEVT_LEFT_DOWN, &MainMapView::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &MainMapView::OnLeftDClick, this);
    Bind(wxEVT_RIGHT_DOWN, &MainMapView::OnRightDown, this);
    Bind(wxEVT_MOTION, &MainMapView::OnMouseMotion, this);
    Bind(wxEVT_LEFT_UP, &MainMapView::OnMouseUp, this);
    Bind(wxEVT_RIGHT_UP, &MainMapView::OnMouseUp, this);
    Bind(wxEVT_MOUSEWHEEL, &MainMapView::OnMouseWheel, this);
    Bind(wxEVT_KEY_DOWN, &MainMapView::OnKeyDown, this);
    // The names popup's items only record the choice in mouseTool.nameMenuChoice, which
    // showCustomLabelMenu reads.
    Bind(wxEVT_MENU, &MainMapView::onUpdateOverlay, this, ORVANTIS_UPDATE_OVERLAY_ID);
    Bind(wxEVT_MENU, &MainMapView::onNameMenuModify, this, ORVANTIS_NAME_MENU_MODIFY_ID);
    Bind(wxEVT_MENU, &MainMapView::onNameMenuDelete, this, ORVANTIS_NAME_MENU_DELETE_ID);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &MainMapView::OnMouseCaptureLost, this);
    Bind(wxEVT_KILL_FOCUS, &MainMapView::OnKillFocus, this);
    Bind(wxEVT_SHOW, &MainMapView::OnShow, this);
}

MainMapView::~MainMapView() {
    mouseTool.quickSelectionTimer.Stop();
    if (HasCapture()) {
        ReleaseMouse();
    }
    // The display lists go with the layer renderer: their context must be current.
    makeCurrent();
}

// Returns false when there is no context or the canvas is not on screen; SetCurrent is then not
// tried.
bool MainMapView::makeCurrent() {
    return context && IsShownOnScreen() && context->SetCurrent(*this);
}

void MainMapView::registerGlTool(MapGlTool* tool) {
    tools.push_back(tool);
    controller.registerController(tool->getController());
}

// Runs once, from the first paint that gets a current context; it also starts labelization in the
// overlay view model.
void MainMapView::glInit() {
    glEnablePointLineSmooth();
    glDisableTexture();
    glEnableAlpha();
    glDisableDepthAndLight();
    glFillFrontPolygonMode();
    setGlContextId(MAIN_GL_CONTEXT_ID);
    initGlUtils();
    mainMapModel.overlayViewModel.startLabelization();
    glInitialised = true;
    // The canvas takes the keyboard once it is on screen.
    CallAfter([this] { SetFocus(); });
}

// Takes paintMutex so it cannot fall in the middle of a paint; from then on, OnPaint returns
// before drawing.
void MainMapView::finishRendering() {
    wxMutexLocker lock(paintMutex);
    renderingFinished = true;
}

void MainMapView::recomputeCurrentScale() {
    currentScale = computeAverageScaleAtViewCenter(mainMapModel.mapModel.ctx, SCALE_BAR_PIXELS);
}

// The best view is looked up outside the critical section; only the pointer swap is guarded,
// matching the read in OnPaint.
void MainMapView::updateCurrentLabelizedView() {
    LabelizedView const* best = mainMapModel.viewManager.getBestLabelizedView(&mainMapModel.overlayViewModel);
    wxCriticalSectionLocker lock(labelizedViewSection);
    currentLabelizedView = best;
}

void MainMapView::forgetQuickSelection() {
    mainMapModel.quickSelectionLabel = NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
    mainMapModel.quickSelectionTerritory = nullptr;
}

// Repaints only when a tool tip was shown, and notifies only when a territory or label was
// selected. Moves with nothing shown therefore trigger neither.
void MainMapView::noQuickSelection() {
    if (!toolTipText.empty()) {
        toolTipText.clear();
        Refresh(false);
    }
    if (mainMapModel.quickSelectionTerritory || mainMapModel.quickSelectionLabel.first) {
        forgetQuickSelection();
        mainMapModel.notify(&MainMapModel::MAIN_MAP_QUICK_SELECTION_CHANGED);
    }
}

// A tool tip from the controllers comes first; the map's own quick selection is asked only where
// no tool offers one.
void MainMapView::quickSelectionAt(int x, int y) {
    toolTipText = controller.getToolsToolTipText(x, y);
    if (!toolTipText.empty()) {
        Refresh(false);
    } else {
        mainMapModel.quickSelectionAt(x, y);
    }
}

// The flags nest: a size change also counts as a scale change, any scale change as a labels
// change, and every labels change repaints. MAP_VIEW_SIZE_CHANGED runs all four steps;
// MAIN_MAP_QUICK_SELECTION_CHANGED only repaints. checkTool runs on every notification, so the
// label tool is dropped once no custom view is shown.
void MainMapView::update(Observable*, ChangedAspect const* aspect) {
    mouseTool.checkTool();
    bool viewport = aspect == &MapModel::MAP_VIEW_SIZE_CHANGED;
    bool scale = viewport || aspect == &MapModel::MAP_VIEW_POSITION_CHANGED ||
                 aspect == &MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED ||
                 aspect == &MapModel::MAP_VIEW_ZOOM_CHANGED || aspect == &MapModel::MAP_YEAR_CHANGED;
    bool labels = scale || aspect == &OverlayViewModel::OVERLAY_VIEW_CHANGED ||
                  aspect == &MapModel::MAP_STYLE_CHANGED || aspect == &MainMapModel::MAIN_MAP_ZOOM_RECTANGLE_CHANGED ||
                  aspect == &MapModel::MAP_SELECTION_CHANGED || aspect == &MainMapModel::MAIN_MAP_GL_TOOL_CHANGED ||
                  aspect == &MapModel::MAP_DEPENDENCIES_MODE_CHANGED || aspect == &CustomSites::CUSTOM_SITE_ADDED ||
                  aspect == &CustomSites::CUSTOM_SITE_REMOVED || aspect == &CustomSites::CUSTOM_SITE_CHANGED;
    bool temporary = aspect == &MainMapModel::MAIN_MAP_TEMPORARY_VIEW_POSITION_CHANGED;
    bool repaint = labels || temporary || aspect == &MainMapModel::MAIN_MAP_QUICK_SELECTION_CHANGED;
    // The viewport is set only if the context can be made current; OnPaint sets it again on each
    // paint.
    if (viewport && makeCurrent()) {
        glViewport(0, 0, mainMapModel.mapModel.ctx.deviceWidth, mainMapModel.mapModel.ctx.deviceHeight);
    }
    if (scale || temporary) {
        recomputeCurrentScale();
    }
    if (labels) {
        forgetQuickSelection();
        updateCurrentLabelizedView();
    }
    if (repaint) {
        Refresh(false);
    }
}

// Does the same reset as a labels change in update; Refresh(true) also asks for the background to
// be erased.
void MainMapView::onUpdateOverlay(wxCommandEvent&) {
    forgetQuickSelection();
    updateCurrentLabelizedView();
    Refresh(true);
}

void MainMapView::onNameMenuModify(wxCommandEvent&) {
    mouseTool.nameMenuChoice = 0;
}

void MainMapView::onNameMenuDelete(wxCommandEvent&) {
    mouseTool.nameMenuChoice = 1;
}

// Left empty so the GL paint alone fills the canvas.
void MainMapView::OnEraseBackground(wxEraseEvent&) {}

// Skip lets the default size handling run as well.
void MainMapView::OnSize(wxSizeEvent& event) {
    event.Skip();
    wxSize client = GetClientSize();
    // A window without area yet (before layout, minimised) keeps its map size.
    if (client.x > 0 && client.y > 0) {
        controller.sizeChanged(client.x, client.y);
    }
}

// Makes the window's capture mirror the controller's: captured while a tool holds a gesture and
// released once it lets go, so a drag keeps getting events outside the canvas.
void MainMapView::syncMouseCapture() {
    if (controller.isCaptured() && !HasCapture()) {
        CaptureMouse();
    } else if (!controller.isCaptured() && HasCapture()) {
        ReleaseMouse();
    }
}

void MainMapView::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    // A click gives the canvas the keyboard, so keyDown gets the arrow and layer keys.
    SetFocus();
    controller.mouseLeftDown(event.GetX(), event.GetY(), event.ControlDown());
    syncMouseCapture();
}

void MainMapView::OnLeftDClick(wxMouseEvent& event) {
    event.Skip();
    controller.mouseLeftDClick(event.GetX(), event.GetY(), event.ControlDown());
    syncMouseCapture();
}

void MainMapView::OnRightDown(wxMouseEvent& event) {
    event.Skip();
    controller.mouseRightDown(event.GetX(), event.GetY(), event.ControlDown());
    syncMouseCapture();
}

void MainMapView::OnMouseUp(wxMouseEvent& event) {
    event.Skip();
    controller.mouseUp(event.GetX(), event.GetY(), event.ControlDown());
    syncMouseCapture();
}

void MainMapView::OnMouseMotion(wxMouseEvent& event) {
    event.Skip();
    SetCursor(controller.mouseMove(event.GetX(), event.GetY(), event.ControlDown()));
    syncMouseCapture();
}

void MainMapView::OnMouseWheel(wxMouseEvent& event) {
    event.Skip();
    // A zero delta would divide by zero; horizontal scrolling is ignored.
    int delta = event.GetWheelDelta();
    if (delta == 0 || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        return;
    }
    // Scales the rotation to ROTATION_PER_NOTCH per notch. A rotation of 120 with delta 120 gives
    // 10. A finer wheel reporting 30 gives 2.5, rounded to 3. A rotation of 5 gives about 0.42,
    // rounded to 0 and dropped.
    int rotation = int(std::lround(double(event.GetWheelRotation()) * ROTATION_PER_NOTCH / delta));
    if (rotation == 0) {
        return;
    }
    controller.mouseWheel(event.GetX(), event.GetY(), event.ControlDown(), rotation);
    syncMouseCapture();
}

// Every key goes to the controller, which ignores codes it does not handle.
void MainMapView::OnKeyDown(wxKeyEvent& event) {
    controller.keyDown(event.GetKeyCode());
}

void MainMapView::OnEnterWindow(wxMouseEvent&) {
    SetFocus();
}

// wx has already taken the capture away, so only the controller's capture is ended here.
void MainMapView::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    controller.endCapture();
}

// On focus loss, both the gesture and the window's capture are released.
void MainMapView::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    if (controller.isCaptured()) {
        controller.endCapture();
        syncMouseCapture();
    }
}

// CallAfter takes the focus only once the show has finished.
void MainMapView::OnShow(wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) {
        CallAfter([this] { SetFocus(); });
    }
}

// One paint, in drawing order: in map units the layers, the selection, the
// bookmarks and the labels (measuring the custom view's title and the notice on
// the way, while the fonts' context is current); then in pixels, y up, the
// custom view's frame, the scale bar, the notice, the zoom rectangle, the tools
// (the palette last, on top) and the quick-selection box. The box is drawn only
// while the pointer is inside the canvas, short of its last row and column, so
// a pointer that left the window leaves no box behind.
void MainMapView::OnPaint(wxPaintEvent&) {
    // The paint DC is created before any early return, as wx requires in a paint handler.
    wxPaintDC dc(this);
    if (!context) {
        return;
    }
    // paintMutex also guards renderingFinished against finishRendering.
    wxMutexLocker lock(paintMutex);
    if (renderingFinished || !makeCurrent()) {
        return;
    }
    if (!glInitialised) {
        glInit();
    }
    MapModel& map = mainMapModel.mapModel;
    RenderingContext const& ctx = map.ctx;
    glViewport(0, 0, ctx.deviceWidth, ctx.deviceHeight);
    // A value of -1 means the scale has not been computed yet, which happens on a first paint
    // before any scale notification.
    if (currentScale < 0) {
        recomputeCurrentScale();
    }
    unitProjection(ctx);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    checkGlError("before rendering", 0, int(glGetError()));
    drawMapData(dataRenderer, map);
    checkGlError("after Render data", 0, int(glGetError()));
    glPushAttrib(GL_ENABLE_BIT);
    dataRenderer.renderSelection(map, nullptr);
    checkGlError("after renderSelection", 0, int(glGetError()));
    glPopAttrib();
    std::string const* viewName = mainMapModel.overlayViewModel.currentView;
    drawCustomSites(map, mainMapModel.customSites, viewName);
    checkGlError("after drawCustomSites", 0, int(glGetError()));

    glPushAttrib(GL_ENABLE_BIT);
    {
        // The section is held while the labelized view renders, so updateCurrentLabelizedView
        // cannot swap it in the middle of drawing.
        wxCriticalSectionLocker section(labelizedViewSection);
        if (currentLabelizedView) {
            glPushAttrib(GL_ENABLE_BIT);
            currentLabelizedView->render(map);
            glPopAttrib();
            checkGlError("after drawLabels", 0, int(glGetError()));
        }
    }
    std::pair<double, double> titleSize(0.0, 0.0);
    if (viewName) {
        titleSize = GlFontsManager::getFontManager()->getTextSize(FT_ARIAL_BOLD, 18, viewName->c_str());
    }
    std::pair<double, double> notice = getCopyrightTextSize();
    glPopAttrib();

    pixelProjection(ctx, true);
    if (viewName) {
        UnitRectangle const* area = mainMapModel.viewManager.getCustomViewArea(*viewName);
        if (area) {
            ppDrawCustomViewFrameBackground(ctx, viewName, *area, titleSize);
        }
    }
    ppDrawScaleBar(currentScale);
    ppDrawCopyrightBackground(map, notice);
    glPushAttrib(GL_ENABLE_BIT);
    glEnableTexture();
    ppteDrawCopyrightText(map, notice);
    ppteDrawScaleText(currentScale);
    if (viewName) {
        ppteDrawCustomViewFrameText(ctx, viewName, titleSize);
    }
    glDisableTexture();
    glPopAttrib();

    if (ZoomRectangle const* rectangle = mainMapModel.zoomRectangle.get()) {
        glColor3f(0.0f, 0.0f, 0.0f);
        rectangle->glDraw(false);
    }
    glPushAttrib(GL_ENABLE_BIT);
    for (MapGlTool* tool : tools) {
        tool->glDraw();
    }
    glPopAttrib();

    // The live pointer position decides whether the box is drawn, because a pointer that has left
    // the canvas sends no further moves. The box itself sits QUICK_SELECTION_OFFSET pixels below
    // the last move the controller saw.
    wxPoint mouse = ScreenToClient(wxGetMousePosition());
    if (0 < mouse.x && mouse.x < ctx.deviceWidth - 1 && 0 < mouse.y && mouse.y < ctx.deviceHeight - 1) {
        ppDrawQuickSelection(controller.lastMouseX, controller.lastMouseY + QUICK_SELECTION_OFFSET, map,
                             mainMapModel.quickSelectionLabel.first, mainMapModel.quickSelectionTerritory,
                             toolTipText);
    }
    // The canvas is double-buffered, so the frame appears only at the swap.
    glFlush();
    SwapBuffers();
}
