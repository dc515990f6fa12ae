#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include <FTGL/ftgl.h>
#include <geos/io/WKTReader.h>

#include "core/Paths.h"
#include "data/Constants.h"
#include "render/GLGeometryDrawer.h"
#include "render/GlFontsManager.h"
#include "render/GlDataFile.h"
#include "render/GlFramebuffer.h"
#include "render/GlUtils.h"
#include "render/GlWriter.h"
#include "render/RenderingContext.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/TempDirectory.h"

namespace {

// Draws into a framebuffer of w x h pixels under a pixel projection (y up).
class PixelCanvas {
public:
    PixelCanvas(int w, int h)
        : buffer(w, h), ctx(UnitRectangle(0, 0, w, h), 1.0, 1.0, UnitRectangle(0, 0, w, h)) {
        buffer.bind();
        glViewport(0, 0, w, h);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        pixelProjection(ctx, true);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glDisableTexture();
    }
    ~PixelCanvas() { GlFramebuffer::unbind(); }
    RgbImage read() const {
        glFinish();
        RgbImage image(buffer.getWidth(), buffer.getHeight());
        buffer.readRGB(image.pixels.data());
        return image;
    }
    GlFramebuffer buffer;
    RenderingContext ctx;
};

const unsigned WHITE = 0xFFFFFF;

}  // namespace

TEST(GlToolkit, ShapesNeedAContextIdAndTheirLists) {
    SKIP_WITHOUT_DISPLAY();
    int savedId = currentId;
    GlUtilsData* savedCurrent = current;
    PixelCanvas canvas(100, 100);
    glColor3f(1, 0, 0);
    currentId = -1;
    drawCircle(UnitVector(50, 50), 20);
    drawIsoceleTriangle(UnitVector(10, 10), 20, 20);
    EXPECT_EQ(WHITE, canvas.read().pixel(50, 50));
    currentId = savedId;
    current = savedCurrent;

    setGlContextId(MAIN_GL_CONTEXT_ID);
    initGlUtils();
    drawCircle(UnitVector(50, 50), 20);
    RgbImage image = canvas.read();
    EXPECT_EQ(0xFF0000u, image.pixel(50, 50));
    EXPECT_EQ(0xFF0000u, image.pixel(50, 31));
    EXPECT_EQ(WHITE, image.pixel(50, 72));
    EXPECT_EQ(WHITE, image.pixel(66, 66));  // outside the circle, inside its box

    destroyGlUtils();
    EXPECT_FALSE(current->listsBuilt);
    initGlUtils();
    EXPECT_TRUE(current->listsBuilt);
    glColor3f(0, 0, 1);
    drawRoundedRectangle(UnitVector(10, 10), 80, 30);
    drawSquare(60, 60, 20, 20, true);
    image = canvas.read();
    EXPECT_EQ(0x0000FFu, image.pixel(50, 25));
    EXPECT_EQ(WHITE, image.pixel(10, 10));  // the rounded corner
    EXPECT_EQ(0x0000FFu, image.pixel(70, 70));
}

TEST(GlToolkit, ErrorCheckWritesOnlyErrors) {
    CollectingDiagnosticSink sink;
    checkGlError("after nothing", 3, 0);
    EXPECT_TRUE(sink.lines().empty());
    checkGlError("after something", 3, GL_INVALID_ENUM);
    EXPECT_EQ(std::vector<std::string>{"ERROR: GL error after something 3:invalid enumerant"},
              sink.lines(DiagnosticLevel::Error));
    EXPECT_EQ(1u, sink.lines().size());
}

// Damaged texts (from view files) are measured and drawn with '?' for every
// byte that starts no valid UTF-8 sequence; valid texts are untouched.
TEST(GlToolkit, InvalidUtf8IsMeasuredAsQuestionMarks) {
    SKIP_WITHOUT_DISPLAY();
    setGlContextId(MAIN_GL_CONTEXT_ID);
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    ASSERT_NE(nullptr, fonts);
    struct Case {
        char const* text;
        char const* measuredAs;
    };
    Case const cases[] = {
        {"Here we a\xff" "e", "Here we a?e"},
        {"\xc3", "?"},                      // cut sequence
        {"\xc0\xaf", "??"},                  // overlong slash
        {"\xed\xa0\x80", "???"},             // surrogate
        {"\xf4\x90\x80\x80x", "????x"},      // beyond U+10FFFF
        {"\xc3\xa5ngk", "\xc3\xa5ngk"},       // valid: unchanged
    };
    for (Case const& c : cases) {
        auto measured = fonts->getTextSize(FT_TIMES, 12, c.text);
        auto expected = fonts->getTextSize(FT_TIMES, 12, c.measuredAs);
        EXPECT_DOUBLE_EQ(expected.first, measured.first) << c.measuredAs;
        EXPECT_DOUBLE_EQ(expected.second, measured.second) << c.measuredAs;
        fonts->renderText(FT_TIMES, 12, c.text);
    }
}

