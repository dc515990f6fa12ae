#pragma once

#include "render/GLGeometryDrawer.h"
#include "render/OrvantisLayerRenderer.h"

// Reads and plays the layer's drawing file on every call and keeps nothing:
// for offscreen images, printing and the generation of drawing files.
class DirectOrvantisLayerRenderer : public OrvantisLayerRenderer {
public:
    void renderFillLayer(OrvantisLayer layer, int year) override;
    void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, bool scaleByZoom) override;
    void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, OrvantisLayer styleLayer,
                           bool scaleByZoom) override;
    bool readGlDataFile(int year, OrvantisLayer layer);

private:
    GLGeometryDrawer drawer;
};
