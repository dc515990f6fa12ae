#pragma once

#include <memory>

#include "render/OffscreenContext.h"

class wxGLCanvas;
class wxGLContext;

// A new context made current on an existing canvas.
class CanvasOffscreenContext : public OffscreenContext {
public:
    explicit CanvasOffscreenContext(wxGLCanvas* canvas);
    ~CanvasOffscreenContext() override;

private:
    std::unique_ptr<wxGLContext> context;
};
