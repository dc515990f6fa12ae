/*
 * Defines the shared constants: a bookmark file name, a language text from the build settings,
 * century labels, a null label position, a city size table and the colour palette. Colours given
 * in 8-bit components pass through C255, which divides by 255 in double and narrows to float.
 * These objects are initialised dynamically at namespace scope, so static initialisers in other
 * files must not read them, since the order across files is unspecified.
 */
#include "data/Constants.h"

#include "data/BuildSettings.h"

const std::string BOOKMARK_FILENAME_USERDATA_RELATIVE = "bookmarks.obf";
const std::string LANG_ABREV = TAMBERIN_LANG_ABREV_TEXT;

const wxString NULL_NAME_TEXT = wxT("NULL NAME");
// Year 1, then every hundred years up to 2000: twenty-one labels.
const wxString YEARS_TXT[21] = {
    wxT("1"),    wxT("100"),  wxT("200"),  wxT("300"),  wxT("400"),  wxT("500"),  wxT("600"),
    wxT("700"),  wxT("800"),  wxT("900"),  wxT("1000"), wxT("1100"), wxT("1200"), wxT("1300"),
    wxT("1400"), wxT("1500"), wxT("1600"), wxT("1700"), wxT("1800"), wxT("1900"), wxT("2000")};
const LabelCustomPositionDescriptor NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR(nullptr, -1);
// Indices 0 and 1 map to small, 2 and 3 to medium, 4 to big.
const int CITY_GENERAL_SIZE_FROM_SIZE_INDEX[5] = {0, 0, 1, 1, 2};

const OrvantisRGBColor BLACK_COLOR(0.0f, 0.0f, 0.0f);
const OrvantisRGBColor WHITE_COLOR(1.0f, 1.0f, 1.0f);
const OrvantisRGBColor YELLOW_COLOR(1.0f, 1.0f, 0.0f);
const OrvantisRGBColor LIGHT_YELLOW_COLOR(0.8f, 0.8f, 0.0f);
const OrvantisRGBColor PALE_YELLOW_COLOR(1.0f, 1.0f, 0.6f);
const OrvantisRGBColor BLUE_COLOR(0.0f, 0.0f, 1.0f);
const OrvantisRGBColor RED_COLOR(1.0f, 0.0f, 0.0f);
const OrvantisRGBColor GRAY_30_COLOR(0.3f, 0.3f, 0.3f);
const OrvantisRGBColor GRAY_40_COLOR(0.4f, 0.4f, 0.4f);
const OrvantisRGBColor GRAY_50_COLOR(0.5f, 0.5f, 0.5f);
const OrvantisRGBColor GRAY_80_COLOR(0.8f, 0.8f, 0.8f);
const RGBAColor TRANSPARENT_LIGHT_WHITE_COLOR(1.0f, 1.0f, 1.0f, 0.3f);
const RGBAColor TRANSPARENT_LIGHT_GREY_COLOR(0.8f, 0.8f, 0.8f, 0.7f);
const RGBAColor TRANSPARENT_WHITE_COLOR(1.0f, 1.0f, 1.0f, 0.5f);
const RGBAColor TRANSPARENT_YELLOW_COLOR(1.0f, 1.0f, 0.0f, 0.5f);

// Colours defined from 8-bit components: each component is the float nearest n/255.
#define C255(n) static_cast<float>((n) / 255.0)
const OrvantisRGBColor DIOCESE_COLOR(C255(252), C255(4), C255(2));
const OrvantisRGBColor SEA_COLOR(C255(233), C255(235), C255(246));
const OrvantisRGBColor SEA_BORDER_COLOR(C255(129), C255(135), C255(176));
// ISOLINE_COLOR and ISOLINE_CONTOUR_COLOR hold the same components; ISOLINE_ALPHA_COLOR repeats
// them with alpha 0.3.
const OrvantisRGBColor ISOLINE_COLOR(0.6f, 0.4f, 0.0f);
const RGBAColor ISOLINE_ALPHA_COLOR(0.6f, 0.4f, 0.0f, 0.3f);
const OrvantisRGBColor ISOLINE_CONTOUR_COLOR(0.6f, 0.4f, 0.0f);
const OrvantisRGBColor PROVINCE_BORDER_COLOR(C255(122), C255(54), C255(42));
const OrvantisRGBColor ENTITY_BORDER_COLOR(C255(121), C255(79), C255(68));
const OrvantisRGBColor SUPRA_BORDER_COLOR(C255(167), 0.0f, C255(138));
const OrvantisRGBColor SUPRA_NAME_COLOR(C255(127), 0.0f, C255(98));
const OrvantisRGBColor SEA_NAME_COLOR(C255(99), C255(105), C255(146));
const OrvantisRGBColor CUSTOM_SITE_COLOR(C255(140), C255(8), C255(13));
// The selection fills are translucent with alpha 0.7, while their borders are opaque.
const RGBAColor OWNER_SELECTION_COLOR(0.6f, 0.6f, 0.6f, 0.7f);
const OrvantisRGBColor OWNER_SELECTION_BORDER_COLOR(0.0f, 0.0f, 0.0f);
const RGBAColor HOLDER_SELECTION_COLOR(0.8f, 0.8f, 0.8f, 0.7f);
const OrvantisRGBColor HOLDER_SELECTION_BORDER_COLOR(0.2f, 0.2f, 0.2f);
#undef C255