TEST(GlToolkit, FontsMeasureAndDrawPerContext) {
    SKIP_WITHOUT_DISPLAY();
    setGlContextId(MAIN_GL_CONTEXT_ID);
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    ASSERT_NE(nullptr, fonts);
    EXPECT_EQ(fonts, GlFontsManager::getFontManager());

    auto a = fonts->getTextSize(FT_ARIAL, 10, "A");
    auto ab = fonts->getTextSize(FT_ARIAL, 10, "A\nBBBB");
    auto b = fonts->getTextSize(FT_ARIAL, 10, "BBBB");
    auto empty = fonts->getTextSize(FT_ARIAL, 10, "");
    EXPECT_GT(a.first, 0);
    EXPECT_DOUBLE_EQ(b.first, ab.first);
    EXPECT_GT(ab.second, a.second * 1.5);
    EXPECT_EQ(0.0, empty.first);
    EXPECT_DOUBLE_EQ(a.second, empty.second);
    auto nine = fonts->getTextSize(FT_ARIAL, 9, "BBBB");
    EXPECT_NEAR(b.first * 0.9, nine.first, 1e-9);
    auto big = fonts->getTextSize(FT_ARIAL, 52, "BBBB");
    auto prepared = fonts->getTextSize(FT_ARIAL, 26, "BBBB");
    EXPECT_NEAR(prepared.first * 2, big.first, 1e-9);
    auto zero = fonts->getTextSize(FT_ARIAL, 0, "BBBB");
    EXPECT_EQ(0.0, zero.first);
    EXPECT_EQ(0.0, zero.second);

    PixelCanvas canvas(120, 60);
    glEnableTexture();
    glEnableAlpha();
    glColor3f(0, 0, 0);
    glTranslatef(5, 5, 0);
    fonts->renderText(FT_ARIAL_BOLD, 26, "Ag\nAg");
    glLoadIdentity();
    glDisableTexture();
    RgbImage image = canvas.read();
    int dark = 0;
    for (unsigned char v : image.pixels) {
        dark += v < 64;
    }
    EXPECT_GT(dark, 100);
    EXPECT_EQ(WHITE, image.pixel(2, 2));

    setGlContextId(OFFSCREEN_GL_CONTEXT_ID);
    GlFontsManager* second = GlFontsManager::getFontManager();
    EXPECT_NE(fonts, second);
    GlFontsManager::destroy();
    setGlContextId(MAIN_GL_CONTEXT_ID);
    EXPECT_EQ(fonts, GlFontsManager::getFontManager());
}

