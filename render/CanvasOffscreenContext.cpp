#include "render/CanvasOffscreenContext.h"

#include <cstdio>

#include <wx/glcanvas.h>

CanvasOffscreenContext::CanvasOffscreenContext(wxGLCanvas* canvas) {
    context = new wxGLContext(canvas);
    if (!context->IsOK()) {
        std::fprintf(stderr, "Problem getting GLX context!\n");
        return;
    }
    current = context->SetCurrent(*canvas);
    if (!current) {
        check_result(1, "glXMakeContextCurrent", "the offscreen context could not be made current");
    }
}

CanvasOffscreenContext::~CanvasOffscreenContext() {
    previous.restore();
    delete context;
}
