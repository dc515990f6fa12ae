// minimaps: draws the 21 century images of the main map's minimap from an
// atlas's drawing files, as XPM sources of 100 x 81 pixels with two characters
// per pixel (minimap_1.xpm, minimap_100.xpm, .. minimap_2000.xpm).
//
// A context refuses views coarser than its largest units per pixel, so each
// century is drawn FACTOR times larger on a surfaceless OpenGL display, over
// the whole map extent and without overlays, and every FACTOR x FACTOR block
// is averaged into one pixel. The output depends only on the atlas.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "AtlasSession.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/EglOffscreenContext.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFramebuffer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"

namespace {

const int WIDTH = 100;
const int HEIGHT = 81;
// Drawn at 1000 x 810: about 8,000 map units per pixel over the default extent,
// inside what a rendering context accepts.
const int FACTOR = 10;

// Characters of the two-character pixel keys: printable, and neither a quote,
// a backslash nor a question mark (no trigraphs). 90 x 90 keys cover every
// pixel of an image even if all differ.
std::string keyAlphabet() {
    std::string keys;
    for (char c = ' '; c <= '~'; ++c) {
        if (c != '"' && c != '\\' && c != '?' && c != ' ') {
            keys += c;
        }
    }
    return keys;
}

std::string yearLabel(int year) {
    return std::to_string(year == 0 ? 1 : year);
}

// RGB rows, top row first, of the averaged image.
std::vector<unsigned char> averaged(std::vector<unsigned char> const& big) {
    std::vector<unsigned char> small(WIDTH * HEIGHT * 3);
    int bigWidth = WIDTH * FACTOR;
    for (int row = 0; row < HEIGHT; ++row) {
        for (int column = 0; column < WIDTH; ++column) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < FACTOR; ++dy) {
                    // the framebuffer's rows run bottom-up
                    int bigRow = (HEIGHT - 1 - row) * FACTOR + dy;
                    for (int dx = 0; dx < FACTOR; ++dx) {
                        sum += big[(bigRow * bigWidth + column * FACTOR + dx) * 3 + c];
                    }
                }
                small[(row * WIDTH + column) * 3 + c] = (unsigned char)((sum + FACTOR * FACTOR / 2) / (FACTOR * FACTOR));
            }
        }
    }
    return small;
}

std::string toXpm(std::vector<unsigned char> const& rgb, std::string const& name) {
    std::string alphabet = keyAlphabet();
    std::map<unsigned, std::string> keys;  // colour -> key, in order of first use
    std::vector<unsigned> order;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        unsigned colour = (unsigned(rgb[i * 3]) << 16) | (unsigned(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
        if (keys.count(colour) == 0) {
            std::size_t n = keys.size();
            keys[colour] = std::string{alphabet[n / alphabet.size()], alphabet[n % alphabet.size()]};
            order.push_back(colour);
        }
    }
    std::ostringstream out;
    out << "/* XPM */\n"
        << "static const char* " << name << "[] = {\n"
        << "\"" << WIDTH << " " << HEIGHT << " " << order.size() << " 2\",\n";
    for (unsigned colour : order) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", colour);
        out << "\"" << keys[colour] << " c " << hex << "\",\n";
    }
    for (int row = 0; row < HEIGHT; ++row) {
        out << "\"";
        for (int column = 0; column < WIDTH; ++column) {
            int i = row * WIDTH + column;
            out << keys[(unsigned(rgb[i * 3]) << 16) | (unsigned(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2]];
        }
        out << (row + 1 < HEIGHT ? "\",\n" : "\"};\n");
    }
    return out.str();
}

bool writeFile(std::string const& path, std::string const& text) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out.flush()) {
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string outputDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--data-dir") {
            dataDir = argv[i + 1];
        } else if (arg == "--output") {
            outputDir = argv[i + 1];
        }
    }
    if (dataDir.empty() || outputDir.empty() || argc != 5) {
        std::cerr << "usage: minimaps --data-dir DIR --output DIR\n";
        return 2;
    }
    readStyleFile("../style.csv");
    AtlasSession session(dataDir);
    if (!session.isConnected()) {
        std::cerr << "minimaps: cannot open the atlas in " << dataDir << std::endl;
        return 1;
    }
    session.loadBaseData();
    MapModel model(session.getPoliticalData(), session.getPhysicalData());
    model.ctx.setWholeMapView(WIDTH * FACTOR);
    UnitRectangle const& bounds = model.ctx.bounds;

    EglOffscreenContext context;
    if (!context.isCurrent()) {
        std::cerr << "minimaps: no OpenGL context" << std::endl;
        return 1;
    }
    int width = WIDTH * FACTOR;
    int height = HEIGHT * FACTOR;
    GlFramebuffer buffer(width, height);
    if (!buffer.isComplete()) {
        std::cerr << "minimaps: no framebuffer of " << width << " x " << height << std::endl;
        return 1;
    }
    buffer.bind();
    setGlContextId(OFFSCREEN_GL_CONTEXT_ID);
    initGlUtils();
    DirectOrvantisLayerRenderer layers;
    GeneralDataRenderer renderer(&layers, &session.getColours(), new GLGeometryDrawer());
    std::vector<unsigned char> big(std::size_t(width) * height * 3);
    int failures = 0;
    for (int year = 0; year <= 2000; year += 100) {
        model.year = year;
        glViewport(0, 0, width, height);
        glEnableAlpha();
        glEnablePointLineSmooth();
        glDisableTexture();
        glDisableDepthAndLight();
        glFillFrontPolygonMode();
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The image is stretched over the whole extent when drawn, so it shows
        // exactly the bounds.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(bounds.x, bounds.x + bounds.width, bounds.y, bounds.y + bounds.height, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        renderer.renderMiniMapData(model.physical, model.political, model, year, false);
        glFinish();
        buffer.readRGB(big.data());
        std::string name = "minimap_" + yearLabel(year);
        std::string path = outputDir + "/" + name + ".xpm";
        if (!writeFile(path, toXpm(averaged(big), name + "_xpm"))) {
            std::cerr << "minimaps: cannot write " << path << std::endl;
            ++failures;
        }
    }
    destroyGlUtils();
    GlFramebuffer::unbind();
    return failures ? 1 : 0;
}