// The texts of the map draw the pixels the font library's own texture font
// draws (under the model view the font manager used to set up for it), whether
// one text at a time or many in one text state with their own colours, at the
// prepared sizes, at scaled ones and on several lines. Scaled texts may differ
// by one level at the edges of their glyphs: their vertices are placed by the
// processor, not by the model view, and round a little differently.
TEST(GlToolkit, TextsDrawTheFontLibrarysPixels) {
    SKIP_WITHOUT_DISPLAY();
    setGlContextId(MAIN_GL_CONTEXT_ID);
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    ASSERT_NE(nullptr, fonts);
    struct Case {
        FtFontType face;
        unsigned size;
        char const* text;
        int x, y;
        float rgb[3];
    };
    Case const cases[] = {
        {FT_TIMES, 12, "Sacrum Imperium", 3, 100, {0.0f, 0.0f, 0.0f}},
        {FT_ARIAL_BOLD, 26, "AVATAR Wg", 5, 62, {0.8f, 0.1f, 0.1f}},
        {FT_TIMES_ITALIC, 15, "scaled: Tyrol", 140, 105, {0.1f, 0.3f, 0.9f}},
        {FT_ARIAL, 9, "nine \xc3\xa5ngstr\xc3\xb6m", 150, 70, {0.0f, 0.5f, 0.0f}},
        {FT_TIMES_BOLD, 33, "Big", 220, 10, {0.3f, 0.3f, 0.3f}},
        {FT_ARIAL, 14, "two\nlines", 20, 8, {0.5f, 0.0f, 0.5f}},
        {FT_TIMES_BOLD_ITALIC, 20, "", 10, 10, {0.0f, 0.0f, 0.0f}},
    };
    auto libraryTexts = [&](PixelCanvas& canvas) {
        glEnableTexture();
        glEnableAlpha();
        for (Case const& c : cases) {
            unsigned prepared = std::min(std::max(c.size + c.size % 2, 8u), 26u);
            double scale = prepared == c.size ? 1.0 : double(c.size) / prepared;
            FTTextureFont font(GET_FT_FONT_FILENAME(c.face));
            font.FaceSize(prepared, 72);
            glColor3fv(c.rgb);
            glPushMatrix();
            glTranslatef(float(c.x), float(c.y), 0.0f);
            if (scale != 1.0) {
                glScalef(float(scale), float(scale), 1.0f);
            }
            glTranslatef(0.0f, -font.Descender(), 0.0f);
            std::string rest = c.text;
            std::string::size_type lineBreak;
            while ((lineBreak = rest.rfind('\n')) != std::string::npos) {
                font.Render(rest.c_str() + lineBreak + 1);
                glTranslatef(0.0f, font.LineHeight(), 0.0f);
                rest.erase(lineBreak);
            }
            font.Render(rest.c_str());
            glPopMatrix();
        }
        return canvas.read();
    };
    RgbImage expected;
    {
        PixelCanvas canvas(300, 130);
        expected = libraryTexts(canvas);
    }
    RgbImage oneByOne;
    {
        PixelCanvas canvas(300, 130);
        glEnableTexture();
        glEnableAlpha();
        for (Case const& c : cases) {
            glColor3fv(c.rgb);
            glPushMatrix();
            glTranslatef(float(c.x), float(c.y), 0.0f);
            fonts->renderText(c.face, c.size, c.text);
            glPopMatrix();
        }
        oneByOne = canvas.read();
    }
    RgbImage inOneState;
    {
        PixelCanvas canvas(300, 130);
        GlFontsManager::TextState state;
        for (Case const& c : cases) {
            fonts->renderTextAt(c.face, c.size, c.text, c.x, c.y, c.rgb);
        }
        inOneState = canvas.read();
    }
    int dark = 0;
    for (unsigned char v : expected.pixels) {
        dark += v < 128;
    }
    ASSERT_GT(dark, 1000) << "the library drew no texts";
    for (RgbImage const* image : {&oneByOne, &inOneState}) {
        int differing = 0;
        int largest = 0;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                int d = colourDistance(expected.pixel(x, y), image->pixel(x, y));
                differing += d > 1;
                largest = std::max(largest, d);
            }
        }
        EXPECT_EQ(0, differing) << (image == &oneByOne ? "one by one" : "in one state")
                                << ", largest difference " << largest;
    }
}

// The state a text state sets up is undone at its end: texturing and blending
// as they were, the blend function restored.
TEST(GlToolkit, TextStateRestoresEnablesAndBlending) {
    SKIP_WITHOUT_DISPLAY();
    setGlContextId(MAIN_GL_CONTEXT_ID);
    PixelCanvas canvas(10, 10);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ZERO);
    {
        GlFontsManager::TextState state;
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        GlFontsManager::getFontManager()->renderTextAt(FT_ARIAL, 10, "x", 1, 1);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(GL_ONE, source);
    EXPECT_EQ(GL_ZERO, destination);
    glEnableAlpha();
}

