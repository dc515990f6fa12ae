/*
 * Creates an OpenGL context on Mesa's surfaceless EGL display and makes it current without a
 * surface. Any failure is logged and leaves the context not current. The destructor reinstates the
 * previous context before destroying this one.
 */
#include "render/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "core/Diagnostics.h"

namespace {

char const* eglErrorText(EGLint error) {
    switch (error) {
    case EGL_NOT_INITIALIZED:
        return "EGL is not initialized";
    case EGL_BAD_ACCESS:
        return "bad access";
    case EGL_BAD_ALLOC:
        return "bad alloc";
    case EGL_BAD_ATTRIBUTE:
        return "bad attribute";
    case EGL_BAD_CONFIG:
        return "bad config";
    case EGL_BAD_CONTEXT:
        return "bad context";
    case EGL_BAD_DISPLAY:
        return "bad display";
    case EGL_BAD_MATCH:
        return "bad match";
    case EGL_BAD_PARAMETER:
        return "bad parameter";
    case EGL_SUCCESS:
        // Reached when eglChooseConfig succeeds but finds no configuration, so that no error is
        // set.
        return "no matching configuration";
    default:
        return "unknown error";
    }
}

void reportEgl(char const* call) {
    EGLint error = eglGetError();
    // EGL_SUCCESS is passed on as 1, so a report made without an EGL error still carries a nonzero
    // code.
    check_result(error == EGL_SUCCESS ? 1 : int(error), call, eglErrorText(error));
}

}  // namespace

EglOffscreenContext::EglOffscreenContext() {
    EGLDisplay dpy = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) {
        logError("Problem getting EGL context!");
        return;
    }
    display = dpy;
    // A surfaceless display offers its configurations for pbuffers only.
    EGLint const attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Binding the OpenGL API makes the later eglCreateContext create a desktop OpenGL context
    // rather than an OpenGL ES one.
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(dpy, attributes, &config, 1, &count) || count < 1) {
        reportEgl("eglChooseConfig");
        return;
    }
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, nullptr);
    if (ctx == EGL_NO_CONTEXT) {
        reportEgl("eglCreateContext");
        return;
    }
    context = ctx;
    // One interface at a time may own the thread's current context.
    CurrentGlContext::release();
    current = eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx) == EGL_TRUE;
    if (!current) {
        reportEgl("eglMakeCurrent");
    }
}

EglOffscreenContext::~EglOffscreenContext() {
    // Restoring first means this context is no longer current when it is destroyed.
    previous.restore();
    if (context) {
        eglDestroyContext(display, context);
    }
}
