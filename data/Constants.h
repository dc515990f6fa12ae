/*
 * Declares the constants defined in data/Constants.cpp: file names, century labels, a null label
 * position, a city size table, and colours. Opaque colours use the plain RGB type, whose
 * alphaValue is -1, and translucent ones use RGBAColor. Read them only after static
 * initialisation.
 */
#pragma once

#include <string>
#include <utility>

#include <wx/string.h>

#include "core/OrvantisRGBColor.h"
#include "core/RGBAColor.h"

// Only pointers to Label appear here, so a forward declaration is enough.
class Label;

// One displayed position of a label: the label and the index of the position.
typedef std::pair<const Label*, int> LabelCustomPositionDescriptor;

extern const std::string BOOKMARK_FILENAME_USERDATA_RELATIVE;
extern const std::string LANG_ABREV;

extern const wxString NULL_NAME_TEXT;
// Index i is year 100 * i, except index 0, which is year 1.
extern const wxString YEARS_TXT[21];
// A null label with index -1; compare against it to detect the absence of a custom position.
extern const LabelCustomPositionDescriptor NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
// General size (0 small, 1 medium, 2 big) by importance index.
extern const int CITY_GENERAL_SIZE_FROM_SIZE_INDEX[5];

// Opaque colours, whose alphaValue gives -1.
extern const OrvantisRGBColor BLACK_COLOR;
extern const OrvantisRGBColor WHITE_COLOR;
extern const OrvantisRGBColor YELLOW_COLOR;
extern const OrvantisRGBColor LIGHT_YELLOW_COLOR;
extern const OrvantisRGBColor PALE_YELLOW_COLOR;
extern const OrvantisRGBColor BLUE_COLOR;
extern const OrvantisRGBColor RED_COLOR;
extern const OrvantisRGBColor GRAY_30_COLOR;
extern const OrvantisRGBColor GRAY_40_COLOR;
extern const OrvantisRGBColor GRAY_50_COLOR;
extern const OrvantisRGBColor GRAY_80_COLOR;
// Translucent colours, with alphas from 0.3 to 0.7.
extern const RGBAColor TRANSPARENT_LIGHT_WHITE_COLOR;
extern const RGBAColor TRANSPARENT_LIGHT_GREY_COLOR;
extern const RGBAColor TRANSPARENT_WHITE_COLOR;
extern const RGBAColor TRANSPARENT_YELLOW_COLOR;

extern const OrvantisRGBColor DIOCESE_COLOR;
extern const OrvantisRGBColor SEA_COLOR;
extern const OrvantisRGBColor SEA_BORDER_COLOR;
extern const OrvantisRGBColor ISOLINE_COLOR;
extern const RGBAColor ISOLINE_ALPHA_COLOR;
extern const OrvantisRGBColor ISOLINE_CONTOUR_COLOR;
extern const OrvantisRGBColor PROVINCE_BORDER_COLOR;
extern const OrvantisRGBColor ENTITY_BORDER_COLOR;
extern const OrvantisRGBColor SUPRA_BORDER_COLOR;
extern const OrvantisRGBColor SUPRA_NAME_COLOR;
extern const OrvantisRGBColor SEA_NAME_COLOR;
extern const OrvantisRGBColor CUSTOM_SITE_COLOR;
extern const RGBAColor OWNER_SELECTION_COLOR;
extern const OrvantisRGBColor OWNER_SELECTION_BORDER_COLOR;
extern const RGBAColor HOLDER_SELECTION_COLOR;
extern const OrvantisRGBColor HOLDER_SELECTION_BORDER_COLOR;
