// Keeps one font manager per GL context id, builds FTGL texture fonts lazily per face and even
// prepared size, draws multi-line text by positioning it through GlTextureFont placement instead
// of the model view, and measures text with a bounded cache. Every text is rewritten into valid
// UTF-8 before it reaches the font library. getFontManager caches the manager it returns in
// _current, and only destroy clears that cache.
#define GL_GLEXT_PROTOTYPES 1
#include "render/GlFontsManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include "core/Diagnostics.h"
#include "core/Paths.h"
#include "render/GlTextureFont.h"
#include "render/GlyphAtlas.h"
#include "render/GlUtils.h"

// The managers are raw pointers, freed only by destroy for the current id.
std::map<int, GlFontsManager*> GlFontsManager::_fontManagers;
GlFontsManager* GlFontsManager::_current = nullptr;

char const* GET_FT_FONT_FILENAME(FtFontType face) {
    // An out-of-range face falls back to face 0's file.
    int index = (face < 0 || face >= FT_FONT_TYPE_COUNT) ? 0 : face;
    return FT_FONT_FILENAMES[index].c_str();
}

GlFontsManager* GlFontsManager::getFontManager() {
    // Once set, _current is returned whatever currentId has since become.
    if (_current) {
        return _current;
    }
    // A currentId of -1 first switches to the main context's id.
    if (currentId == -1) {
        setGlContextId(MAIN_GL_CONTEXT_ID);
    }
    // operator[] inserts a null slot for a new id, and the reference lets it be filled in place.
    GlFontsManager*& manager = _fontManagers[currentId];
    if (!manager) {
        manager = new GlFontsManager();
    }
    _current = manager;
    return manager;
}

void GlFontsManager::destroy() {
    auto found = _fontManagers.find(currentId);
    if (found != _fontManagers.end()) {
        delete found->second;
        _fontManagers.erase(found);
    }
    _current = nullptr;
}

GlFontsManager::GlFontsManager() : atlas(new GlyphAtlas()) {
    for (int face = 0; face < FACE_COUNT; ++face) {
        // Copied into strings, so later changes to FT_FONT_FILENAMES do not affect this manager.
        paths[face] = GET_FT_FONT_FILENAME(FtFontType(face));
    }
}

namespace {
// Bound of the measurement cache: far more texts than a century's labels and overlays.
const std::size_t MAX_TEXT_SIZES = 32768;

// The font library decodes text as UTF-8 and dereferences a missing glyph for
// a byte that starts no valid sequence; texts from view files are outside
// input, so every byte of an invalid sequence is drawn and measured as '?'.
std::string validUtf8(char const* text) {
    std::string result(text);
    std::size_t i = 0;
    while (i < result.size()) {
        unsigned char c = static_cast<unsigned char>(result[i]);
        // Lead-byte classes: 0xxxxxxx gives 1 byte, 110xxxxx 2, 1110xxxx 3 and 11110xxx 4.
        // Continuation bytes and 0xF8 to 0xFF get 0, which marks them invalid.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= result.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(result[i + k]) & 0xC0) == 0x80;
        }
        if (valid && length > 1) {
            // Overlong forms, surrogates and code points beyond U+10FFFF are invalid too.
            unsigned code = c & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                code = (code << 6) | (static_cast<unsigned char>(result[i + k]) & 0x3F);
            }
            static unsigned const smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        }
        if (!valid) {
            result[i] = '?';
            length = 1;
        }
        i += length;
    }
    return result;
}

}  // namespace

GlFontsManager::~GlFontsManager() = default;

FTFont* GlFontsManager::preparedFont(FtFontType face, unsigned size, double* scale) const {
    // Odd sizes round up to even, and the result is clamped to 8 to 26. scale maps the prepared
    // size back to the asked one: 13 draws at 14 with scale 13/14, and 40 draws at 26 with about
    // 1.54.
    unsigned prepared = size + (size % 2);
    prepared = std::min<unsigned>(std::max<unsigned>(prepared, SMALLEST_SIZE), LARGEST_SIZE);
    *scale = prepared == size ? 1.0 : double(size) / prepared;
    int f = (face < 0 || face >= FACE_COUNT) ? 0 : face;
    // The index runs from (8 - 8) / 2 = 0 to (26 - 8) / 2 = 9, within SIZE_COUNT.
    std::unique_ptr<FTFont>& font = fonts[f][(prepared - SMALLEST_SIZE) / 2];
    if (!font) {
        // Opening a face reads its kerning table: only the faces and sizes a
        // start draws or measures pay for it. A font that failed stays, so
        // its error is reported once.
        char const* path = paths[f].c_str();
        font = std::make_unique<GlTextureFont>(path, *atlas);
        if (font->Error()) {
            DiagnosticLine(DiagnosticLevel::Error) << "ERROR: Problem while loading FT font " << path;
        } else {
            font->FaceSize(prepared, 72);
        }
    }
    // A failed font yields null on every call, so its texts draw nothing and measure 0 by 0.
    return font->Error() ? nullptr : font.get();
}

