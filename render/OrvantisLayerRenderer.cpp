/*
 * Sets and clears the OpenGL line style used for a layer's borders, taken from per-layer tables of
 * stipple patterns, widths and colours.
 */
#include "render/OrvantisLayerRenderer.h"

#include <GL/gl.h>

#include "core/OrvantisRGBColor.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"

bool setStrokeLayerStyle(MapModel const& model, OrvantisLayer styleLayer, bool scaleByZoom) {
    unsigned short pattern = LAYER_BORDER_STIPPLE_PATTERN[styleLayer];
    if (pattern != 0) {
        glLineStipple(1, pattern);
        glEnable(GL_LINE_STIPPLE);
    }
    // Without scaling, MAX_POSSIBLE_UPP stands in for the zoom. The factor (1 - zoom) * 2.5 + 0.5
    // gives 1.5 at zoom 0.6, multiplying the layer's table width.
    float zoom = float(scaleByZoom ? model.ctx.getZoomLevel() : RenderingContext::MAX_POSSIBLE_UPP);
    float w = float((1.0 - zoom) * 2.5 + 0.5);
    glLineWidth(w * LAYER_BORDER_LINE_WIDTH[styleLayer]);
    OrvantisRGBColor const* colour = GET_LAYER_BORDER_COLOR(styleLayer);
    // A null colour leaves the current colour in place.
    if (colour) {
        glColor3f(colour->red, colour->green, colour->blue);
    }
    return pattern != 0;
}

void clearStrokeLayerStyle(bool stippled) {
    if (stippled) {
        glDisable(GL_LINE_STIPPLE);
    }
}
