#pragma once

#include <memory>

class wxFrame;
class wxGLCanvas;
class wxGLContext;

// A shown frame with a small GL canvas and a context made current on it, as
// the main map window has: names are measured and display lists built with
// it current. Its end frees the fonts made with it and destroys the frame.
class BenchGlWindow {
public:
    BenchGlWindow();
    ~BenchGlWindow();
    BenchGlWindow(BenchGlWindow const&) = delete;
    BenchGlWindow& operator=(BenchGlWindow const&) = delete;

    wxGLCanvas* getCanvas() const { return canvas; }  // owned by the frame
    wxGLContext& getContext() const { return *context; }

private:
    wxFrame* frame = nullptr;  // destroyed through the toolkit
    wxGLCanvas* canvas = nullptr;
    std::unique_ptr<wxGLContext> context;
};
