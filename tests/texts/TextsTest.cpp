// The text tables before and after initTexts(): the English ids without a
// catalogue, the German texts through the catalogue this tree compiles, loaded
// the way start-up loads it (German locale, lookup prefix, catalogue "tamberin").
// Each test runs in a process of its own, so each starts with empty tables.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "core/Texts.h"

namespace {

std::string utf8(wxString const& text) {
    wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

struct TextCase {
    char const* name;
    std::string (*read)();  // the text as it is now, UTF-8
    char const* english;
    char const* german;  // UTF-8
};

// One text of every kind: tables of wxString, the tool tips' UTF-8 copies,
// single texts, the abbreviation, texts with non-ASCII letters.
TextCase const CASES[] = {
    {"DISPLAY_LAYER_TXT[2]", [] { return utf8(DISPLAY_LAYER_TXT[2]); }, "Sovereign states", "Souveräne Staaten"},
    {"LABELIZED_OBJECTS_TXT[9]", [] { return utf8(LABELIZED_OBJECTS_TXT[9]); }, "Seas", "Meere"},
    {"FONT_SIZE_MODE_TXTS[2]", [] { return utf8(FONT_SIZE_MODE_TXTS[2]); }, "Big", "Groß"},
    {"LEGENDS_TEXTS[6]", [] { return utf8(LEGENDS_TEXTS[6]); }, "City (Arial blue)", "Stadt (Arial blau)"},
    {"MOUNTAINS_STYLE_TXT[1]", [] { return utf8(MOUNTAINS_STYLE_TXT[1]); }, "Contour", "Höhenlinien"},
    {"MAINMAP_TOOLS_TOOLTIP_TXT[1]", [] { return MAINMAP_TOOLS_TOOLTIP_TXT[1]; },
     "Hand tool: drag the map to move around", "Hand-Werkzeug: Karte ziehen, um sie zu verschieben"},
    {"SCALE_TEXT", [] { return SCALE_TEXT; }, "Scale", "Maßstab"},
    {"KILOMETER_ABREV_TEXT", [] { return KILOMETER_ABREV_TEXT; }, "Km", "km"},
    {"SOVEREIGN_STATE_TEXT", [] { return SOVEREIGN_STATE_TEXT; }, "sovereign state", "souveräner Staat"},
    {"CONCENTRIC_CIRCLE_TEXT", [] { return CONCENTRIC_CIRCLE_TEXT; }, "Bordered circle", "Kreis mit Rand"},
    {"ZOOM_PLUS_TOOLTIP_TEXT", [] { return ZOOM_PLUS_TOOLTIP_TEXT; }, "Zoom in", "Vergrößern"},
};

// Texts that share one id read the same in any language.
void expectSharedIdsAgree() {
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) {
        EXPECT_EQ(DISPLAY_LAYER_TXT[i], LABELIZED_OBJECTS_TXT[i - 1]) << i;
    }
    EXPECT_EQ(MINIMAP_NEXT_TOOLTIP_TEXT, MINIMAP_PREVIOUS_TOOLTIP_TEXT);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(utf8(MAINMAP_TOOLS_TOOLTIP_WXTXT[i]), MAINMAP_TOOLS_TOOLTIP_TXT[i]) << i;
    }
}

class TextsTest : public testing::Test {
protected:
    wxInitializer toolkit;
    wxLogNull quiet;  // a refused locale is checked below, not logged
};

TEST_F(TextsTest, EmptyUntilFilledThenTheEnglishIdsWithoutCatalogue) {
    EXPECT_TRUE(DISPLAY_LAYER_TXT[0].empty());
    EXPECT_TRUE(SCALE_TEXT.empty());
    EXPECT_TRUE(MAINMAP_TOOLS_TOOLTIP_TXT[4].empty());

    initTexts();
    for (TextCase const& c : CASES) {
        EXPECT_EQ(c.english, c.read()) << c.name;
    }
    EXPECT_EQ(0u, MAINMAP_TOOLS_TOOLTIP_TXT[4].rfind("Label tool(only in custom view)", 0));
    expectSharedIdsAgree();
}

TEST_F(TextsTest, GermanCatalogueTranslatesTheTables) {
    wxLocale locale;
    ASSERT_TRUE(locale.Init(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT))
        << "the German locale is missing: generate de_DE.UTF-8 (tools/setup.sh)";
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(TESTS_TEXTS_LOCALE_DIR);
    ASSERT_TRUE(locale.AddCatalog("tamberin")) << "no catalogue under " TESTS_TEXTS_LOCALE_DIR;

    initTexts();
    for (TextCase const& c : CASES) {
        EXPECT_EQ(c.german, c.read()) << c.name;
    }
    // The wxString tables hold the characters, not their UTF-8 bytes.
    EXPECT_EQ(wxString(L"Gro\u00DF"), FONT_SIZE_MODE_TXTS[2]);
    EXPECT_EQ(4u, FONT_SIZE_MODE_TXTS[2].length());
    expectSharedIdsAgree();
}

}  // namespace
