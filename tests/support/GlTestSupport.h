#pragma once

#include <string>
#include <vector>

class wxGLCanvas;
class wxGLContext;
class wxFrame;

// A shown frame with one OpenGL canvas and its main context, for the tests
// that draw. Tests call skipWithoutDisplay() first.
class GlTestSupport {
public:
    static void setDisplayAvailable(bool available);
    static bool displayAvailable();
    // Set in CI: a test that cannot draw fails instead of being skipped.
    static bool displayRequired();
    static wxGLCanvas* canvas();
    // Makes the main context current on the canvas; false when it cannot.
    static bool makeCurrent();
    static wxGLContext* mainContext();
    // The platform context current on this thread, null when none.
    static void* currentContext();
    // Frees the main context's fonts and display lists, then the context and
    // the frame.
    static void shutdown();

private:
    static bool available;
    static wxFrame* frame;
    static wxGLCanvas* glCanvas;
    static wxGLContext* context;
};

// RGB pixels read back from OpenGL, bottom row first.
class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height * 3) {}

    // The pixel at (x, y), y counted from the top, as 0xRRGGBB.
    unsigned pixelFromTop(int x, int y) const;
    unsigned pixel(int x, int yFromBottom) const;
    bool savePng(std::string const& path) const;
    static bool loadPng(std::string const& path, RgbImage* image);

    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

unsigned rgb(float r, float g, float b);
// Largest difference of any component between two packed colours.
int colourDistance(unsigned a, unsigned b);

#define SKIP_WITHOUT_DISPLAY()                                                         \
    do {                                                                               \
        if (!GlTestSupport::displayAvailable() || !GlTestSupport::makeCurrent()) {     \
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for OpenGL"; \
            GTEST_SKIP() << "no display for OpenGL";                                   \
        }                                                                              \
    } while (0)
