/*
 * Plays a layer's drawing file for a year straight through the GL drawer on each call. Stroke
 * layers have their line style set before drawing and cleared after it.
 */
#include "render/DirectOrvantisLayerRenderer.h"

#include "render/GlDataFile.h"

void DirectOrvantisLayerRenderer::renderFillLayer(OrvantisLayer layer, int year) {
    drawGlDataFile(drawer, year, layer);
}

void DirectOrvantisLayerRenderer::renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year,
                                                    bool scaleByZoom) {
    // Here the layer supplies its own style; the five-argument form lets one layer be drawn in
    // another layer's style.
    renderStrokeLayer(model, layer, year, layer, scaleByZoom);
}

void DirectOrvantisLayerRenderer::renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year,
                                                    OrvantisLayer styleLayer, bool scaleByZoom) {
    bool stippled = setStrokeLayerStyle(model, styleLayer, scaleByZoom);
    drawGlDataFile(drawer, year, layer);
    clearStrokeLayerStyle(stippled);
}

bool DirectOrvantisLayerRenderer::readGlDataFile(int year, OrvantisLayer layer) {
    return drawGlDataFile(drawer, year, layer);
}
