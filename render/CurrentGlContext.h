#pragma once

// The OpenGL context current on this thread (through GLX or EGL), remembered
// so that it can be made current again after drawing with another one.
class CurrentGlContext {
public:
    // Captures what is current now.
    CurrentGlContext();

    // Releases whatever context is current now, whichever interface made it so.
    static void release();
    // Makes the captured context current again, or none when there was none.
    void restore() const;
    bool hadContext() const { return glxContext != nullptr || eglContext != nullptr; }

private:
    void* glxDisplay = nullptr;
    unsigned long glxDraw = 0;
    unsigned long glxRead = 0;
    void* glxContext = nullptr;
    void* eglDisplay = nullptr;
    void* eglDraw = nullptr;
    void* eglRead = nullptr;
    void* eglContext = nullptr;
};
