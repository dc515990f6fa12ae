#pragma once

#include <GL/gl.h>

// A framebuffer object of a given size in the current context: an RGBA colour
// renderbuffer to draw into and read back from.
class GlFramebuffer {
public:
    // Needs a current context; check isComplete before drawing.
    GlFramebuffer(int width, int height);
    ~GlFramebuffer();
    GlFramebuffer(GlFramebuffer const&) = delete;
    GlFramebuffer& operator=(GlFramebuffer const&) = delete;

    // Largest side the current context can render to: the smaller of the
    // renderbuffer and viewport limits.
    static int maximumSide();

    bool isComplete() const { return complete; }
    void bind() const;
    static void unbind();
    // Reads the whole area as 8-bit RGB rows, bottom row first, into width * height * 3 bytes.
    void readRGB(unsigned char* rgb) const;

    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    int width;
    int height;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    bool complete = false;
};
