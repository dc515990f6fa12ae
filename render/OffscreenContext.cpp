#include "render/OffscreenContext.h"

#include <cstdio>

#include <wx/glcanvas.h>
#include <wx/window.h>

#include "render/CanvasOffscreenContext.h"
#include "render/EglOffscreenContext.h"

namespace {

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

OffscreenContext* OffscreenContext::create(wxWindow* window) {
    if (wxGLCanvas* canvas = findCanvas(window)) {
        return new CanvasOffscreenContext(canvas);
    }
    return new EglOffscreenContext();
}

OffscreenContext::~OffscreenContext() = default;

void check_result(int error, char const* call, char const* text) {
    if (error != 0) {
        std::fprintf(stderr, "%s error: %d - %s\n", call, error, text);
    }
}
