// Creates an off-screen framebuffer with an RGBA8 colour renderbuffer and a 24-bit depth
// renderbuffer, and logs the status when it is incomplete. The constructor and readRGB both save
// and restore the framebuffer binding they change, so neither disturbs the caller's target.
// Drawing into it is switched on and off explicitly with bind and unbind.
#define GL_GLEXT_PROTOTYPES 1
#include "render/GlFramebuffer.h"

#include <algorithm>
#include <sstream>

#include <GL/glext.h>

#include "core/Diagnostics.h"

GlFramebuffer::GlFramebuffer(int w, int h) : width(w), height(h) {
    GLint previous = 0;
    // Saved so that construction leaves the caller's framebuffer bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // The depth attachment gives depth-tested drawing a buffer to test against.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete framebuffer is still kept; callers learn of it through isComplete.
    complete = status == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        std::ostringstream hex;
        hex << std::hex << status;
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: framebuffer of " << width << " x " << height
                                               << " pixels incomplete, status 0x" << hex.str();
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

GlFramebuffer::~GlFramebuffer() {
    // The names belong to the context that created them, which must be current here.
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
}

int GlFramebuffer::maximumSide() {
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // For example, a renderbuffer limit of 16384 with viewport limits of 16384 by 8192 gives 8192.
    return std::min({renderbuffer, viewport[0], viewport[1]});
}

void GlFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlFramebuffer::unbind() {
    // Binds 0, the default framebuffer, and not whatever was bound before bind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFramebuffer::readRGB(unsigned char* rgb) const {
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Alignment 1 keeps rows of width * 3 bytes unpadded; with the default of 4, a width of 5
    // would pad 15-byte rows to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    // Only the read binding is restored; the draw binding was never changed.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
}
