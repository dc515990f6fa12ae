#include "render/GlTextureFont.h"

#include <cmath>

#include <GL/gl.h>

#include "render/GlyphAtlas.h"

namespace {

// The library's texture fonts load unhinted outlines; the same flags give the same glyphs.
const FT_Int LOAD_FLAGS = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// Texture bound by the last glyph drawn or made, 0 when unknown.
unsigned boundTexture = 0;
double placementScale = 1.0;
double placementX = 0.0;
double placementY = 0.0;
float const* placementColour = nullptr;

// Pixels the rendered bitmap of a glyph slot covers, from its outline's box
// rounded outwards to whole pixels (what the rasteriser fills), or its bitmap;
// one more each way absorbs the rasteriser's rounding at the box's edges.
void bitmapBound(FT_GlyphSlot slot, int* width, int* height) {
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        *width = int(((box.xMax + 63) & -64) - (box.xMin & -64)) / 64 + 1;
        *height = int(((box.yMax + 63) & -64) - (box.yMin & -64)) / 64 + 1;
    } else {
        *width = int(slot->bitmap.width) + 1;
        *height = int(slot->bitmap.rows) + 1;
    }
}

// The library's texture glyph makes the glyph image and stores it in the atlas;
// drawing is the library's quad (corners at whole pixels from the pen, the same
// texture coordinates) through the current placement, with the texture bound
// only when it changes.
class PlacedTextureGlyph : public FTTextureGlyph {
public:
    PlacedTextureGlyph(FT_GlyphSlot slot, GlyphAtlas::Place const& place, int side)
        : FTTextureGlyph(slot, int(place.texture->name), place.x, place.y, side, place.texture->height),
          texture(*place.texture),
          width(float(slot->bitmap.width)),
          height(float(slot->bitmap.rows)),
          left(float(slot->bitmap_left)),
          top(float(slot->bitmap_top)),
          u0(float(place.x) / float(side)),
          u1(float(place.x + int(slot->bitmap.width)) / float(side)),
          row0(float(place.y)),
          row1(float(place.y + int(slot->bitmap.rows))),
          advance(FTTextureGlyph::Advance(), 0.0) {
        boundTexture = texture.name;  // the library bound it to store the image
    }

    FTPoint const& Render(FTPoint const& pen, int) override {
        if (width == 0 || height == 0) {
            return advance;
        }
        if (boundTexture != texture.name) {
            glBindTexture(GL_TEXTURE_2D, texture.name);
            boundTexture = texture.name;
        }
        // The texture may have grown taller since the glyph was made.
        float v0 = row0 / float(texture.height);
        float v1 = row1 / float(texture.height);
        float dx = std::floor(pen.Xf() + left);
        float dy = std::floor(pen.Yf() + top);
        glBegin(GL_QUADS);
        if (placementColour) {
            glColor3fv(placementColour);
        }
        glTexCoord2f(u0, v0);
        vertex(dx, dy);
        glTexCoord2f(u0, v1);
        vertex(dx, dy - height);
        glTexCoord2f(u1, v1);
        vertex(dx + width, dy - height);
        glTexCoord2f(u1, v0);
        vertex(dx + width, dy);
        glEnd();
        return advance;
    }

private:
    static void vertex(float x, float y) {
        glVertex2f(float(placementX + placementScale * x), float(placementY + placementScale * y));
    }

    GlyphAtlas::Texture const& texture;  // owned by the atlas, which outlives the fonts
    float width, height, left, top;
    float u0, u1;      // texture coordinates across: the width never changes
    float row0, row1;  // texel rows of the bottom and top of the image
    FTPoint advance;
};

}  // namespace

GlTextureFont::GlTextureFont(char const* fontFilePath, GlyphAtlas& atlas) : FTFont(fontFilePath), atlas(atlas) {
    GlyphLoadFlags(LOAD_FLAGS);
}

void GlTextureFont::setPlacement(double scale, double dx, double dy, float const* rgb) {
    placementScale = scale;
    placementX = dx;
    placementY = dy;
    placementColour = rgb;
}

void GlTextureFont::forgetBoundTexture() {
    boundTexture = 0;
}

FTGlyph* GlTextureFont::MakeGlyph(FT_GlyphSlot slot) {
    int width = 0;
    int height = 0;
    bitmapBound(slot, &width, &height);
    GlyphAtlas::Place place;
    if (!atlas.reserve(width, height, &place)) {
        return nullptr;
    }
    return new PlacedTextureGlyph(slot, place, atlas.side());
}
