/*
 * Draws and hit-tests the zoom slider in bottom-up pixels placed from the view's top-right corner,
 * and turns knob drags, bar clicks and button steps into levels applied by changeZoomLevel. The
 * knob's lower edge sits at (1 - 2 c) times level of the bar, c being the half-height factor, so
 * both the drag and the click divide pointer travel by that span.
 */
#include "app/ZoomGlTool.h"

#include <GL/gl.h>

#include "core/Diagnostics.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"

const float ZoomGlTool::BAR_HALF_MARGIN_FACTOR = 0.2f;
const float ZoomGlTool::CURSOR_HALF_HEIGHT_FACTOR = 0.05f;
const float ZoomGlTool::ZOOM_STEP = 0.05f;

namespace {
const float BUTTON_RADIUS = 8.0f;
const float BUTTON_OFFSET = 12.0f;  // from the bar's end to the button's centre
}  // namespace

ZoomGlTool::ZoomGlTool(MapModel& model, PixelVector position, PixelVector size)
    : controller(model, *this), model(model), position(position), size(size) {}

double ZoomGlTool::barHeight() const {
    return size.y - 2 * VERTICAL_MARGIN;
}

double ZoomGlTool::left() const {
    return model.ctx.deviceWidth - (position.x + size.x);
}

double ZoomGlTool::barBottom() const {
    // Bar bottom, with y counted upwards: the bar's top is VERTICAL_MARGIN below the tool's top,
    // which is itself position.y below the view's top.
    return model.ctx.deviceHeight - (position.y + barHeight() + VERTICAL_MARGIN);
}

int ZoomGlTool::hit(int x, int y) const {
    float yy = float(model.ctx.deviceHeight - y);
    float level = float(model.ctx.getZoomLevel());
    float b = float(barHeight());
    float l = float(left());
    float y0 = float(barBottom());
    float w = float(size.x);
    float fx = float(x);
    if (l < fx && fx < l + w && y0 < yy && yy < y0 + b) {
        // Knob bottom; for example, a 160-pixel bar at level 0.5 puts it 72 pixels above y0, with
        // the knob 16 pixels tall.
        float knob = (1 - 2 * CURSOR_HALF_HEIGHT_FACTOR) * level * b + y0;
        if (knob < yy && yy < knob + 2 * CURSOR_HALF_HEIGHT_FACTOR * b) {
            return KNOB;
        }
        if (l + BAR_HALF_MARGIN_FACTOR * w < fx && fx < l + (1 - BAR_HALF_MARGIN_FACTOR) * w) {
            return BAR;
        }
    }
    // The buttons lie outside the bar's rectangle, plus below it and minus above it, each tested
    // as a square around its centre.
    float cx = l + w / 2;
    if (cx - BUTTON_RADIUS < fx && fx < cx + BUTTON_RADIUS) {
        float plus = y0 - BUTTON_OFFSET;
        float minus = y0 + b + BUTTON_OFFSET;
        if (plus - BUTTON_RADIUS < yy && yy < plus + BUTTON_RADIUS) {
            return PLUS;
        }
        if (minus - BUTTON_RADIUS < yy && yy < minus + BUTTON_RADIUS) {
            return MINUS;
        }
    }
    return NOTHING;
}

void ZoomGlTool::glDraw() {
    double b = barHeight();
    double l = left();
    double y0 = barBottom();
    double cx = l + size.x / 2.0;
    double minusY = y0 + b + BUTTON_OFFSET;
    double plusY = y0 - BUTTON_OFFSET;
    double level = model.ctx.getZoomLevel();
    glPushMatrix();
    glColor4f(0.2f, 0.2f, 0.2f, 0.4f);
    drawCircle(UnitVector(cx, minusY), BUTTON_RADIUS);
    drawCircle(UnitVector(cx, plusY), BUTTON_RADIUS);
    glColor4f(0.2f, 0.2f, 0.2f, 1.0f);
    drawSquare(UnitVector(cx - 4, minusY - 2), 8, 4, true);
    drawSquare(UnitVector(cx - 4, plusY - 2), 8, 4, true);
    drawSquare(UnitVector(cx - 2, plusY - 4), 4, 8, true);
    glColor4f(0.2f, 0.2f, 0.2f, 0.4f);
    // From here x is in tool widths and y in bar heights, so the bar and knob are drawn as
    // fractions.
    glTranslated(l, y0, 0.0);
    glScaled(size.x, b, 1.0);
    drawRoundedRectangle(UnitVector(BAR_HALF_MARGIN_FACTOR, 0.0), 1 - 2 * BAR_HALF_MARGIN_FACTOR, 1.0);
    drawRoundedRectangle(UnitVector(0.0, (1 - 2 * CURSOR_HALF_HEIGHT_FACTOR) * level), 1.0,
                         2 * CURSOR_HALF_HEIGHT_FACTOR);
    glPopMatrix();
}

void ZoomGlTool::changeZoomLevel(double level) {
    model.ctx.setZoomLevel(level, model.ctx.getCenter());
    model.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
}

void ZoomGlTool::beginMoveDrag(PixelVector const& p) {
    if (dragAnchor) {
        logError("ERROR: new move drag with unfinished drag in progress");
    }
    RenderingContext const& ctx = model.ctx;
    dragAnchor.reset(new UnitVector(ctx.x + p.x * ctx.upp, ctx.y + ctx.height - p.y * ctx.upp));
}

void ZoomGlTool::moveDrag(PixelVector const& p) {
    if (!dragAnchor) {
        logError("ERROR: move drag with no drag in progress");
        return;
    }
    RenderingContext const& ctx = model.ctx;
    double pointer = ctx.y + ctx.height - p.y * ctx.upp;
    // Pointer travel in map units divided by upp gives pixels, then by the knob's travel; for
    // example, moving up 14.4 pixels on a 160-pixel bar adds 14.4 / 144 = 0.1.
    double level = ctx.getZoomLevel() +
                   (pointer - dragAnchor->y) / (barHeight() * ctx.upp * (1 - 2 * CURSOR_HALF_HEIGHT_FACTOR));
    // The anchor is refreshed after the change, since the new zoom alters upp and the next step
    // must be measured at that scale.
    changeZoomLevel(level);
    *dragAnchor = UnitVector(ctx.x + p.x * ctx.upp, ctx.y + ctx.height - p.y * ctx.upp);
}

void ZoomGlTool::endMoveDrag(PixelVector const* p) {
    if (!dragAnchor) {
        logError("ERROR: end move drag with no drag in progress");
        return;
    }
    if (p) {
        moveDrag(*p);
    }
    dragAnchor.reset();
}

void ZoomGlTool::setZoomCursor(PixelVector const& p) {
    RenderingContext const& ctx = model.ctx;
    double upp = ctx.upp;
    double level = ctx.getZoomLevel();
    double top = ctx.y + ctx.height;
    double bar = barHeight() * upp;
    double bottom = top - (position.y + VERTICAL_MARGIN) * upp - bar;
    // At level 0.5 on a 160-pixel bar the knob centre is 80 pixels up; a click 116 pixels up gives
    // 0.5 + 36 / 144 = 0.75.
    double knobCentre = bottom + (1 - 2 * CURSOR_HALF_HEIGHT_FACTOR) * level * bar + CURSOR_HALF_HEIGHT_FACTOR * bar;
    double pointer = top - p.y * upp;
    changeZoomLevel(level + (pointer - knobCentre) / (bar * (1 - 2 * CURSOR_HALF_HEIGHT_FACTOR)));
}
