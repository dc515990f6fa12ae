#pragma once

// The texture fonts of the map texts for one OpenGL context: six faces at the
// prepared sizes 8, 10, ..., 26 pixels. Other sizes reuse the nearest prepared
// size with a scale, so no font is ever resized while painting. A font is
// built (its file opened and face size set) when a text first draws or
// measures with it, so on the GUI thread with the manager's context current,
// like every other call; a file that cannot be loaded is reported then, once
// per prepared size.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "core/OrvantisLayer.h"

class FTFont;
class GlyphAtlas;

// Path of a face's font file, from FT_FONT_FILENAMES.
char const* GET_FT_FONT_FILENAME(FtFontType face);

class GlFontsManager {
public:
    static const int FACE_COUNT = 6;
    static const int SIZE_COUNT = 10;
    static const int SMALLEST_SIZE = 8;
    static const int LARGEST_SIZE = 26;

    // The manager of the current GL context id, created on first use.
    static GlFontsManager* getFontManager();
    // Deletes the manager of the current GL context id.
    static void destroy();

    GlFontsManager();
    ~GlFontsManager();
    GlFontsManager(GlFontsManager const&) = delete;
    GlFontsManager& operator=(GlFontsManager const&) = delete;

    // Draws text with its lower-left corner at the model-view origin; lines
    // are stacked upwards from the last one, left-aligned. Sets up and restores
    // its own drawing state (see TextState).
    void renderText(FtFontType face, unsigned size, char const* text) const;

    // The drawing state of texts, for as long as it lives: texturing and
    // blending on (source alpha over), the texture environment modulating.
    // The enables and the blend function are restored at its end; the texture
    // environment and the bound texture are left as texts leave them. Between
    // its start and end, only texts may be drawn.
    class TextState {
    public:
        TextState();
        ~TextState();
        TextState(TextState const&) = delete;
        TextState& operator=(TextState const&) = delete;

    private:
        unsigned char blend;
        unsigned char texture;
        int blendFunctions[4];
    };
    // Within a TextState: draws text as renderText would with the model view
    // translated by whole pixels (x, y), without changing the model view; in
    // the colour rgb (which stays the current colour) or, when null, the current one.
    void renderTextAt(FtFontType face, unsigned size, char const* text, int x, int y,
                      float const* rgb = nullptr) const;
    // Width and height in pixels that renderText covers.
    std::pair<double, double> getTextSize(FtFontType face, unsigned size, char const* text) const;

    static std::map<int, GlFontsManager*> _fontManagers;
    static GlFontsManager* _current;

private:
    FTFont* preparedFont(FtFontType face, unsigned size, double* scale) const;

    std::unique_ptr<GlyphAtlas> atlas;  // before the fonts, which borrow it
    std::string paths[FACE_COUNT];      // the font files when the manager was made
    // Built on first use by preparedFont; a font that failed to load stays.
    mutable std::unique_ptr<FTFont> fonts[FACE_COUNT][SIZE_COUNT];
    // Measured size of each text, by face and requested size.
    mutable std::map<std::tuple<int, unsigned, std::string>, std::pair<double, double>> textSizes;
};
