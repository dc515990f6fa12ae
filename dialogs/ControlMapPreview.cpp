/*
 * Draws the editor model's view area on a GL canvas sharing the main view's context, repainting on
 * the editor model aspects that the overview also repaints on. OnPaint makes the context current,
 * applies one-time GL state, sets the viewport and calls Render. Render fits the area into the
 * canvas through projection, draws the layers and the area's outline, then paints white over the
 * bounds outside the area.
 */
#include "dialogs/ControlMapPreview.h"

#include <GL/gl.h>

#include <wx/dcclient.h>

#include "core/UnitRectangle.h"
#include "dialogs/ControlMapView.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"


ControlMapPreview::ControlMapPreview(wxWindow* parent, wxGLContext* shared, int id, wxPoint const& pos,
                                     wxSize const& size, long style, GeneralDataRenderer& renderer,
                                     MapModel& mapModel)
    : wxGLCanvas(parent, id, glCanvasAttributes(), pos, size, style | wxFULL_REPAINT_ON_RESIZE, "ControlMapPreview"),
      context(new wxGLContext(this, shared)),
      renderer(renderer),
      mapModel(mapModel),
      glInitialised(false) {
    // A context that failed to initialise is dropped, so makeCurrent returns false and every paint
    // is skipped.
    if (!context->IsOK()) {
        context.reset();
    }
    observe(mapModel);
    Bind(wxEVT_SIZE, &ControlMapPreview::OnSize, this);
    Bind(wxEVT_PAINT, &ControlMapPreview::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &ControlMapPreview::OnEraseBackground, this);
}

ControlMapPreview::~ControlMapPreview() = default;

bool ControlMapPreview::makeCurrent() {
    return context && IsShownOnScreen() && context->SetCurrent(*this);
}

void ControlMapPreview::update(Observable*, ChangedAspect const* aspect) {
    if (ControlMapView::repaintsOn(aspect)) {
        Refresh(false);
    }
}

// Skipped so the default size handling still runs; the viewport follows at the next paint.
void ControlMapPreview::OnSize(wxSizeEvent& event) {
    event.Skip();
}

// Left empty: each paint clears the whole canvas itself.
void ControlMapPreview::OnEraseBackground(wxEraseEvent&) {}

void ControlMapPreview::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxSize client = GetClientSize();
    if (client.x < 1 || client.y < 1 || !makeCurrent()) {
        return;
    }
    setGlContextId(MAIN_GL_CONTEXT_ID);
    // The GL state is set once for this canvas and kept across paints.
    if (!glInitialised) {
        glEnablePointLineSmooth();
        glDisableTexture();
        glEnableAlpha();
        glDisableDepthAndLight();
        glFillFrontPolygonMode();
        glInitialised = true;
    }
    glViewport(0, 0, client.x, client.y);
    Render(false);
    SwapBuffers();
}

// Keeps the aspect ratio: a 100 x 50 area on a 400 x 100 canvas gives wide = 400 * 50 / 100 = 200
// > 100, so the rectangle widens to 200 centred on the area, from x - 50 to x + 150; otherwise the
// height grows the same way.
UnitRectangle ControlMapPreview::projection(double x, double y, double width, double height, int cw, int ch) {
    double wide = double(cw) * height / ch;
    double tall = double(ch) * width / cw;
    if (wide > width) {
        return UnitRectangle(x + 0.5 * width - 0.5 * wide, y, wide, height);
    }
    return UnitRectangle(x, y + 0.5 * height - 0.5 * tall, width, tall);
}

void ControlMapPreview::Render(bool) {
    wxSize client = GetClientSize();
    if (client.x < 1 || client.y < 1) {
        return;
    }
    RenderingContext const& ctx = mapModel.ctx;
    UnitRectangle const& b = ctx.bounds;
    UnitRectangle p = projection(ctx.x, ctx.y, ctx.width, ctx.height, client.x, client.y);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(p.x, p.x + p.width, p.y, p.y + p.height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glPushMatrix();
    renderer.renderData(mapModel.physical, mapModel.political, mapModel, true, false);
    glColor3f(0.0f, 0.0f, 0.0f);
    glLineWidth(1.0f);
    UnitRectangle(ctx.x, ctx.y, ctx.width, ctx.height).glDraw(false);
    glPopMatrix();

    // White over everything outside the area, which the layers drew into the bars.
    glPushMatrix();
    glColor3f(1.0f, 1.0f, 1.0f);
    double right = ctx.x + ctx.width, top = ctx.y + ctx.height;
    // The left and right bands span the full bounds height and the upper and lower ones the full
    // width, so the corners are painted twice, which opaque white hides.
    UnitRectangle(b.x, b.y, ctx.x - b.x, b.height).glDraw(true);
    UnitRectangle(b.x, top, b.width, b.y + b.height - top).glDraw(true);
    UnitRectangle(right, b.y, b.x + b.width - right, b.height).glDraw(true);
    UnitRectangle(b.x, b.y, b.width, ctx.y - b.y).glDraw(true);
    glPopMatrix();
    glFlush();
}