// The glyph texture of a context starts a few rows high and grows as glyphs
// come: texts drawn before it grew, at prepared and at scaled sizes, draw the
// same pixels after it grew.
TEST(GlToolkit, TextsDrawTheSameAfterTheGlyphTextureGrows) {
    SKIP_WITHOUT_DISPLAY();
    // A manager of its own: its glyph texture starts at its first height.
    setGlContextId(OFFSCREEN_GL_CONTEXT_ID);
    GlFontsManager::destroy();
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    struct Case {
        FtFontType face;
        unsigned size;
        char const* text;
        int x, y;
    };
    Case const cases[] = {
        {FT_TIMES, 12, "Sacrum Imperium", 3, 100},
        {FT_ARIAL_BOLD, 26, "AVATAR Wg", 5, 62},
        {FT_TIMES_ITALIC, 15, "scaled: Tyrol", 140, 105},
        {FT_ARIAL, 9, "nine \xc3\xa5ngstr\xc3\xb6m", 150, 70},
        {FT_TIMES_BOLD, 33, "Big", 220, 10},
    };
    auto draw = [&] {
        PixelCanvas canvas(300, 130);
        GlFontsManager::TextState state;
        glColor3f(0.1f, 0.2f, 0.6f);
        for (Case const& c : cases) {
            fonts->renderTextAt(c.face, c.size, c.text, c.x, c.y);
        }
        return canvas.read();
    };
    RgbImage before = draw();
    {
        // Every printable character of every face at every prepared size:
        // several times the rows of the first height.
        std::string printable;
        for (char c = ' '; c <= '~'; ++c) {
            printable += c;
        }
        PixelCanvas canvas(10, 10);
        GlFontsManager::TextState state;
        for (int face = 0; face < GlFontsManager::FACE_COUNT; ++face) {
            for (int size = GlFontsManager::SMALLEST_SIZE; size <= GlFontsManager::LARGEST_SIZE; size += 2) {
                fonts->renderTextAt(FtFontType(face), unsigned(size), printable.c_str(), 0, 0);
            }
        }
    }
    RgbImage after = draw();
    GlFontsManager::destroy();
    setGlContextId(MAIN_GL_CONTEXT_ID);

    int dark = 0;
    for (unsigned char v : before.pixels) {
        dark += v < 128;
    }
    ASSERT_GT(dark, 1000) << "no texts drawn";
    int differing = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            differing += before.pixel(x, y) != after.pixel(x, y);
        }
    }
    EXPECT_EQ(0, differing);
}

// A font file that cannot be loaded is reported once per prepared size, when
// a text first needs that size; its texts measure 0 by 0 and draw nothing,
// and the other faces are unaffected.
TEST(GlToolkit, AMissingFontFileIsReportedOncePerPreparedSize) {
    SKIP_WITHOUT_DISPLAY();
    std::string const saved = FT_FONT_FILENAMES[FT_ARIAL];
    FT_FONT_FILENAMES[FT_ARIAL] = "/nonexistent/a.f";
    setGlContextId(OFFSCREEN_GL_CONTEXT_ID);
    GlFontsManager::destroy();
    CollectingDiagnosticSink sink;
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    FT_FONT_FILENAMES[FT_ARIAL] = saved;
    RgbImage image;
    {
        PixelCanvas canvas(60, 30);
        GlFontsManager::TextState state;
        glColor3f(0, 0, 0);
        // Sizes 9 and 10 share the prepared size 10; 14 is a second one.
        for (unsigned size : {10u, 10u, 9u, 14u, 14u}) {
            auto measured = fonts->getTextSize(FT_ARIAL, size, "Ag");
            EXPECT_EQ(0.0, measured.first) << size;
            EXPECT_EQ(0.0, measured.second) << size;
            fonts->renderTextAt(FT_ARIAL, size, "Ag", 5, 5);
        }
        image = canvas.read();
    }
    EXPECT_GT(fonts->getTextSize(FT_ARIAL_BOLD, 10, "Ag").first, 0.0);
    GlFontsManager::destroy();
    setGlContextId(MAIN_GL_CONTEXT_ID);

    EXPECT_EQ(2, sink.count("ERROR: Problem while loading FT font /nonexistent/a.f"));
    EXPECT_EQ(2u, sink.lines().size());
    EXPECT_EQ(std::vector<unsigned char>(image.pixels.size(), 0xFF), image.pixels);
}

