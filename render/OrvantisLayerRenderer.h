#pragma once

#include "core/OrvantisLayer.h"

class MapModel;

// Gets one precomputed layer of one century onto OpenGL, as a fill or as a
// stroke in the line style of a layer. Year -1 stands for the layers whose
// data is the same in every century.
class OrvantisLayerRenderer {
public:
    virtual ~OrvantisLayerRenderer() {}

    virtual void renderFillLayer(OrvantisLayer layer, int year) = 0;
    virtual void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, bool scaleByZoom) = 0;
    virtual void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, OrvantisLayer styleLayer,
                                   bool scaleByZoom) = 0;
};

// Sets the stipple, width and border colour of styleLayer; returns whether a
// stipple was enabled (to be disabled after the layer).
bool setStrokeLayerStyle(MapModel const& model, OrvantisLayer styleLayer, bool scaleByZoom);
void clearStrokeLayerStyle(bool stippled);
