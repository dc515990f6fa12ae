/*
 * Chooses how an offscreen OpenGL context is made for a window: on the first OpenGL canvas found
 * by searching the window tree, or on EGL when there is none. It also logs failing platform calls.
 */
#include "render/OffscreenContext.h"

#include <wx/glcanvas.h>
#include <wx/window.h>

#include "core/Diagnostics.h"
#include "render/CanvasOffscreenContext.h"
#include "render/EglOffscreenContext.h"

namespace {

// Depth-first and pre-order: the window itself is tested before its children, and the children in
// GetChildren order, so the first canvas met wins.
wxGLCanvas* findCanvas(wxWindow* window) {
    if (!window) {
        return nullptr;
    }
    if (wxGLCanvas* canvas = dynamic_cast<wxGLCanvas*>(window)) {
        return canvas;
    }
    for (wxWindow* child : window->GetChildren()) {
        if (wxGLCanvas* canvas = findCanvas(child)) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(wxWindow* window) {
    if (wxGLCanvas* canvas = findCanvas(window)) {
        return std::make_unique<CanvasOffscreenContext>(canvas);
    }
    return std::make_unique<EglOffscreenContext>();
}

OffscreenContext::~OffscreenContext() = default;

// Zero means success and logs nothing; any other value is logged with the call's name and text.
void check_result(int error, char const* call, char const* text) {
    if (error != 0) {
        DiagnosticLine(DiagnosticLevel::Error) << call << " error: " << error << " - " << text;
    }
}