TEST(GlToolkit, PlayedStreamsDrawTheirColoursAndCloseDamagedPrimitives) {
    SKIP_WITHOUT_DISPLAY();
    setGlContextId(MAIN_GL_CONTEXT_ID);
    PixelCanvas canvas(60, 60);
    std::ostringstream out;
    GlWriter w(&out);
    w.writeColor(OrvantisRGBColor(0.5f, 0.25f, 1.0f));
    w.writeBegin(GL_QUADS);
    w.writeVertex(10, 10);
    w.writeVertex(10, 30);
    w.writeVertex(30, 30);
    w.writeVertex(30, 10);
    w.writeEnd();
    std::string data = out.str();
    GLGeometryDrawer drawer;
    int position = 0;
    CollectingDiagnosticSink sink;
    drawer.drawGlCommandsBuffer(&data[0], int(data.size()), &position);
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_EQ(rgb(0.5f, 0.25f, 1.0f), canvas.read().pixel(20, 20));

    // A stream that ends inside its primitive is closed, so later drawing works.
    std::string open = data.substr(0, data.size() - 1);
    position = 0;
    drawer.drawGlCommandsBuffer(&open[0], int(open.size()), &position);
    EXPECT_TRUE(sink.contains("ERROR: glOp data ends inside a primitive"));
    EXPECT_FALSE(sink.contains("GL error"));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    glColor3f(0, 1, 0);
    drawSquare(40, 40, 10, 10, true);
    EXPECT_EQ(0x00FF00u, canvas.read().pixel(45, 45));
}

// Files are compiled into display lists as the list builder does. A colour
// command after the first vertex of a primitive, or a primitive mode beyond the
// classic ones (never written by our writer; some drivers read past their
// buffers compiling them) is damage: the file's error line, and nothing from
// there on is compiled.
TEST(GlToolkit, AColourAfterTheFirstVertexEndsTheFile) {
    SKIP_WITHOUT_DISPLAY();
    setGlContextId(MAIN_GL_CONTEXT_ID);
    TempDirectory dir;
    std::string damagedDir = std::getenv("TAMBERIN_DAMAGED_DIR");
    dir.copy(damagedDir + "/strips-colour-after-first-vertex.dat", "damaged.dat");
    dir.copy(damagedDir + "/strips-colour-after-first-vertex-fuzzed.dat", "fuzzed.dat");
    // The same strips as the writer orders them: begin, colour, vertices.
    std::string damaged = dir.read("damaged.dat");
    ASSERT_EQ(69u, damaged.size());
    dir.write("ordered.dat", damaged.substr(0, 3) + damaged.substr(12, 7) + damaged.substr(3, 9) + damaged.substr(19));

    // A primitive of an adjacency mode with one vertex (some drivers read past
    // their buffers compiling it): begin 0x0C or 0x0D, one vertex, end.
    std::string const vertex("v\0\0\0\0\0\0\0\0", 9);
    dir.write("adjacency.dat", std::string("b\x0c\0", 3) + vertex + "e");
    dir.write("strip-adjacency.dat", std::string("b\x0d\0", 3) + vertex + "e");

    char const* const colourAfterVertex = "colour command '";
    const struct {
        char const* file;
        char const* error;  // what the damage line names, or null for a sound file
    } cases[] = {{"ordered.dat", nullptr},
                 {"damaged.dat", colourAfterVertex},
                 {"fuzzed.dat", colourAfterVertex},
                 {"adjacency.dat", "primitive mode 12 "},
                 {"strip-adjacency.dat", "primitive mode 13 "}};
    for (auto const& c : cases) {
        PixelCanvas canvas(20, 20);
        glColor3f(0, 0, 0);
        GLGeometryDrawer drawer;
        GLuint list = glGenLists(1);
        CollectingDiagnosticSink sink;
        glNewList(list, GL_COMPILE);
        EXPECT_TRUE(drawGlDataFile(drawer, dir.file(c.file)));
        glEndList();
        glCallList(list);
        glDeleteLists(list, 1);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError()) << c.file;
        std::vector<std::string> errors = sink.lines(DiagnosticLevel::Error);
        if (c.error) {
            ASSERT_EQ(1u, errors.size()) << c.file;
            EXPECT_EQ(0u, errors[0].find(std::string("ERROR: glOp data damaged: ") + c.error)) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << c.file;
        }
        RgbImage image = canvas.read();
        int drawn = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                drawn += image.pixel(x, y) != WHITE;
            }
        }
        if (c.error == colourAfterVertex || !c.error) {
            EXPECT_EQ(c.error != nullptr, drawn == 0) << c.file << ": " << drawn << " pixels drawn";
        }
    }
}
