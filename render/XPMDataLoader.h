#pragma once

// Turns compiled-in XPM image data (the subset the tool icons and the century
// maps use) into an RGBA buffer and uploads it as an OpenGL texture. A key
// listed for several colours takes the first; a pixel of no listed key is
// transparent, and so are the missing pixels of a short row. Data it
// cannot take (a header it cannot read, a side of 0, a colour line without
// its "c") gives XPM_INVALID_FORMAT, an image above 2^26 pixels or a failed
// allocation XPM_OUT_OF_MEMORY; the loader then stays empty and reports
// nothing itself: callers print GetErrorString of the code.

#include <cstdint>
#include <memory>

#include <GL/gl.h>

enum XPMErrorCode {
    XPM_LOADED = 0,
    XPM_INVALID_FORMAT = 1,
    XPM_OUT_OF_MEMORY = 2,
};

// Texture filtering of an upload: 0 nearest, 1 linear, 2 and 3 mipmapped,
// 4 mipmapped with anisotropy 2.
typedef int XPMFiltering;

class XPMDataLoader {
public:
    XPMDataLoader();
    XPMDataLoader(char const** xpm, XPMErrorCode* result);
    ~XPMDataLoader();
    XPMDataLoader(XPMDataLoader const&) = delete;
    XPMDataLoader& operator=(XPMDataLoader const&) = delete;

    XPMErrorCode LoadData(char const** xpm);
    void Free();
    void SendToOpenGLWithID(GLuint texture, XPMFiltering filtering);
    GLuint SendToOpenGL(XPMFiltering filtering);
    XPMErrorCode LoadOpenGLTexture(char const** xpm, GLuint* texture, XPMFiltering filtering);
    XPMErrorCode LoadOpenGLTextureWithID(char const** xpm, GLuint texture, XPMFiltering filtering);

    static char const* GetErrorString(XPMErrorCode code);

    // Rows bottom-up, four bytes per pixel.
    std::uint8_t const* getPixels() const { return pixels.get(); }
    bool isLoaded() const { return loaded; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    XPMErrorCode parse(char const** xpm);

    std::unique_ptr<std::uint8_t[]> pixels;
    bool loaded;
    int height;
    int width;
};
