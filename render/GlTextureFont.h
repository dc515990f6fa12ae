#pragma once

// A texture font drawing the same glyph images as the font library's own,
// made for many texts in one drawing state: its glyphs live in a glyph atlas
// shared by all fonts of a context, and a text is placed by a transformation
// applied to its vertices (setPlacement) instead of the model view. The
// library's texture font saves and restores the enable and colour-buffer
// attributes around every text and each text needs a change of matrix; Mesa's
// software renderer pays for each of those with a flush of its pending drawing.
//
// Render leaves every OpenGL state to its caller (GlFontsManager::TextState
// sets it up); glyphs are made on first use, in the context that is current.
// A glyph larger than a whole atlas texture is not drawn.

#include <FTGL/ftgl.h>

class GlyphAtlas;

class GlTextureFont : public FTFont {
public:
    // atlas: borrowed, owned by the font manager, outlives the font.
    GlTextureFont(char const* fontFilePath, GlyphAtlas& atlas);
    GlTextureFont(GlTextureFont const&) = delete;
    GlTextureFont& operator=(GlTextureFont const&) = delete;

    // The transformation of the texts drawn next (every font): a vertex (x, y)
    // of the font's own space is drawn at (dx + scale x, dy + scale y); rgb,
    // when given (borrowed for the drawing), is set on every glyph inside its
    // quad: Mesa flushes its pending drawing for a colour set between quads.
    static void setPlacement(double scale, double dx, double dy, float const* rgb);
    // Forgets which texture is bound: call before drawing after other code may
    // have bound a texture.
    static void forgetBoundTexture();

protected:
    FTGlyph* MakeGlyph(FT_GlyphSlot slot) override;

private:
    GlyphAtlas& atlas;
};
