#pragma once

// The compiled-in style tables: everything that depends on the zoom (which
// layers show, label point sizes, city dot sizes, line widths), by units per
// pixel (UPP). Installed once at start-up by readStyleFile, read-only afterwards.

#include <string>

#include "core/OrvantisRGBColor.h"
#include "core/OrvantisLayer.h"

const int UPP_LEVEL_COUNT = 14;
const int LAYERS_UPP_COUNT = 10;
const int LABEL_SIZE_COLUMNS = 11;
const int LINE_WIDTH_CLASSES = 14;

// UPP value of each level, coarsest (0) to finest (13).
extern const int UPP_LEVEL_VALUES[UPP_LEVEL_COUNT];

extern double LAYERS_UPP[LAYERS_UPP_COUNT];
extern double LABELS_SIZE[UPP_LEVEL_COUNT][LABEL_SIZE_COLUMNS];
extern double CITIES_SIZE[UPP_LEVEL_COUNT][LABEL_SIZE_COLUMNS];
extern double LINE_WIDTHS[LINE_WIDTH_CLASSES];
extern const int ORVANTIS_LAYER_TO_LINE_WIDTH_LAYER[ORVANTIS_LAYER_COUNT];
extern float LAYER_BORDER_LINE_WIDTH[ORVANTIS_LAYER_COUNT];
extern const unsigned short LAYER_BORDER_STIPPLE_PATTERN[ORVANTIS_LAYER_COUNT];
extern const bool IS_YEAR_DEPENDENT[ORVANTIS_LAYER_COUNT];

extern int DISPLAY_ENTITY_MIN_UPP;
extern int DISPLAY_PROVINCE_MAX_UPP;
extern int DISPLAY_DIOCESE_MAX_UPP;
extern int DISPLAY_BIG_CITY_MAX_UPP;
extern int DISPLAY_MEDIUM_CITY_MAX_UPP;
extern int DISPLAY_SMALL_CITY_MAX_UPP;
extern int DISPLAY_MOUNTAINS_MAX_UPP;
extern int DISPLAY_BIG_RIVERS_MAX_UPP;
extern int DISPLAY_SMALL_RIVERS_MAX_UPP;

extern double LABELS_LAYER_MAX_UPP[LABELS_LAYER_COUNT];
extern const int LABELS_LAYER_TO_STYLE_LABEL_SIZE[LABELS_LAYER_COUNT];
extern const FtFontType LABEL_FONT_TYPE[LABELS_LAYER_COUNT];
extern const OrvantisRGBColor* const LABEL_FONT_COLORS[LABELS_LAYER_COUNT];
// First label layer of each label switch.
extern const int LABELS_DLAYER_LABELS_LAYER[LABELS_DISPLAY_LAYER_COUNT];
extern const float FONT_SIZE_MODE_SCALE_FACTOR[3];
extern const float FONT_SIZE_MODE_CITY_SCALE_FACTOR[3];

extern bool styleLoaded;

// Installs every table; the path is not read (the values are compiled in).
void readStyleFile(std::string path);
int UPP_TO_UPP_LEVEL(int upp);
int LABEL_FONT_SIZE(LabelsLayer layer, double upp);
double GET_CITY_PIXEL_SIZE(int sizeClass, double upp, FontSizeMode mode);
// Null for the layers whose strokes keep the colour written in their data.
OrvantisRGBColor const* GET_LAYER_BORDER_COLOR(OrvantisLayer layer);
OrvantisRGBColor const* GET_LABEL_FONT_COLOR(LabelsLayer layer);
void resetMaxUppValues();
void resetBordersLineWidths();

// Style-file line readers; each returns true on the line of UPP 500, the last
// of its section.
bool readLayerUppLine(std::string line);
bool readLabelSizeLine(std::string line);
bool readCitySizeLine(std::string line);
bool readBaseLineWidthLine(std::string line);
