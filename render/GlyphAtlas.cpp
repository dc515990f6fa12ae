#include "render/GlyphAtlas.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <GL/gl.h>

namespace {
// Texels left empty around every glyph, as the font library does, so that the
// linear filter of a scaled text never reaches a neighbouring glyph.
const int PADDING = 3;
// One texture of this side holds the glyphs of a century's names in all their
// faces and sizes (4 MB of alpha texels).
const int TEXTURE_SIDE = 2048;
// Height a texture starts with (256 KB): the glyphs of the sample atlas's first
// labelled map take about 17 rows, a few zooms then fit before it grows.
const int FIRST_HEIGHT = 128;

// Unpacked and packed texels: tightly packed rows, no skips.
void setPixelStore() {
    for (GLenum alignment : {GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT}) {
        glPixelStorei(alignment, 1);
    }
    for (GLenum zero : {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS, GL_PACK_ROW_LENGTH,
                        GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS}) {
        glPixelStorei(zero, 0);
    }
}
}  // namespace

GlyphAtlas::~GlyphAtlas() {
    for (Texture const& texture : textures) {
        glDeleteTextures(1, &texture.name);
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
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // As the font library makes its glyph textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    textures.push_back(Texture{name, 0});
    x = PADDING;
    y = PADDING;
    rowHeight = 0;
}

// Reads the texels back and defines the texture again, taller, with them at
// the bottom and zeros above; the name stays, so glyphs keep their texture.
void GlyphAtlas::grow(Texture& texture, int rows) {
    int height = texture.height == 0 ? std::min(FIRST_HEIGHT, textureSide) : texture.height;
    while (height < rows) {
        height = std::min(2 * height, textureSide);
    }
    std::vector<unsigned char> texels(std::size_t(textureSide) * height, 0);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    setPixelStore();
    if (texture.height > 0) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, textureSide, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    glPopClientAttrib();
    texture.height = height;
}

// Shelf packing: glyphs go left to right in rows, a new row above the tallest
// glyph of the last one, a new texture when a row does not fit in a whole side.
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
    Texture& texture = textures.back();
    if (y + height + PADDING > texture.height) {
        grow(texture, y + height + PADDING);
    }
    *place = Place{&texture, x, y};
    x += width + PADDING;
    rowHeight = std::max(rowHeight, height);
    return true;
}
