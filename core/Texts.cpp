/*
 * Fills the user-interface text globals declared in core/Texts.h from English message ids through
 * wxGetTranslation, inside initTexts. Lists go through translateTable, which pairs each id with
 * the slot of the same index, so the order of an id table fixes what each displayed index shows.
 * Single texts go through translate, which keeps the translation as UTF-8 bytes in a std::string.
 * The main-map tooltips are translated once into wxString and then copied to UTF-8, so both forms
 * match. Each call overwrites every global with the translations of the locale installed at that
 * moment.
 */
#include "core/Texts.h"

#include <wx/intl.h>

#include "core/BuildTexts.h"

// Each table's length matches its id table below; translateTable takes both through one N, so a
// size mismatch fails to compile.
wxString DISPLAY_LAYER_TXT[15];
wxString LABELIZED_OBJECTS_TXT[10];
wxString MOUNTAINS_STYLE_TXT[2];
wxString FONT_SIZE_MODE_TXTS[3];
wxString LEGENDS_TEXTS[7];
wxString MAINMAP_TOOLS_TOOLTIP_WXTXT[5];
// UTF-8 copies of MAINMAP_TOOLS_TOOLTIP_WXTXT, index for index, for callers that take std::string.
std::string MAINMAP_TOOLS_TOOLTIP_TXT[5];

// Each single text holds the UTF-8 bytes of its translation.
std::string KILOMETER_ABREV_TEXT;
std::string SCALE_TEXT;
std::string METERS_PER_PIXEL_TEXT;
std::string COPYRIGHT_TEXT;
std::string SHORT_FORM_TEXT;
std::string LONG_FORM_TEXT;
std::string VARIANT_TEXT;
std::string TO_TEXT;
std::string IN_TEXT;
std::string BOOKMARK_TEXT;
std::string SEA_TEXT;
std::string CUSTOM_LABEL_TEXT;
std::string SUPRANATIONAL_ENTITY_TEXT;
std::string SECOND_LEVEL_DIVISION_TEXT;
std::string FIRST_LEVEL_DIVISION_TEXT;
std::string SOVEREIGN_STATE_TEXT;
std::string DEPENDENT_STATE_TEXT;
std::string AUTONOMOUS_PEOPLE_TEXT;
std::string CITY_TEXT;
std::string TIMES_TEXT;
std::string TIMES_BOLD_TEXT;
std::string TIMES_ITALIC_TEXT;
std::string TIMES_BOLD_ITALIC_TEXT;
std::string ARIAL_TEXT;
std::string ARIAL_BOLD_TEXT;
std::string CROSS_TEXT;
std::string SQUARE_TEXT;
std::string TRIANGLE_TEXT;
std::string CONCENTRIC_CIRCLE_TEXT;
std::string SIMPLE_CIRCLE_TEXT;
std::string UNKNOWN_TEXT;
std::string MOVE_DOWNWARD_TOOLTIP_TEXT;
std::string MOVE_UPWARD_TOOLTIP_TEXT;
std::string MOVE_LEFTWARD_TOOLTIP_TEXT;
std::string MOVE_RIGHTWARD_TOOLTIP_TEXT;
std::string MINIMAP_MAIN_TOOLTIP_TEXT;
std::string MINIMAP_NEXT_TOOLTIP_TEXT;
std::string MINIMAP_PREVIOUS_TOOLTIP_TEXT;
std::string ZOOM_CURSOR_TOOLTIP_TEXT;
std::string ZOOM_PLUS_TOOLTIP_TEXT;
std::string ZOOM_MINUS_TOOLTIP_TEXT;
std::string ZOOM_GENERAL_TOOLTIP_TEXT;