GlFontsManager::TextState::TextState() {
    blend = glIsEnabled(GL_BLEND);
    texture = glIsEnabled(GL_TEXTURE_2D);
    // The RGB and alpha factors are saved separately, because glBlendFunc below overwrites both
    // and the destructor restores them with glBlendFuncSeparate.
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendFunctions[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendFunctions[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendFunctions[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendFunctions[3]);
    // What the font library's texture fonts set for every text.
    if (!blend) {
        glEnable(GL_BLEND);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!texture) {
        glEnable(GL_TEXTURE_2D);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    GlTextureFont::forgetBoundTexture();
}

GlFontsManager::TextState::~TextState() {
    glBlendFuncSeparate(GLenum(blendFunctions[0]), GLenum(blendFunctions[1]), GLenum(blendFunctions[2]),
                        GLenum(blendFunctions[3]));
    if (!blend) {
        glDisable(GL_BLEND);
    }
    if (!texture) {
        glDisable(GL_TEXTURE_2D);
    }
}

void GlFontsManager::renderText(FtFontType face, unsigned size, char const* text) const {
    // This TextState lives for this one call, which makes renderText self-contained; renderTextAt
    // relies on the caller's TextState.
    TextState state;
    renderTextAt(face, size, text, 0, 0);
}

void GlFontsManager::renderTextAt(FtFontType face, unsigned size, char const* text, int x, int y,
                                  float const* rgb) const {
    double scale = 1.0;
    FTFont* font = preparedFont(face, size, &scale);
    if (!font || !text) {
        return;
    }
    // The model view this replaces: translated to (x, y), scaled, translated
    // down by the descender and up by a line height for each line above.
    double descender = font->Descender();
    double lineHeight = font->LineHeight();
    std::string rest = validUtf8(text);
    int line = 0;
    std::string::size_type lineBreak;
    // Lines are drawn from the last one upwards. In "A\nB", B is drawn at y - scale * descender,
    // and A one scaled line height above it.
    while ((lineBreak = rest.rfind('\n')) != std::string::npos) {
        GlTextureFont::setPlacement(scale, x, y + scale * (line * lineHeight - descender), rgb);
        font->Render(rest.c_str() + lineBreak + 1, -1, FTPoint(), FTPoint(), FTGL::RENDER_ALL);
        rest.erase(lineBreak);
        ++line;
    }
    GlTextureFont::setPlacement(scale, x, y + scale * (line * lineHeight - descender), rgb);
    font->Render(rest.c_str(), -1, FTPoint(), FTPoint(), FTGL::RENDER_ALL);
    // Resets the placement to no offset, unit scale and no colour, so later glyph drawing is not
    // shifted.
    GlTextureFont::setPlacement(1.0, 0.0, 0.0, nullptr);
}

std::pair<double, double> GlFontsManager::getTextSize(FtFontType face, unsigned size, char const* text) const {
    double scale = 1.0;
    FTFont* font = preparedFont(face, size, &scale);
    if (!font || !text) {
        return std::make_pair(0.0, 0.0);
    }
    // The key holds the requested size and the raw text, so sizes 13 and 14 are cached separately
    // although they share a font.
    auto key = std::make_tuple(int(face), size, std::string(text));
    auto known = textSizes.find(key);
    if (known != textSizes.end()) {
        return known->second;
    }
    // Clearing the whole cache at the bound caps its memory without per-entry bookkeeping; texts
    // are measured again afterwards.
    if (textSizes.size() >= MAX_TEXT_SIZES) {
        textSizes.clear();
    }
    std::string all = validUtf8(text);
    double width = 0.0;
    int lines = 1;
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type lineBreak = all.find('\n', start);
        std::string line = all.substr(start, lineBreak == std::string::npos ? std::string::npos : lineBreak - start);
        FTBBox box = font->BBox(line.c_str());
        // The width is that of the widest line's bounding box.
        width = std::max(width, double(box.Upper().Xf() - box.Lower().Xf()));
        if (lineBreak == std::string::npos) {
            break;
        }
        ++lines;
        start = lineBreak + 1;
    }
    // The height is one line's ascender-to-descender span plus a line height for each further
    // line, all multiplied by scale below.
    double height = font->Ascender() - font->Descender() + (lines - 1) * font->LineHeight();
    std::pair<double, double> measured(width * scale, height * scale);
    textSizes.emplace(std::move(key), measured);
    return measured;
}
