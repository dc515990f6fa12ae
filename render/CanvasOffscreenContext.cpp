/*
 * Makes a fresh wxGLContext current on the given canvas. When destroyed, it puts the previously
 * current context back through the remembered previous context.
 */
#include "render/CanvasOffscreenContext.h"

#include <wx/glcanvas.h>

#include "core/Diagnostics.h"

CanvasOffscreenContext::CanvasOffscreenContext(wxGLCanvas* canvas) {
    context = std::make_unique<wxGLContext>(canvas);
    // A context that is not OK is never made current.
    if (!context->IsOK()) {
        logError("Problem getting GLX context!");
        return;
    }
    current = context->SetCurrent(*canvas);
    if (!current) {
        check_result(1, "glXMakeContextCurrent", "the offscreen context could not be made current");
    }
}

CanvasOffscreenContext::~CanvasOffscreenContext() {
    // The previous context is current again before this one goes.
    previous.restore();
}
