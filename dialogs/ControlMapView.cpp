/*
 * Runs the editor's overview canvas: it paints the bounds plus margin in the mini-map style with
 * the view rectangle and greyed surroundings, feeds mouse events to a ControlMapController that
 * drags the rectangle through its ControlMapModel, and builds setting controls wired to the editor
 * model and that controller. OnSize keeps the ControlMapModel's canvas size current, so its
 * pixel-to-map conversion matches what OnPaint draws. Mouse capture is held from a press that
 * starts a drag until the release or a capture loss, and repaints follow MapModel notifications
 * filtered by repaintsOn.
 */
#include "dialogs/ControlMapView.h"

#include <GL/gl.h>

#include <wx/dcclient.h>

#include "data/Constants.h"
#include "dialogs/FontSizeModeRadioBox.h"
#include "dialogs/ImportSettingsComboBox.h"
#include "dialogs/LabelsCheckListBox.h"
#include "dialogs/PixelSizeText.h"
#include "dialogs/ZoomLevelSlider.h"
#include "dialogs/ZoomLevelText.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"

namespace {
void quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glVertex2f(x3, y3);
    glEnd();
}
}  // namespace

// The preview canvas uses this test too, so a change here alters the repaints of both canvases.
bool ControlMapView::repaintsOn(ChangedAspect const* aspect) {
    return aspect == &MapModel::MAP_VIEW_SIZE_CHANGED || aspect == &MapModel::MAP_VIEW_POSITION_CHANGED ||
           aspect == &MapModel::MAP_VIEW_ZOOM_CHANGED || aspect == &MapModel::MAP_YEAR_CHANGED ||
           aspect == &MapModel::MAP_STYLE_CHANGED || aspect == &MapModel::MAP_SELECTION_CHANGED;
}

ControlMapView::ControlMapView(wxWindow* parent, wxGLContext* shared, int id, wxPoint const& pos, wxSize const& size,
                               long style, GeneralDataRenderer& renderer, MapModel& mapModel,
                               OverlayViewManager const& viewManager, bool derivedPixelSize)
    : wxGLCanvas(parent, id, glCanvasAttributes(), pos, size, style | wxFULL_REPAINT_ON_RESIZE, "ControlMapView"),
      context(new wxGLContext(this, shared)),
      renderer(renderer),
      mapModel(mapModel),
      viewManager(viewManager),
      controlMapModel(mapModel, size.GetWidth(), size.GetHeight()),
      controller(controlMapModel, derivedPixelSize),
      derivedPixelSize(derivedPixelSize) {
    if (!context->IsOK()) {
        context.reset();
    }
    // In the creation window edge drags keep units per pixel and resize the image; the
    // notification reaches only observers already attached to controlMapModel.
    if (derivedPixelSize) {
        controlMapModel.fixed = false;
        controlMapModel.notify(&ControlMapModel::CONTROL_MAP_FIXED_PARAM_CHANGED);
    }
    observe(mapModel);
    Bind(wxEVT_SIZE, &ControlMapView::OnSize, this);
    Bind(wxEVT_PAINT, &ControlMapView::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &ControlMapView::OnEraseBackground, this);
    Bind(wxEVT_LEFT_DOWN, &ControlMapView::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &ControlMapView::OnRightDown, this);
    Bind(wxEVT_MOTION, &ControlMapView::OnMouseMotion, this);
    Bind(wxEVT_LEFT_UP, &ControlMapView::OnMouseUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ControlMapView::OnMouseCaptureLost, this);
}

ControlMapView::~ControlMapView() {
    // A capture still held at destruction is released so the pointer is not left grabbed by a
    // destroyed window.
    if (HasCapture()) {
        ReleaseMouse();
    }
}

bool ControlMapView::makeCurrent() {
    return context && IsShownOnScreen() && context->SetCurrent(*this);
}

void ControlMapView::update(Observable*, ChangedAspect const* aspect) {
    if (repaintsOn(aspect)) {
        Refresh(false);
    }
}

void ControlMapView::OnSize(wxSizeEvent& event) {
    event.Skip();
    wxSize client = GetClientSize();
    // Keeps the pixel-to-map scale used by hit and the drags equal to the area OnPaint stretches
    // the map over.
    controlMapModel.setSize(client.x, client.y);
}

void ControlMapView::OnEraseBackground(wxEraseEvent&) {}

void ControlMapView::OnRightDown(wxMouseEvent&) {}

void ControlMapView::OnLeftDown(wxMouseEvent& event) {
    // Recorded so a capture loss can end the drag at a known point.
    lastPointer = PixelVector(event.GetX(), event.GetY());
    controller.mouseLeftDown(event.GetX(), event.GetY(), event.ControlDown());
    // Held until the release, wherever it happens.
    if (controller.isDragging() && !HasCapture()) {
        CaptureMouse();
    }
}

