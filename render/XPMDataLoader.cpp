/*
 * Decodes an XPM array of C strings into an RGBA buffer and uploads it as an OpenGL texture. parse
 * reads the header, then turns each colour line into a key packed from its pixel characters, and
 * sorts the colours for binary search. It maps each pixel through that table and flips the rows,
 * so the first data row becomes the last, since OpenGL takes the first buffer row as the texture's
 * bottom. LoadData always frees the previous image first, and the buffer is stored only when
 * parsing succeeds.
 */
#include "render/XPMDataLoader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <GL/glu.h>

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace {

struct XPMColour {
    std::uint32_t key = 0;  // the pixel characters, packed by packKey
    std::uint8_t rgba[4] = {0, 0, 0, 0};
};

// Each header field and colour specification is cut to this many characters.
const std::size_t MAX_FIELD = 49;
// Largest image accepted, far above the compiled-in ones.
const long MAX_PIXELS = 1L << 26;

// The cpp (1 to 3) characters of a key as one number, first character highest.
std::uint32_t packKey(char const* chars, long cpp) {
    // For cpp 2 and the characters "ab", the key is 97 * 256 + 98 = 24930; three characters at
    // most keep a key within 24 bits.
    std::uint32_t key = 0;
    for (long i = 0; i < cpp; ++i) {
        key = (key << 8) | static_cast<unsigned char>(chars[i]);
    }
    return key;
}

// Sorts the colour table by key for binary search. Of colours sharing a key
// only the first listed stays: the one a search in file order finds.
void makeLookupTable(std::vector<XPMColour>& colours) {
    auto byKey = [](XPMColour const& a, XPMColour const& b) { return a.key < b.key; };
    // stable_sort keeps file order among equal keys, and unique keeps the first of each run, so
    // the first listed colour wins.
    std::stable_sort(colours.begin(), colours.end(), byKey);
    auto sameKey = [](XPMColour const& a, XPMColour const& b) { return a.key == b.key; };
    colours.erase(std::unique(colours.begin(), colours.end(), sameKey), colours.end());
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

// The four header numbers; false when the header is unreadable.
bool readHeader(char const* header, long values[4]) {
    if (!header) {
        return false;
    }
    std::string fields[4];
    int field = 0;
    // Splits on single blanks: "16 16 2 1" gives 16, 16, 2 and 1, while two blanks in a row leave
    // an empty field, which fails below. From the fourth field on, blanks stay in the field.
    for (char const* p = header; *p && field < 4; ++p) {
        if ((*p == ' ' || *p == '\t') && field < 3) {
            ++field;
        } else if (fields[field].size() < MAX_FIELD) {
            fields[field] += *p;
        }
    }
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        // strtol reads the leading digits and ignores the rest, so "12px" reads as 12. A field
        // without digits reads as 0, which parse rejects for the sides and cpp but accepts as a
        // colour count.
        values[i] = std::strtol(fields[i].c_str(), &end, 10);
        if (fields[i].empty() || values[i] < 0) {
            return false;
        }
    }
    return true;
}

void decodeSpecification(std::string spec, std::uint8_t rgba[4]) {
    if (!spec.empty() && spec[0] == '#') {
        // Short hex specifications are padded with zeros and only the first six digits are read:
        // "#F" becomes "#F00000", which is red 240, and "#FFFF00000000" reads as FF, FF, 00.
        spec.resize(7, '0');
        for (int i = 0; i < 3; ++i) {
            rgba[i] = std::uint8_t(hexDigit(spec[1 + 2 * i]) * 16 + hexDigit(spec[2 + 2 * i]));
        }
        rgba[3] = 255;
        return;
    }
    // Names match without regard to case; a name not in the table leaves rgba unchanged, which for
    // a new colour is all zero.
    for (char& c : spec) {
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    static const struct {
        char const* name;
        std::uint8_t rgba[4];
    } NAMED[] = {{"NONE", {0, 0, 0, 0}},         {"BLACK", {0, 0, 0, 255}}, {"WHITE", {255, 255, 255, 255}},
                 {"RED", {255, 0, 0, 255}},      {"GREEN", {0, 255, 0, 255}}, {"BLUE", {0, 0, 255, 255}}};
    for (auto const& named : NAMED) {
        if (spec == named.name) {
            std::memcpy(rgba, named.rgba, 4);
            return;
        }
    }
}

}  // namespace

XPMDataLoader::XPMDataLoader() : loaded(false), height(0), width(0) {}

XPMDataLoader::XPMDataLoader(char const** xpm, XPMErrorCode* result) : XPMDataLoader() {
    XPMErrorCode code = LoadData(xpm);
    if (result) {
        *result = code;
    }
}

XPMDataLoader::~XPMDataLoader() {
    Free();
}

void XPMDataLoader::Free() {
    if (loaded) {
        pixels.reset();
        loaded = false;
        width = 0;
        height = 0;
    }
}

XPMErrorCode XPMDataLoader::LoadData(char const** xpm) {
    Free();
    return parse(xpm);
}

XPMErrorCode XPMDataLoader::parse(char const** xpm) {
    long header[4];
    if (!xpm || !readHeader(xpm[0], header)) {
        return XPM_INVALID_FORMAT;
    }
    long w = header[0];
    long h = header[1];
    long colourCount = header[2];
    long cpp = header[3];
    // cpp is kept to 1 to 3 so that packKey fits each key in 32 bits.
    if (cpp > 3 || cpp < 1 || w < 1 || h < 1) {
        return XPM_INVALID_FORMAT;
    }
    // Each side alone is checked too: the product of two huge sides can wrap.
    if (w > MAX_PIXELS || h > MAX_PIXELS / w) {
        return XPM_OUT_OF_MEMORY;
    }
    // Cleared, so that a pixel matching no colour is transparent.
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[std::size_t(w) * std::size_t(h) * 4]());
    std::vector<XPMColour> colours;
    try {
        // A colour count too large to allocate returns XPM_OUT_OF_MEMORY instead of letting the
        // exception escape.
        colours.resize(std::size_t(colourCount));
    } catch (std::bad_alloc const&) {
        return XPM_OUT_OF_MEMORY;
    }
    if (!buffer) {
        return XPM_OUT_OF_MEMORY;
    }
    for (long i = 0; i < colourCount; ++i) {
        char const* line = xpm[1 + i];
        std::size_t length = line ? std::strlen(line) : 0;
        // A colour line holds the cpp key characters, a separator, 'c', a separator, then the
        // specification. With cpp 1, ". c #FF0000" gives the key '.' and the spec "#FF0000".
        if (length < std::size_t(cpp) + 2 || line[cpp + 1] != 'c') {
            return XPM_INVALID_FORMAT;
        }
        colours[i].key = packKey(line, cpp);
        // A line that ends at or just after the 'c' gives an empty spec, and the colour stays
        // transparent.
        std::string spec = length > std::size_t(cpp) + 3 ? std::string(line + cpp + 3) : std::string();
        decodeSpecification(spec.substr(0, MAX_FIELD), colours[i].rgba);
    }
    // Keys and pixels hold no NUL within their cpp characters (both are checked
    // against strlen), so equal packed keys are equal characters.
    makeLookupTable(colours);
    // Compares an element with a bare key, so lower_bound can search the sorted table by key
    // alone.
    auto keyBelow = [](XPMColour const& colour, std::uint32_t key) { return colour.key < key; };
    for (long r = 0; r < h; ++r) {
        char const* row = xpm[1 + colourCount + r];
        std::size_t length = row ? std::strlen(row) : 0;
        for (long p = 0; p < w; ++p) {
            // With w 4, cpp 2 and a row of length 5, pixels 0 and 1 are read; pixel 2 would need 6
            // characters, so the loop stops.
            if (std::size_t((p + 1) * cpp) > length) {
                break;  // a short row leaves its last pixels as they are
            }
            std::uint32_t key = packKey(row + p * cpp, cpp);
            auto found = std::lower_bound(colours.begin(), colours.end(), key, keyBelow);
            // A key missing from the table leaves the pixel cleared.
            if (found != colours.end() && found->key == key) {
                std::memcpy(buffer.get() + (r * w + p) * 4, found->rgba, 4);
            }
        }
    }
    // Row r is swapped with row h-1-r through one scratch row; the middle row of an odd height
    // stays where it is.
    std::vector<std::uint8_t> swap(std::size_t(w) * 4);
    for (long r = 0; r < h / 2; ++r) {
        std::uint8_t* top = buffer.get() + r * w * 4;
        std::uint8_t* bottom = buffer.get() + (h - 1 - r) * w * 4;
        std::memcpy(swap.data(), top, swap.size());
        std::memcpy(top, bottom, swap.size());
        std::memcpy(bottom, swap.data(), swap.size());
    }
    // State is committed only here, so any earlier return leaves the loader as empty as Free left
    // it.
    pixels = std::move(buffer);
    width = int(w);
    height = int(h);
    loaded = true;
    return XPM_LOADED;
}

