/*
 * Opens a 320 x 240 frame holding a 300 x 200 GL canvas, waits for the canvas to be on screen,
 * then makes a new context current on it.
 */
#include "support/BenchGlWindow.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/utils.h>

#include "render/GlFontsManager.h"
#include "render/GlUtils.h"

BenchGlWindow::BenchGlWindow() {
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(320, 240));
    canvas = new wxGLCanvas(frame, wxID_ANY, glCanvasAttributes(), wxDefaultPosition, wxSize(300, 200));
    frame->Show();
    // Waits up to 200 rounds of 5 ms, a second or more in all, for the canvas to be mapped; the
    // loop ends either way, so the context is created even when it is not.
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    wxTheApp->Yield(true);
    context.reset(new wxGLContext(canvas));
    context->SetCurrent(*canvas);
}

BenchGlWindow::~BenchGlWindow() {
    // The context is made current again so the fonts' GL objects are freed in the context that
    // made them, before the frame and its canvas go.
    context->SetCurrent(*canvas);
    GlFontsManager::destroy();
    frame->Destroy();
    wxTheApp->Yield(true);
}
