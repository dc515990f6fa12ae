#pragma once

// The alpha textures that hold the glyph images of all texture fonts of one
// OpenGL context, packed in rows: texts of many faces and sizes then draw from
// one texture, without a change of texture between them. The textures are
// deleted with the atlas, in the context that made them (it must be current).
//
// A texture is as wide as its side but starts a few rows high and grows
// (doubling, up to its side) when a row does not fit: a start costs the rows
// its texts use, not a whole texture. Growing keeps the texture's name and
// every glyph's texels; only the height, and so the v texture coordinate of a
// texel, changes. Heights are powers of two when the side is one, so a glyph's
// v coordinate changes by a power of two and samples the same texel values.

#include <deque>

class GlyphAtlas {
public:
    // One texture: its name and its current height in texels.
    struct Texture {
        unsigned name;
        int height;
    };
    // A glyph's place: its texture (owned by the atlas, which outlives every
    // glyph) and its lower-left texel.
    struct Place {
        Texture const* texture;
        int x;
        int y;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(GlyphAtlas const&) = delete;
    GlyphAtlas& operator=(GlyphAtlas const&) = delete;

    // Reserves width x height texels for a glyph image, growing the texture or
    // starting a new one when needed (in the current context); false when the
    // image is larger than a whole texture.
    bool reserve(int width, int height, Place* place);
    // Width of every texture, and the height it can grow to; 0 before the first glyph.
    int side() const { return textureSide; }

private:
    void newTexture();
    void grow(Texture& texture, int rows);

    std::deque<Texture> textures;  // a deque: glyphs keep pointers to its elements
    int textureSide = 0;
    int x = 0;          // next free column of the current row
    int y = 0;          // bottom of the current row
    int rowHeight = 0;  // tallest glyph in the current row
};
