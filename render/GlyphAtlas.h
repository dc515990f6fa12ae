#pragma once

// The alpha textures that hold the glyph images of all texture fonts of one
// OpenGL context, packed in rows: texts of many faces and sizes then draw from
// one texture, without a change of texture between them. The textures are
// deleted with the atlas, in the context that made them (it must be current).

#include <vector>

class GlyphAtlas {
public:
    // A glyph's place: its texture and its lower-left texel.
    struct Place {
        unsigned texture;
        int x;
        int y;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(GlyphAtlas const&) = delete;
    GlyphAtlas& operator=(GlyphAtlas const&) = delete;

    // Reserves width x height texels for a glyph image; false when the image
    // is larger than a whole texture.
    bool reserve(int width, int height, Place* place);
    // Side of every texture (square), 0 before the first glyph.
    int side() const { return textureSide; }

private:
    void newTexture();

    std::vector<unsigned> textures;
    int textureSide = 0;
    int x = 0;          // next free column of the current row
    int y = 0;          // bottom of the current row
    int rowHeight = 0;  // tallest glyph in the current row
};
