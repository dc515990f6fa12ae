// artwork: draws the images the program shows of itself - the splash screen,
// the about box and the application icon - from an atlas. Each is a part of
// the map rendered offscreen the way export renders it (a surfaceless OpenGL
// context, a framebuffer, the drawing files replayed), with the program's
// name, version and notice drawn over it, and saved as PNG through the
// toolkit, which writes no time stamp: the output depends only on the atlas,
// the fonts and whether the atlas is the generated sample.
//
//   artwork --resources-dir DIR --splash FILE --about FILE --icon FILE [--sample-atlas]
//
// DIR holds data/ with the atlas, its drawing files and the font files.
// --sample-atlas: the atlas is the invented sample, and the about image says so.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <wx/image.h>
#include <wx/init.h>

#include "AtlasSession.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "core/UnitVector.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/EglOffscreenContext.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFontsManager.h"
#include "render/GlFramebuffer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/Overlays.h"
#include "render/StyleTables.h"

namespace {

// The program's name and version as the main window's title gives them.
const char* const PRODUCT_NAME = "Tamberin Vantor";
const char* const VERSION_LINE = "Version 1.1";

// A part of the map: century, centre in map units and units per pixel.
struct MapPart {
    int year;
    double x;
    double y;
    double upp;
};

// One line of text over the map, its baseline at (x, y) pixels from the
// bottom-left corner; a negative x right-aligns the text at -x from the right edge.
struct Line {
    FtFontType face;
    unsigned size;
    std::string text;
    double x;
    double y;
};

struct Picture {
    int width;
    int height;
    MapPart part;
    int band;  // height of the pale band behind the lines at the bottom
    std::vector<Line> lines;
};

void drawLine(Line const& line, int width) {
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    double x = line.x;
    if (x < 0) {
        x = width + x - fonts->getTextSize(line.face, line.size, line.text.c_str()).first;
    }
    glPushMatrix();
    glTranslated(x, line.y, 0.0);
    fonts->renderText(line.face, line.size, line.text.c_str());
    glPopMatrix();
}

// The map part, the band, the lines and a thin frame, into the bound framebuffer.
void draw(Picture const& picture, MapModel& model, GeneralDataRenderer& renderer) {
    model.year = picture.part.year;
    model.ctx.setDeviceSize(picture.width, picture.height);
    model.ctx.setZoomUpp(picture.part.upp, true);
    model.ctx.center(UnitVector(picture.part.x, picture.part.y));

    glViewport(0, 0, picture.width, picture.height);
    glEnableAlpha();
    glEnablePointLineSmooth();
    glDisableTexture();
    glEnable(GL_BLEND);
    glDisableDepthAndLight();
    glFillFrontPolygonMode();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    unitProjection(model.ctx);
    glLoadIdentity();
    drawMapData(renderer, model);

    pixelProjection(model.ctx, true);
    glLoadIdentity();
    if (picture.band > 0) {
        glColor4f(1.0f, 1.0f, 1.0f, 0.85f);
        drawSquare(0, 0, picture.width, picture.band, true);
        glColor4f(0.2f, 0.2f, 0.2f, 1.0f);
        glLineWidth(1.0f);
        glBegin(GL_LINES);
        glVertex2d(0, picture.band + 0.5);
        glVertex2d(picture.width, picture.band + 0.5);
        glEnd();
    }
    glColor4f(0.2f, 0.2f, 0.2f, 1.0f);
    glLineWidth(2.0f);
    drawSquare(1, 1, picture.width - 2, picture.height - 2, false);

    glPushAttrib(GL_ENABLE_BIT);
    glEnableTexture();
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    for (Line const& line : picture.lines) {
        drawLine(line, picture.width);
    }
    glDisableTexture();
    glPopAttrib();
    glFinish();
}

bool save(GlFramebuffer const& buffer, std::string const& path) {
    wxImage image(buffer.getWidth(), buffer.getHeight(), false);
    buffer.readRGB(image.GetData());
    image = image.Mirror(false);  // the framebuffer's rows run bottom-up
    std::filesystem::path target(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::string temporary = path + ".tmp";
    if (!image.SaveFile(temporary, wxBITMAP_TYPE_PNG)) {
        return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::string outputs[3];  // splash, about, icon
    bool sampleAtlas = false;
    bool understood = true;
    for (int i = 1; i < argc && understood; ++i) {
        std::string arg = argv[i];
        if (arg == "--sample-atlas") {
            sampleAtlas = true;
            continue;
        }
        if (i + 1 == argc) {
            understood = false;
        } else if (arg == "--resources-dir") {
            resources = argv[++i];
        } else if (arg == "--splash") {
            outputs[0] = argv[++i];
        } else if (arg == "--about") {
            outputs[1] = argv[++i];
        } else if (arg == "--icon") {
            outputs[2] = argv[++i];
        } else {
            understood = false;
        }
    }
    if (!understood || resources.empty() || outputs[0].empty() || outputs[1].empty() || outputs[2].empty()) {
        std::cerr << "usage: artwork --resources-dir DIR --splash FILE --about FILE --icon FILE [--sample-atlas]\n";
        return 2;
    }
    wxInitializer toolkit;
    wxImage::AddHandler(new wxPNGHandler());
    readStyleFile("../style.csv");
    setResourcesDirectory(resources);
    initTexts();  // the notice: the untranslated attribution line of the build
    AtlasSession session(DATA_DIRECTORY_RELATIVE);
    if (!session.isConnected()) {
        std::cerr << "artwork: cannot open the atlas in " << DATA_DIRECTORY_RELATIVE << std::endl;
        return 1;
    }
    session.loadBaseData();
    MapModel model(session.getPoliticalData(), session.getPhysicalData());

    // Sizes: the splash is seen alone at start-up, the about image fills the
    // about box, the icon is the largest size a window manager asks for.
    Picture pictures[3] = {
        {600, 380, {1300, 1800000.0, 5300000.0, 11000.0}, 96,
         {{FT_ARIAL_BOLD, 40, PRODUCT_NAME, 20, 44},
          {FT_ARIAL, 16, VERSION_LINE, 22, 18},
          {FT_ARIAL, 14, COPYRIGHT_TEXT, -20, 18}}},
        {480, 320, {1700, 2300000.0, 5600000.0, 8000.0}, 118,
         {{FT_ARIAL_BOLD, 32, PRODUCT_NAME, 18, 76},
          {FT_ARIAL, 16, VERSION_LINE, 20, 50},
          {FT_ARIAL, 14, COPYRIGHT_TEXT, -18, 26}}},
        {128, 128, {1000, 1800000.0, 5000000.0, 15000.0}, 40,
         {{FT_ARIAL_BOLD, 26, "TV", 44, 10}}},
    };
    if (sampleAtlas) {
        // A real atlas is not invented: only the sample's about image says so.
        std::vector<Line>& about = pictures[1].lines;
        about.insert(about.begin() + 2, Line{FT_ARIAL, 14, "Der Beispielatlas ist erfunden.", 20, 26});
    }

    EglOffscreenContext context;
    if (!context.isCurrent()) {
        std::cerr << "artwork: no OpenGL context" << std::endl;
        return 1;
    }
    setGlContextId(OFFSCREEN_GL_CONTEXT_ID);
    initGlUtils();
    DirectOrvantisLayerRenderer layers;
    GeneralDataRenderer renderer(&layers, &session.getColours(), new GLGeometryDrawer());
    int failures = 0;
    for (int i = 0; i < 3; ++i) {
        GlFramebuffer buffer(pictures[i].width, pictures[i].height);
        if (!buffer.isComplete()) {
            std::cerr << "artwork: no framebuffer for " << outputs[i] << std::endl;
            ++failures;
            continue;
        }
        buffer.bind();
        draw(pictures[i], model, renderer);
        if (!save(buffer, outputs[i])) {
            std::cerr << "artwork: cannot write " << outputs[i] << std::endl;
            ++failures;
        }
        GlFramebuffer::unbind();
    }
    GlFontsManager::destroy();
    destroyGlUtils();
    return failures ? 1 : 0;
}
