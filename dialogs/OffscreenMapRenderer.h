#pragma once

#include <map>

#include "core/OrvantisRGBColor.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/GeneralDataRenderer.h"

// The renderer a print or an image export draws with: the drawing files are
// replayed on every draw, since the display lists belong to the main canvas's
// context. Built by each command for its duration.
class OffscreenMapRenderer {
public:
    // entityColours is borrowed and must outlive the renderer.
    explicit OffscreenMapRenderer(std::map<int, OrvantisRGBColor>& entityColours);
    OffscreenMapRenderer(OffscreenMapRenderer const&) = delete;
    OffscreenMapRenderer& operator=(OffscreenMapRenderer const&) = delete;

    GeneralDataRenderer& renderer() { return data; }

private:
    DirectOrvantisLayerRenderer layers;
    GeneralDataRenderer data;  // owns its geometry drawer; declared after the layers it draws with
};
