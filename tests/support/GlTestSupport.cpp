/*
 * Keeps one frame, canvas and context for the drawing tests in static members. They are built
 * lazily by the first canvas() call, and only after setDisplayAvailable(true). makeCurrent and
 * mainContext both go through canvas(). shutdown frees the fonts and GL utilities while the
 * context is current, then the context and frame. RgbImage stores three bytes per pixel with the
 * bottom row first; its PNG functions flip rows so files read top-down.
 */
#include "tests/support/GlTestSupport.h"

#include <cmath>
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>

#include "render/GlFontsManager.h"
#include "render/GlUtils.h"

#include <GL/glx.h>

bool GlTestSupport::available = false;
wxFrame* GlTestSupport::frame = nullptr;
wxGLCanvas* GlTestSupport::glCanvas = nullptr;
wxGLContext* GlTestSupport::context = nullptr;

void GlTestSupport::setDisplayAvailable(bool on) {
    available = on;
}

bool GlTestSupport::displayAvailable() {
    return available;
}

wxGLCanvas* GlTestSupport::canvas() {
    // Built once; with no display every call returns null and makeCurrent reports false.
    if (!glCanvas && available) {
        frame = new wxFrame(nullptr, wxID_ANY, "tests", wxDefaultPosition, wxSize(320, 240));
        glCanvas = new wxGLCanvas(frame, wxID_ANY, glCanvasAttributes(), wxDefaultPosition, wxSize(300, 200));
        frame->Show();
        // A loaded machine can take a while to realise the window.
        for (int i = 0; i < 1000 && !glCanvas->IsShownOnScreen(); ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        wxTheApp->Yield(true);
        context = new wxGLContext(glCanvas);
    }
    return glCanvas;
}

bool GlTestSupport::makeCurrent() {
    if (!canvas() || !context) {
        return false;
    }
    // Retries up to 500 times with 10 ms pauses, about 5 s, before giving up.
    for (int i = 0; i < 500; ++i) {
        if (context->SetCurrent(*glCanvas)) {
            return true;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return false;
}

bool GlTestSupport::displayRequired() {
    char const* required = std::getenv("TAMBERIN_REQUIRE_DISPLAY");
    // Set means non-empty with a first character other than '0': "1" or "yes" require a display,
    // "" or "0" do not.
    return required && *required && *required != '0';
}

wxGLContext* GlTestSupport::mainContext() {
    canvas();
    return context;
}

void* GlTestSupport::currentContext() {
    // Asks GLX directly, so it sees contexts made current by any code on this thread.
    return glXGetCurrentContext();
}

void GlTestSupport::shutdown() {
    // The fonts and display lists made for the main context go with it, as at
    // the application's shutdown: nothing else frees the fonts that the first
    // measured name made (their textures belong to this context).
    if (context && glCanvas && context->SetCurrent(*glCanvas)) {
        setGlContextId(MAIN_GL_CONTEXT_ID);
        destroyGlUtils();
        GlFontsManager::destroy();
    }
    delete context;
    context = nullptr;
    if (frame) {
        // Destroy defers deletion to idle time; the Yield lets it run before the toolkit is
        // cleaned up.
        frame->Destroy();
        wxTheApp->Yield(true);
    }
    // Clearing the pointers lets a later canvas() call build a fresh frame.
    frame = nullptr;
    glCanvas = nullptr;
}

unsigned RgbImage::pixel(int x, int y) const {
    // Row-major with three bytes per pixel: for width 300, (x 2, y 1) starts at (300 + 2) × 3 =
    // 906.
    std::size_t at = (std::size_t(y) * width + x) * 3;
    return (unsigned(pixels[at]) << 16) | (unsigned(pixels[at + 1]) << 8) | pixels[at + 2];
}

unsigned RgbImage::pixelFromTop(int x, int y) const {
    // Flips the row: with height 200, row 0 from the top is row 199 from the bottom.
    return pixel(x, height - 1 - y);
}

bool RgbImage::savePng(std::string const& path) const {
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned p = pixelFromTop(x, y);
            image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    }
    // The PNG handler is registered on first use only, so repeated saves add no duplicate
    // handlers.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

bool RgbImage::loadPng(std::string const& path, RgbImage* out) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG)) {
        return false;
    }
    *out = RgbImage(image.GetWidth(), image.GetHeight());
    for (int y = 0; y < out->height; ++y) {
        for (int x = 0; x < out->width; ++x) {
            // The PNG's top row is written to the last row, keeping bottom-row-first order, so
            // loadPng reverses savePng.
            std::size_t at = (std::size_t(out->height - 1 - y) * out->width + x) * 3;
            out->pixels[at] = image.GetRed(x, y);
            out->pixels[at + 1] = image.GetGreen(x, y);
            out->pixels[at + 2] = image.GetBlue(x, y);
        }
    }
    return true;
}

unsigned rgb(float r, float g, float b) {
    // Maps 0..1 to 0..255 with rounding: rgb(1, 0.5, 0) gives 255, 128, 0, that is 0xFF8000.
    auto c = [](float v) { return unsigned(std::lround(v * 255.0f)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

int colourDistance(unsigned a, unsigned b) {
    int d = 0;
    // Takes the largest component gap: 0x102030 against 0x10FF30 differs only in green, 0xFF −
    // 0x20 = 223.
    for (int shift : {0, 8, 16}) {
        int da = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        d = std::max(d, std::abs(da));
    }
    return d;
}
