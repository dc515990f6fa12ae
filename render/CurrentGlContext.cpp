/*
 * Remembers the thread's current GLX and EGL contexts together with their display and drawables.
 * It can release whatever is current and reinstate what was captured.
 */
#include "render/CurrentGlContext.h"

#include <EGL/egl.h>
#include <GL/glx.h>

CurrentGlContext::CurrentGlContext() {
    GLXContext glx = glXGetCurrentContext();
    if (glx) {
        glxContext = glx;
        glxDisplay = glXGetCurrentDisplay();
        glxDraw = glXGetCurrentDrawable();
        glxRead = glXGetCurrentReadDrawable();
    }
    EGLContext egl = eglGetCurrentContext();
    if (egl != EGL_NO_CONTEXT) {
        eglContext = egl;
        eglDisplay = eglGetCurrentDisplay();
        eglDraw = eglGetCurrentSurface(EGL_DRAW);
        eglRead = eglGetCurrentSurface(EGL_READ);
    }
}

void CurrentGlContext::release() {
    // Both interfaces are checked, because either one may own the current context.
    if (glXGetCurrentContext()) {
        glXMakeContextCurrent(glXGetCurrentDisplay(), None, None, nullptr);
    }
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}

void CurrentGlContext::restore() const {
    release();
    // Releasing first ensures that a context made current through the other interface does not
    // stay current. GLX is preferred when both were captured.
    if (glxContext) {
        glXMakeContextCurrent(static_cast<Display*>(glxDisplay), glxDraw, glxRead, static_cast<GLXContext>(glxContext));
    } else if (eglContext) {
        eglMakeCurrent(eglDisplay, eglDraw, eglRead, eglContext);
    }
}