// Does nothing before a successful load. It builds every mipmap level from the buffer, then sets
// the filters from the filtering value; a value outside 0 to 4 leaves the texture's filters as
// they were.
void XPMDataLoader::SendToOpenGLWithID(GLuint texture, XPMFiltering filtering) {
    if (!loaded) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    switch (filtering) {
    case 0:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        break;
    case 1:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        break;
    case 2:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        break;
    case 3:
    case 4:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        if (filtering == 4) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 2.0f);
        }
        break;
    default:
        break;
    }
    // This hint is a context-wide setting and is set again on every upload.
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// Returns 0 and generates no texture when nothing is loaded.
GLuint XPMDataLoader::SendToOpenGL(XPMFiltering filtering) {
    if (!loaded) {
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    SendToOpenGLWithID(texture, filtering);
    return texture;
}

// On a load error, *texture is left untouched; on success, the pixels are freed after the upload,
// so the loader keeps nothing.
XPMErrorCode XPMDataLoader::LoadOpenGLTexture(char const** xpm, GLuint* texture, XPMFiltering filtering) {
    XPMErrorCode code = LoadData(xpm);
    if (code != XPM_LOADED) {
        return code;
    }
    *texture = SendToOpenGL(filtering);
    Free();
    return XPM_LOADED;
}

XPMErrorCode XPMDataLoader::LoadOpenGLTextureWithID(char const** xpm, GLuint texture, XPMFiltering filtering) {
    XPMErrorCode code = LoadData(xpm);
    if (code != XPM_LOADED) {
        return code;
    }
    SendToOpenGLWithID(texture, filtering);
    Free();
    return XPM_LOADED;
}

char const* XPMDataLoader::GetErrorString(XPMErrorCode code) {
    switch (code) {
    case XPM_LOADED:
        return "Chargement OK";
    case XPM_INVALID_FORMAT:
        return "Format invalide ou non supporte";
    case XPM_OUT_OF_MEMORY:
        return "Memoire insuffisante";
    default:
        return "XPMDataLoader::GetErrorString() : code d'erreur inconnu";
    }
}
