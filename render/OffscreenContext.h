#pragma once

#include <memory>

#include "render/CurrentGlContext.h"

class wxWindow;

// An OpenGL context of its own for offscreen drawing, sharing no lists or
// textures with any other. It is current from construction (when isCurrent)
// until destruction, which makes the previous context current again. It draws
// into a framebuffer object, never into a window.
class OffscreenContext {
public:
    // On the first OpenGL canvas found in window (itself or a descendant);
    // without one, on a surfaceless EGL display. Never null; isCurrent tells
    // whether it can be drawn with.
    static std::unique_ptr<OffscreenContext> create(wxWindow* window);

    virtual ~OffscreenContext();
    OffscreenContext(OffscreenContext const&) = delete;
    OffscreenContext& operator=(OffscreenContext const&) = delete;

    bool isCurrent() const { return current; }

protected:
    OffscreenContext() = default;

    CurrentGlContext previous;
    bool current = false;
};

// Reports a failed platform OpenGL call: "<call> error: <number> - <text>".
void check_result(int error, char const* call, char const* text);
