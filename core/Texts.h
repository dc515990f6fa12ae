/*
 * Declares the translated interface texts that initTexts in core/Texts.cpp fills. There are
 * wxString tables for indexed lists, and UTF-8 std::string values for single words and tooltips.
 * Each table's length is fixed here and must equal its id table's, whose order gives each index
 * its meaning.
 */
#pragma once

// The user-interface texts: English message ids translated once at start-up by
// initTexts(), then read-only. Empty until initTexts() runs.

#include <string>

#include <wx/string.h>

// Index 0 is colours and 14 bookmarks, following the id order.
extern wxString DISPLAY_LAYER_TXT[15];
// The same kinds as the display layers but shifted by one, since there is no colours entry:
// supranational entities are at 0 here and at 1 there. Index 4 is dependent states and 9 seas.
extern wxString LABELIZED_OBJECTS_TXT[10];
extern wxString MOUNTAINS_STYLE_TXT[2];
extern wxString FONT_SIZE_MODE_TXTS[3];
extern wxString LEGENDS_TEXTS[7];
// The same five tooltips as MAINMAP_TOOLS_TOOLTIP_TXT, one held as wxString and the other as
// UTF-8.
extern wxString MAINMAP_TOOLS_TOOLTIP_WXTXT[5];
extern std::string MAINMAP_TOOLS_TOOLTIP_TXT[5];

extern std::string KILOMETER_ABREV_TEXT;
extern std::string SCALE_TEXT;
extern std::string METERS_PER_PIXEL_TEXT;
extern std::string COPYRIGHT_TEXT;
extern std::string SHORT_FORM_TEXT;
extern std::string LONG_FORM_TEXT;
extern std::string VARIANT_TEXT;
extern std::string TO_TEXT;
extern std::string IN_TEXT;
extern std::string BOOKMARK_TEXT;
extern std::string SEA_TEXT;
extern std::string CUSTOM_LABEL_TEXT;
extern std::string SUPRANATIONAL_ENTITY_TEXT;
extern std::string SECOND_LEVEL_DIVISION_TEXT;
extern std::string FIRST_LEVEL_DIVISION_TEXT;
extern std::string SOVEREIGN_STATE_TEXT;
extern std::string DEPENDENT_STATE_TEXT;
extern std::string AUTONOMOUS_PEOPLE_TEXT;
extern std::string CITY_TEXT;
extern std::string TIMES_TEXT;
extern std::string TIMES_BOLD_TEXT;
extern std::string TIMES_ITALIC_TEXT;
extern std::string TIMES_BOLD_ITALIC_TEXT;
extern std::string ARIAL_TEXT;
extern std::string ARIAL_BOLD_TEXT;
extern std::string CROSS_TEXT;
extern std::string SQUARE_TEXT;
extern std::string TRIANGLE_TEXT;
extern std::string CONCENTRIC_CIRCLE_TEXT;
extern std::string SIMPLE_CIRCLE_TEXT;
extern std::string UNKNOWN_TEXT;
extern std::string MOVE_DOWNWARD_TOOLTIP_TEXT;
extern std::string MOVE_UPWARD_TOOLTIP_TEXT;
extern std::string MOVE_LEFTWARD_TOOLTIP_TEXT;
extern std::string MOVE_RIGHTWARD_TOOLTIP_TEXT;
extern std::string MINIMAP_MAIN_TOOLTIP_TEXT;
extern std::string MINIMAP_NEXT_TOOLTIP_TEXT;
extern std::string MINIMAP_PREVIOUS_TOOLTIP_TEXT;
extern std::string ZOOM_CURSOR_TOOLTIP_TEXT;
extern std::string ZOOM_PLUS_TOOLTIP_TEXT;
extern std::string ZOOM_MINUS_TOOLTIP_TEXT;
extern std::string ZOOM_GENERAL_TOOLTIP_TEXT;

// Fills every text from its message id through the installed locale (the id
// itself when no catalogue translates it).
void initTexts();
