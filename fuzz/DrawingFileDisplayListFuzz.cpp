// Drawing files compiled into a display list, as the display-list builders do,
// in a surfaceless EGL context (no X server), then called into a small
// framebuffer: whatever a damaged file holds must never reach the driver in
// a form it cannot take.
//
// Input: see DrawingFileInput; the commands always start the file (the chunk
// boundary is the player target's part).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <GL/gl.h>

#include "fuzz/DrawingFileInput.h"
#include "fuzz/SilentDiagnosticSink.h"
#include "render/EglOffscreenContext.h"
#include "render/GLGeometryDrawer.h"
#include "render/GlDataFile.h"
#include "render/GlFramebuffer.h"

namespace {

// The context and framebuffer live as long as the process (a new context
// costs 50 ms). The driver's display-list compiler reuses its buffers, so a
// driver fault may need the inputs run before the one saved with it.
struct Surface {
    EglOffscreenContext context;
    std::unique_ptr<GlFramebuffer> framebuffer;

    Surface() {
        if (!context.isCurrent()) {
            std::fprintf(stderr, "no surfaceless EGL context: nothing can be fuzzed\n");
            std::abort();
        }
        framebuffer = std::make_unique<GlFramebuffer>(64, 64);
        if (!framebuffer->isComplete()) {
            std::fprintf(stderr, "no framebuffer: nothing can be fuzzed\n");
            std::abort();
        }
        framebuffer->bind();
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-100, 100, -100, 100, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    SilentDiagnosticSink::installForProcess();
    static Surface surface;
    DrawingFileInput file(data, size, DrawingFileInput::Layout::CommandsOnly);

    GLuint list = glGenLists(1);
    GLGeometryDrawer drawer;
    glNewList(list, GL_COMPILE);
    drawGlDataFile(drawer, file.path());
    glEndList();
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(list);
    glFinish();
    glDeleteLists(list, 1);
    return 0;
}
