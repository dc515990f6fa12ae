/*
 * Connects its own layer renderer, the borrowed colours and a new geometry drawer.
 */
#include "dialogs/OffscreenMapRenderer.h"

#include "render/GLGeometryDrawer.h"

OffscreenMapRenderer::OffscreenMapRenderer(std::map<int, OrvantisRGBColor>& entityColours)
    : data(&layers, &entityColours, new GLGeometryDrawer()) {}