void ControlMapView::OnMouseMotion(wxMouseEvent& event) {
    lastPointer = PixelVector(event.GetX(), event.GetY());
    wxCursor* cursor = controller.mouseMove(event.GetX(), event.GetY(), event.ControlDown());
    // A null cursor falls back to the canvas's ordinary one.
    SetCursor(cursor ? *cursor : wxNullCursor);
}

void ControlMapView::endDrag(int x, int y) {
    // The flags are not read by mouseUp; with no drag in progress only the capture release can
    // happen.
    controller.mouseUp(x, y, false);
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void ControlMapView::OnMouseUp(wxMouseEvent& event) {
    endDrag(event.GetX(), event.GetY());
}

void ControlMapView::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    // Another window took the pointer: the drag ends where it was last seen.
    controller.mouseUp(lastPointer.x, lastPointer.y, false);
}

// One paint: the mini-map layers over the bounds and the margin, the view
// rectangle's outline, then translucent grey over the bounds outside it.
void ControlMapView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxSize client = GetClientSize();
    if (client.x < 1 || client.y < 1 || !makeCurrent()) {
        return;
    }
    setGlContextId(MAIN_GL_CONTEXT_ID);
    glViewport(0, 0, client.x, client.y);
    RenderingContext const& ctx = mapModel.ctx;
    UnitRectangle const& b = ctx.bounds;
    double e = controlMapModel.margin();
    double right = b.x + b.width, top = b.y + b.height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The projection spans the bounds plus margin e on every side, the mapping mapPoint inverts,
    // so clicks land on the drawn rectangle; bounds 1000 units wide give e = 50 and x from b.x -
    // 50 to b.x + 1050.
    glOrtho(b.x - e, right + e, b.y - e, top + e, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    renderer.renderMiniMapData(mapModel.physical, mapModel.political, mapModel, mapModel.year, true);
    glColor3f(0.0f, 0.0f, 0.0f);
    glLineWidth(1.0f);
    UnitRectangle(ctx.x, ctx.y, ctx.width, ctx.height).glDraw(false);

    // Saves the enable bits so the blending turned on for the grey does not stay on for later
    // drawing through the shared renderer.
    glPushAttrib(GL_ENABLE_BIT);
    glEnableAlpha();
    RGBAColor const& grey = TRANSPARENT_LIGHT_GREY_COLOR;
    glColor4f(grey.red, grey.green, grey.blue, grey.alpha);
    float bx = float(b.x), by = float(b.y), br = float(right), bt = float(top);
    float left = float(ctx.x), vr = float(ctx.x + ctx.width), lower = float(ctx.y), upper = float(ctx.y + ctx.height);
    // The left and right bands take the full bounds height while the lower and upper ones span
    // only the rectangle's width, so no area is greyed twice and the translucent grey stays even;
    // each band is drawn only when the rectangle leaves a gap on that side.
    if (ctx.x > b.x) quad(bx, by, left, by, left, bt, bx, bt);
    if (right > ctx.x + ctx.width) quad(br, by, vr, by, vr, bt, br, bt);
    if (ctx.y > b.y) quad(left, by, vr, by, vr, lower, left, lower);
    if (top > ctx.y + ctx.height) quad(left, bt, vr, bt, vr, upper, left, upper);
    glPopAttrib();
    glPopMatrix();
    glFlush();
    SwapBuffers();
}

LabelsCheckListBox* ControlMapView::newLabelsList(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size,
                                                  long style) {
    return new LabelsCheckListBox(parent, id, pos, size, style, mapModel);
}

ZoomLevelSlider* ControlMapView::newZoomLevelSlider(wxWindow* parent, int id, wxPoint const& pos,
                                                    wxSize const& size, long style) {
    return new ZoomLevelSlider(parent, id, pos, size, style, mapModel, controller);
}

ZoomLevelText* ControlMapView::newZoomLevelText(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size,
                                                long style, ZoomUnit unit) {
    return new ZoomLevelText(parent, id, pos, size, style, mapModel, controller, unit);
}

PixelSizeText* ControlMapView::newPixelSizeText(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size,
                                                long style, bool isWidth) {
    PixelSizeText* field = new PixelSizeText(parent, id, pos, size, style, mapModel, controller, isWidth);
    if (derivedPixelSize) {
        // Shown, never typed: the image size follows from the area and the zoom.
        field->SetEditable(false);
        // Matching the window's background makes the read-only field look like a label.
        field->SetBackgroundColour(GetBackgroundColour());
    }
    return field;
}

FontSizeModeRadioBox* ControlMapView::newFontSizeModeRadioBox(wxWindow* parent, int id, wxPoint const& pos,
                                                              wxSize const& size, long style) {
    return new FontSizeModeRadioBox(parent, id, wxGetTranslation("Font size"), pos, size, style, mapModel);
}

void ControlMapView::linkImportSettingsComboBox(ImportSettingsComboBox* box, MapModel const& mainModel) {
    // A null box is ignored; otherwise the box gets the editor model, the overlay manager and the
    // main model.
    if (box) {
        box->linkMapModels(mapModel, viewManager, mainModel);
    }
}
