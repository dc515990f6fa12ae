#include "render/GlyphAtlas.h"

#include <algorithm>

#include <GL/gl.h>

namespace {
// Texels left empty around every glyph, as the font library does, so that the
// linear filter of a scaled text never reaches a neighbouring glyph.
const int PADDING = 3;
// One texture of this side holds the glyphs of a century's names in all their
// faces and sizes (4 MB of alpha texels).
const int TEXTURE_SIDE = 2048;
}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (!textures.empty()) {
        glDeleteTextures(GLsizei(textures.size()), textures.data());
    }
}

void GlyphAtlas::newTexture() {
    if (textureSide == 0) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        // No answer without a current context: keep the usual side, so that
        // texts measured then still get every glyph and its metrics.
        textureSide = largest > 0 ? std::min(TEXTURE_SIDE, std::max(64, int(largest))) : TEXTURE_SIDE;
    }
    std::vector<unsigned char> empty(std::size_t(textureSide) * textureSide, 0);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // As the font library makes its glyph textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, textureSide, textureSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE, empty.data());
    textures.push_back(texture);
    x = PADDING;
    y = PADDING;
    rowHeight = 0;
}

// Shelf packing: glyphs go left to right in rows, a new row above the tallest
// glyph of the last one, a new texture when a row does not fit.
bool GlyphAtlas::reserve(int width, int height, Place* place) {
    if (textures.empty()) {
        newTexture();
    }
    if (width + 2 * PADDING > textureSide || height + 2 * PADDING > textureSide) {
        return false;
    }
    if (x + width + PADDING > textureSide) {
        x = PADDING;
        y += rowHeight + PADDING;
        rowHeight = 0;
    }
    if (y + height + PADDING > textureSide) {
        newTexture();
    }
    *place = Place{textures.back(), x, y};
    x += width + PADDING;
    rowHeight = std::max(rowHeight, height);
    return true;
}