namespace {

// Entry i of the table receives the translation of id i, so reordering an id table changes what
// every index means to its readers.
template <size_t N>
void translateTable(wxString (&table)[N], const char* const (&ids)[N]) {
    for (size_t i = 0; i < N; ++i) {
        // Ids are decoded as UTF-8, so a non-ASCII id reaches the catalogue intact whatever the
        // locale's encoding.
        table[i] = wxGetTranslation(wxString::FromUTF8(ids[i]));
    }
}

// Copies by the buffer's length, so the string ends where the converted text ends rather than at
// the first zero byte.
std::string utf8(wxString const& text) {
    wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

// Same lookup as translateTable, for a single text kept as UTF-8 bytes.
void translate(std::string& text, const char* id) {
    text = utf8(wxGetTranslation(wxString::FromUTF8(id)));
}

// wxTRANSLATE marks the ids for the catalogue's extraction.
const char* const DISPLAY_LAYER_IDS[15] = {wxTRANSLATE("Colors"),
                                           wxTRANSLATE("Supranational entities"),
                                           wxTRANSLATE("Sovereign states"),
                                           wxTRANSLATE("1st level divisions"),
                                           wxTRANSLATE("2nd level divisions"),
                                           wxTRANSLATE("Uncertain borders"),
                                           wxTRANSLATE("Autonomous peoples"),
                                           wxTRANSLATE("Small cities"),
                                           wxTRANSLATE("Medium cities"),
                                           wxTRANSLATE("Big cities"),
                                           wxTRANSLATE("Small rivers"),
                                           wxTRANSLATE("Big rivers"),
                                           wxTRANSLATE("Mountains"),
                                           wxTRANSLATE("Labels"),
                                           wxTRANSLATE("Bookmarks")};
// Eight of these ids repeat display-layer ids; a repeated id has one catalogue entry, so both
// lists show the same translation for it.
const char* const LABELIZED_OBJECTS_IDS[10] = {wxTRANSLATE("Supranational entities"),
                                               wxTRANSLATE("Sovereign states"),
                                               wxTRANSLATE("1st level divisions"),
                                               wxTRANSLATE("2nd level divisions"),
                                               wxTRANSLATE("Dependent states"),
                                               wxTRANSLATE("Autonomous peoples"),
                                               wxTRANSLATE("Small cities"),
                                               wxTRANSLATE("Medium cities"),
                                               wxTRANSLATE("Big cities"),
                                               wxTRANSLATE("Seas")};
const char* const MOUNTAINS_STYLE_IDS[2] = {wxTRANSLATE("Shaded"), wxTRANSLATE("Contour")};
const char* const FONT_SIZE_MODE_IDS[3] = {wxTRANSLATE("Small"), wxTRANSLATE("Medium"), wxTRANSLATE("Big")};
// Font and colour words are part of each id, so rewording one leaves its existing translations
// unmatched until the catalogue is updated.
const char* const LEGENDS_IDS[7] = {wxTRANSLATE("Supranational entity (Arial purple)"),
                                    wxTRANSLATE("Sovereign state (Arial black bold)"),
                                    wxTRANSLATE("1st level division (Times red bold italic)"),
                                    wxTRANSLATE("2nd level division (Times grey italic)"),
                                    wxTRANSLATE("Dependent state (Times grey bold italic)"),
                                    wxTRANSLATE("Autonomous people (Arial grey)"),
                                    wxTRANSLATE("City (Arial blue)")};
// One tooltip per main-map tool, in the index order that both tooltip arrays keep.
const char* const TOOLTIP_IDS[5] = {
    wxTRANSLATE("Info tool: click to get information about a territory or a city, right click to clear the selection"),
    wxTRANSLATE("Hand tool: drag the map to move around"),
    wxTRANSLATE("Zoom tool: draw square or double-click to zoom on a specific area or right click to zoom out"),
    wxTRANSLATE("Pin tool: double-click to create bookmark, right click to modify or delete and drag to move"),
    wxTRANSLATE("Label tool(only in custom view): double-click to create label, right click to modify or delete and "
                "drag to move")};

}  // namespace

void initTexts() {
    translateTable(DISPLAY_LAYER_TXT, DISPLAY_LAYER_IDS);
    translateTable(LABELIZED_OBJECTS_TXT, LABELIZED_OBJECTS_IDS);
    translateTable(MOUNTAINS_STYLE_TXT, MOUNTAINS_STYLE_IDS);
    translateTable(FONT_SIZE_MODE_TXTS, FONT_SIZE_MODE_IDS);
    translateTable(LEGENDS_TEXTS, LEGENDS_IDS);
    translateTable(MAINMAP_TOOLS_TOOLTIP_WXTXT, TOOLTIP_IDS);
    // Copied from the translated table rather than looked up again, so the two forms always hold
    // the same text.
    for (int i = 0; i < 5; ++i) {
        MAINMAP_TOOLS_TOOLTIP_TXT[i] = utf8(MAINMAP_TOOLS_TOOLTIP_WXTXT[i]);
    }

    translate(KILOMETER_ABREV_TEXT, "Km");
    translate(SCALE_TEXT, "Scale");
    translate(METERS_PER_PIXEL_TEXT, "meters per pixel");
    // This id is a build constant rather than a literal, so its catalogue entry must match that
    // constant's text exactly.
    translate(COPYRIGHT_TEXT, TAMBERIN_COPYRIGHT_TEXT);
    translate(SHORT_FORM_TEXT, "short form");
    translate(LONG_FORM_TEXT, "long form");
    translate(VARIANT_TEXT, "variant");
    translate(TO_TEXT, "to");
    translate(IN_TEXT, "in");
    translate(BOOKMARK_TEXT, "bookmark");
    translate(SEA_TEXT, "sea");
    translate(CUSTOM_LABEL_TEXT, "custom label");
    translate(SUPRANATIONAL_ENTITY_TEXT, "supranational entity");
    translate(SECOND_LEVEL_DIVISION_TEXT, "2nd level division");
    translate(FIRST_LEVEL_DIVISION_TEXT, "1st level division");
    translate(SOVEREIGN_STATE_TEXT, "sovereign state");
    translate(DEPENDENT_STATE_TEXT, "dependent state");
    translate(AUTONOMOUS_PEOPLE_TEXT, "autonomous people");
    translate(CITY_TEXT, "city");
    translate(TIMES_TEXT, "Times New Roman");
    translate(TIMES_BOLD_TEXT, "Times New Roman, bold");
    translate(TIMES_ITALIC_TEXT, "Times New Roman, italic");
    translate(TIMES_BOLD_ITALIC_TEXT, "Times New Roman, bold + italic");
    translate(ARIAL_TEXT, "Arial");
    translate(ARIAL_BOLD_TEXT, "Arial, bold");
    translate(CROSS_TEXT, "Cross");
    translate(SQUARE_TEXT, "Square");
    translate(TRIANGLE_TEXT, "Triangle");
    translate(CONCENTRIC_CIRCLE_TEXT, "Bordered circle");
    translate(SIMPLE_CIRCLE_TEXT, "Circle");
    translate(UNKNOWN_TEXT, "unknown");
    translate(MOVE_DOWNWARD_TOOLTIP_TEXT, "Move downward");
    translate(MOVE_UPWARD_TOOLTIP_TEXT, "Move upward");
    translate(MOVE_LEFTWARD_TOOLTIP_TEXT, "Move leftward");
    translate(MOVE_RIGHTWARD_TOOLTIP_TEXT, "Move rightward");
    translate(MINIMAP_MAIN_TOOLTIP_TEXT, "Click to center the view or drag the view area");
    // Next and previous share one id, so they always show the same translation.
    translate(MINIMAP_NEXT_TOOLTIP_TEXT, "Click to display this year");
    translate(MINIMAP_PREVIOUS_TOOLTIP_TEXT, "Click to display this year");
    translate(ZOOM_CURSOR_TOOLTIP_TEXT, "Move the cursor to adjust zoom level");
    translate(ZOOM_PLUS_TOOLTIP_TEXT, "Zoom in");
    translate(ZOOM_MINUS_TOOLTIP_TEXT, "Zoom out");
    translate(ZOOM_GENERAL_TOOLTIP_TEXT, "Adjust zoom level");
}
