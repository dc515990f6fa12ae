/*
 * Keeps the zoom-dependent style tables as mutable globals: layer visibility limits, label point
 * sizes and city dot sizes per upp level, and line widths per class. Fixed per-layer tables sit
 * beside them. A static object copies the compiled-in INSTALLED_* values into the mutable tables
 * during static initialisation; readStyleFile repeats that copy and sets styleLoaded. Before
 * styleLoaded is set, the size functions use fixed upp thresholds; after it, they index the tables
 * by upp level. The line readers overwrite table cells from comma-separated rows keyed by a
 * level's upp. resetMaxUppValues and resetBordersLineWidths carry those tables into the DISPLAY_*
 * limits, the label limits and the border widths.
 */
#include "render/StyleTables.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "data/Constants.h"

namespace {

// No view can reach this upp, since RenderingContext caps upp at 15000.
const double NEVER_HIDDEN = 999999999.0;

// Each column is the largest upp at which a layer still shows. resetMaxUppValues reads column 1
// for dioceses, 2 for entities and provinces, 4 to 6 for big, medium and small cities, 7 for
// mountains, and 8 and 9 for big and small rivers.
const double INSTALLED_LAYERS_UPP[LAYERS_UPP_COUNT] = {
    NEVER_HIDDEN, 3500, 3500, NEVER_HIDDEN, 4000, 1750, 750, 4000, NEVER_HIDDEN, 1750};

// Rows follow UPP_LEVEL_VALUES; columns are reached through LABELS_LAYER_TO_STYLE_LABEL_SIZE. Once
// the style is loaded, a 0 cell gives a font size of 0.
const double INSTALLED_LABELS_SIZE[UPP_LEVEL_COUNT][LABEL_SIZE_COLUMNS] = {
    {10, 9, 0, 0, 0, 0, 9, 0, 0, 0, 11},          {10, 9, 0, 0, 0, 0, 9, 0, 0, 0, 11},
    {10, 10, 0, 0, 0, 0, 10, 0, 0, 0, 12},        {10, 10, 0, 0, 0, 0, 10, 6, 0, 0, 12},
    {11, 11, 9, 8, 9, 0, 11, 7, 0, 0, 12},        {12, 12, 9, 8, 9, 0, 12, 8, 0, 0, 13},
    {12, 12, 10, 9, 10, 0, 12, 8, 5, 0, 13},      {13, 13, 12, 11, 11, 0, 13, 9, 6, 0, 14},
    {14, 14, 13, 12, 12, 8, 14, 9, 6, 0, 15},     {15, 15, 14, 13, 13, 9, 15, 10, 7, 0, 15},
    {15, 15, 14, 13, 14, 9, 15, 10, 7, 5, 16},    {16, 16, 15, 14, 14, 10, 16, 11, 8, 6, 17},
    {17, 17, 16, 14, 15, 11, 17, 11, 8, 6, 18},   {18, 18, 16, 15, 16, 12, 18, 12, 11, 9, 19},
};

// Small, medium, big dot diameters per level; the other columns stay 0.
const double INSTALLED_CITY_SIZES[UPP_LEVEL_COUNT][3] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 2}, {0, 0, 2}, {0, 0, 2},
    {0, 1, 3}, {0, 2, 3}, {0, 2, 3}, {1, 2, 3}, {2, 3, 4}, {2, 3, 4}, {3, 4, 5},
};

// Indexed by the width class taken from ORVANTIS_LAYER_TO_LINE_WIDTH_LAYER.
const double INSTALLED_LINE_WIDTHS[LINE_WIDTH_CLASSES] = {2,   1,   0.8, 0.5, 2.5, 2.5, 1,
                                                          1,   0.5, 0.1, 0.2, 0.5, 0.8, 1};

// Same values as the initial LABELS_LAYER_MAX_UPP, so installTables can restore it.
const double INSTALLED_LABELS_LAYER_MAX_UPP[LABELS_LAYER_COUNT] = {
    3500, 3500, -1, 3500, 3500, -1, 750, 1750, 4000, -1, -1, 3500, 3500, -1, -1, 3500};

// Comma-separated cells of a style-file line.
std::vector<std::string> splitCells(std::string const& line) {
    // n commas give n + 1 cells and nothing is trimmed: "a,,b" gives "a", "", "b", and an empty
    // line gives one empty cell.
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return cells;
        }
        start = comma + 1;
    }
}

// Parses a number in the classic locale; blanks around it are allowed, anything
// unreadable gives 0 (a cell that changes nothing).
double cellValue(std::string const& cell) {
    std::string::size_type first = cell.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return 0.0;
    }
    double value = 0.0;
    char const* begin = cell.data() + first;
    // std::from_chars rejects a leading '+', so it is skipped: "+12" reads as 12. Parsing stops at
    // the first character that cannot continue the number, so " 12x" also gives 12.
    if (*begin == '+') {
        ++begin;
    }
    auto result = std::from_chars(begin, cell.data() + cell.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

std::string cellAt(std::vector<std::string> const& cells, std::size_t i) {
    // Cells beyond the end of a short row read as empty, so they give 0 and change nothing.
    return i < cells.size() ? cells[i] : std::string();
}

// Level of the UPP in the first cell of a line, -1 when it is no level value.
int lineLevel(std::vector<std::string> const& cells, int* upp) {
    *upp = int(cellValue(cellAt(cells, 0)));
    // The cast truncates, so "500.7" matches level 500. An empty or unreadable first cell gives
    // upp 0, which UPP_TO_UPP_LEVEL maps to level 0.
    return UPP_TO_UPP_LEVEL(*upp);
}

// Level of an arbitrary UPP: the first level value greater than it, from the
// finest up; -1 from 999999 on.
int uppLookupLevel(double upp) {
    // upp 1600 gives level 8 (1750), upp 500 gives 12 (750) and upp 400 gives 13; this relies on
    // UPP_LEVEL_VALUES strictly decreasing.
    for (int level = UPP_LEVEL_COUNT - 1; level >= 0; --level) {
        if (UPP_LEVEL_VALUES[level] > upp) {
            return level;
        }
    }
    return -1;
}

// Fixed thresholds used before the style is loaded: dioceses at upp 2500 get 12, and big cities at
// 1000 get 10.
int builtInLabelFontSize(LabelsLayer layer, double u) {
    switch (layer) {
    case LABELS_PROVINCES:
        return u > 800 ? 12 : 14;
    case LABELS_DIOCESES:
    case LABELS_HIOCESES:
        return u > 3500 ? 10 : u > 2000 ? 12 : u > 800 ? 14 : 16;
    case LABELS_SCOUNTRIES:
    case LABELS_OCOUNTRIES:
    case LABELS_PEOPLES:
    case LABELS_NHSCOUNTRIES:
    case LABELS_SUPRANATIONALS:
    case LABELS_SEAS:
        return u > 3500 ? 10 : u > 2000 ? 12 : u > 1500 ? 14 : u > 800 ? 16 : 18;
    case LABELS_HCOUNTRIES:
        return u > 800 ? 14 : 16;
    case LABELS_SCITIES:
        return u > 800 ? 9 : 10;
    case LABELS_MCITIES:
        return u > 1500 ? 8 : u > 800 ? 9 : 11;
    case LABELS_BCITIES:
        return u > 3500 ? 7 : u > 2000 ? 8 : u > 1500 ? 9 : u > 800 ? 10 : 12;
    case LABELS_CUSTOM:
        return 1;
    case LABELS_CUSTOM_SITES:
        return 14;
    case LABELS_HSCOUNTRIES:
        return u > 800 ? 10 : 12;
    }
    // A value not matched by any case gets size 1.
    return 1;
}

}  // namespace

// Must stay strictly decreasing, since uppLookupLevel scans it from the end for the first larger
// value.
const int UPP_LEVEL_VALUES[UPP_LEVEL_COUNT] = {999999, 6000, 5000, 4000, 3500, 3000, 2500,
                                               2000,   1750, 1500, 1250, 1000, 750,  500};

double LAYERS_UPP[LAYERS_UPP_COUNT];
double LABELS_SIZE[UPP_LEVEL_COUNT][LABEL_SIZE_COLUMNS];
// Only the first three columns are ever written by installTables and readCitySizeLine, and only
// they are read.
double CITIES_SIZE[UPP_LEVEL_COUNT][LABEL_SIZE_COLUMNS];
double LINE_WIDTHS[LINE_WIDTH_CLASSES];

// -1 marks a layer with no width class; resetBordersLineWidths gives such a layer width 1.
const int ORVANTIS_LAYER_TO_LINE_WIDTH_LAYER[ORVANTIS_LAYER_COUNT] = {
    -1, -1, 1,  2,  3,  4,  5,  -1, -1, -1,  // 0-9
    -1, -1, -1, -1, 6,  8,  8,  7,  7,  -1,  // 10-19
    -1, -1, -1, -1, 9,  10, 11, 12, 13, -1,  // 20-29
    1,  2,  3,  4,  1,  1,  0,  0,  0,  0,   // 30-39
    0,  0,  0,  0,  2,  2,  1,  1,  0,  0,   // 40-49
    0,  0};

// Filled from LINE_WIDTHS by resetBordersLineWidths, which installTables calls.
float LAYER_BORDER_LINE_WIDTH[ORVANTIS_LAYER_COUNT];

const unsigned short LAYER_BORDER_STIPPLE_PATTERN[ORVANTIS_LAYER_COUNT] = {
    0, 0, 0, 0, 0x0F0F, 0x0F0F, 0x0F0F, 0, 0, 0,  // 0-9
    0, 0, 0, 0, 0,      0,      0,      0, 0, 0,  // 10-19
    0, 0, 0, 0, 0,      0,      0,      0, 0, 0,  // 20-29
    0, 0, 0x0F0F, 0x0F0F, 0, 0, 0, 0, 0, 0,       // 30-39
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // 40-49
    0, 0};

const bool IS_YEAR_DEPENDENT[ORVANTIS_LAYER_COUNT] = {
    true,  true,  true,  true,  true,  true,  true,  true,  true,  true,   // 0-9
    true,  true,  true,  true,  true,  true,  false, true,  false, false,  // 10-19
    false, false, false, false, false, false, false, false, false, true,   // 20-29
    true,  true,  true,  true,  true,  true,  true,  true,  true,  true,   // 30-39
    true,  true,  true,  true,  true,  true,  true,  true,  true,  true,   // 40-49
    true,  true};

// These start at the values installTables writes back, so they read the same before and after
// initialisation.
int DISPLAY_ENTITY_MIN_UPP = 3500;
int DISPLAY_PROVINCE_MAX_UPP = 3500;
int DISPLAY_DIOCESE_MAX_UPP = 3500;
int DISPLAY_BIG_CITY_MAX_UPP = 4000;
int DISPLAY_MEDIUM_CITY_MAX_UPP = 1750;
int DISPLAY_SMALL_CITY_MAX_UPP = 750;
int DISPLAY_MOUNTAINS_MAX_UPP = 4000;
int DISPLAY_BIG_RIVERS_MAX_UPP = 999999999;
int DISPLAY_SMALL_RIVERS_MAX_UPP = 1750;

// resetMaxUppValues overwrites selected entries of this table from the DISPLAY_* limits.
double LABELS_LAYER_MAX_UPP[LABELS_LAYER_COUNT] = {
    3500, 3500, -1, 3500, 3500, -1, 750, 1750, 4000, -1, -1, 3500, 3500, -1, -1, 3500};

// Maps each label layer to a LABELS_SIZE column; -1 makes LABEL_FONT_SIZE return 1 once the style
// is loaded.
const int LABELS_LAYER_TO_STYLE_LABEL_SIZE[LABELS_LAYER_COUNT] = {3, 2, 1, 1,  4,  6, 9, 8,
                                                                  7, -1, -1, 5, 1, 0, 10, 2};

const FtFontType LABEL_FONT_TYPE[LABELS_LAYER_COUNT] = {
    FT_TIMES_ITALIC, FT_TIMES_BOLD_ITALIC, FT_ARIAL_BOLD, FT_ARIAL_BOLD, FT_TIMES_BOLD_ITALIC,
    FT_ARIAL,        FT_ARIAL,             FT_ARIAL,      FT_ARIAL,      FT_ARIAL,
    FT_ARIAL_BOLD,   FT_ARIAL_BOLD,        FT_ARIAL_BOLD, FT_ARIAL_BOLD, FT_TIMES,
    FT_TIMES_BOLD_ITALIC};

const OrvantisRGBColor* const LABEL_FONT_COLORS[LABELS_LAYER_COUNT] = {
    &GRAY_40_COLOR, &DIOCESE_COLOR, &BLACK_COLOR,       &BLACK_COLOR,    &GRAY_30_COLOR,
    &GRAY_30_COLOR, &BLUE_COLOR,    &BLUE_COLOR,        &BLUE_COLOR,     &BLACK_COLOR,
    &CUSTOM_SITE_COLOR, &BLACK_COLOR, &BLACK_COLOR,     &SUPRA_NAME_COLOR, &SEA_NAME_COLOR,
    &DIOCESE_COLOR};

const int LABELS_DLAYER_LABELS_LAYER[LABELS_DISPLAY_LAYER_COUNT] = {13, 2, 1, 0, 4, 5, 6, 7, 8, 14};

// Indexed by font size mode; GET_CITY_PIXEL_SIZE treats a mode outside 0..2 as 1.
const float FONT_SIZE_MODE_SCALE_FACTOR[3] = {0.8f, 1.3f, 1.8f};
const float FONT_SIZE_MODE_CITY_SCALE_FACTOR[3] = {0.8f, 1.1f, 1.4f};

// Selects between the fixed size thresholds (false) and the table lookups (true).
bool styleLoaded = false;

namespace {

// Tables hold their installed values from the start, so that a reader before
// readStyleFile sees sensible numbers; only the size functions tell the two
// states apart, through styleLoaded.
void installTables() {
    // Each copy takes its size from the destination, whose dimensions match the INSTALLED_*
    // source.
    std::memcpy(LAYERS_UPP, INSTALLED_LAYERS_UPP, sizeof LAYERS_UPP);
    std::memcpy(LABELS_SIZE, INSTALLED_LABELS_SIZE, sizeof LABELS_SIZE);
    std::memcpy(LINE_WIDTHS, INSTALLED_LINE_WIDTHS, sizeof LINE_WIDTHS);
    for (int level = 0; level < UPP_LEVEL_COUNT; ++level) {
        for (int column = 0; column < LABEL_SIZE_COLUMNS; ++column) {
            // INSTALLED_CITY_SIZES has only three columns, so the remaining columns are zeroed
            // rather than copied.
            CITIES_SIZE[level][column] = column < 3 ? INSTALLED_CITY_SIZES[level][column] : 0.0;
        }
    }
    DISPLAY_ENTITY_MIN_UPP = 3500;
    DISPLAY_PROVINCE_MAX_UPP = 3500;
    DISPLAY_DIOCESE_MAX_UPP = 3500;
    DISPLAY_BIG_CITY_MAX_UPP = 4000;
    DISPLAY_MEDIUM_CITY_MAX_UPP = 1750;
    DISPLAY_SMALL_CITY_MAX_UPP = 750;
    DISPLAY_MOUNTAINS_MAX_UPP = 4000;
    DISPLAY_BIG_RIVERS_MAX_UPP = 999999999;
    DISPLAY_SMALL_RIVERS_MAX_UPP = 1750;
    std::memcpy(LABELS_LAYER_MAX_UPP, INSTALLED_LABELS_LAYER_MAX_UPP, sizeof LABELS_LAYER_MAX_UPP);
    // Border widths are read from LINE_WIDTHS, so this call must follow the copy into LINE_WIDTHS.
    resetBordersLineWidths();
}

// This object's constructor runs installTables during this file's static initialisation, so the
// tables are filled without any call.
struct InitialTables {
    InitialTables() { installTables(); }
} initialTables;

}  // namespace

void readStyleFile(std::string) {
    // The reinstall overwrites any cells the line readers changed before this call.
    styleLoaded = true;
    installTables();
}

// Only exact level values match: 1750 gives 8 and 1600 gives -1. Both 0 and 999999 give level 0.
int UPP_TO_UPP_LEVEL(int upp) {
    if (upp == 0) {
        return 0;
    }
    for (int level = 0; level < UPP_LEVEL_COUNT; ++level) {
        if (UPP_LEVEL_VALUES[level] == upp) {
            return level;
        }
    }
    return -1;
}

// Once loaded, upp 1600 is level 8, so a layer mapped to column 1 gets LABELS_SIZE[8][1], which is
// 14.
int LABEL_FONT_SIZE(LabelsLayer layer, double upp) {
    if (!styleLoaded) {
        return builtInLabelFontSize(layer, upp);
    }
    if (layer < 0 || layer >= LABELS_LAYER_COUNT) {
        return 1;
    }
    int column = LABELS_LAYER_TO_STYLE_LABEL_SIZE[layer];
    int level = uppLookupLevel(upp);
    // A layer without a column, or an upp at or above 999999, gets size 1.
    if (column < 0 || level < 0) {
        return 1;
    }
    return int(LABELS_SIZE[level][column]);
}

double GET_CITY_PIXEL_SIZE(int sizeClass, double upp, FontSizeMode mode) {
    int m = (mode < 0 || mode > 2) ? 1 : mode;
    // A size class outside 0..2 is treated as 2.
    if (sizeClass < 0 || sizeClass > 2) {
        sizeClass = 2;
    }
    if (styleLoaded) {
        int level = uppLookupLevel(upp);
        // With the style loaded, upp 1600 is level 8, so class 2 gives 3 and mode 1 makes it 3 *
        // 1.1 = 3.3.
        double size = level < 0 ? 1.0 : CITIES_SIZE[level][sizeClass];
        return size * FONT_SIZE_MODE_CITY_SCALE_FACTOR[m];
    }
    double base = sizeClass == 0 ? 2.0 : sizeClass == 1 ? 3.0 : 4.0;
    // Built-in sizes: a class-1 dot at upp 1000 is 3 * 1.0 * 1.1 = 3.3 in mode 1.
    double factor = upp > 3500 ? 0.6 : upp > 2000 ? 0.75 : upp > 1200 ? 0.9 : upp > 800 ? 1.0 : 1.1;
    return base * factor * FONT_SIZE_MODE_CITY_SCALE_FACTOR[m];
}

OrvantisRGBColor const* GET_LAYER_BORDER_COLOR(OrvantisLayer layer) {
    switch (layer) {
    case LAYER_SOVEREIGN_BORDERS:
    case LAYER_SOVEREIGN_BORDERS_FUZZY:
    case LAYER_SOVEREIGN_DIOCESE_BORDERS:
    case LAYER_SOVEREIGN_DIOCESE_BORDERS_FUZZY:
    case LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS:
    case LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY:
        return &ENTITY_BORDER_COLOR;
    case LAYER_DIOCESE_BORDERS:
    case LAYER_DIOCESE_BORDERS_FUZZY:
    case LAYER_HELD_DIOCESE_BORDERS:
    case LAYER_HELD_DIOCESE_BORDERS_FUZZY:
        return &DIOCESE_COLOR;
    case LAYER_PROVINCE_BORDERS:
    case LAYER_PROVINCE_BORDERS_FUZZY:
        return &PROVINCE_BORDER_COLOR;
    case LAYER_DEPENDENCY_BORDERS:
    case LAYER_DEPENDENCY_BORDERS_FUZZY:
    case LAYER_PEOPLE_OUTLINES:
        return nullptr;
    case LAYER_SEA_BORDERS:
    case LAYER_SMALL_RIVERS:
    case LAYER_SMALL_RIVERS_ALL_YEARS:
    case LAYER_BIG_RIVERS:
    case LAYER_BIG_RIVERS_ALL_YEARS:
        return &SEA_BORDER_COLOR;
    case LAYER_MOUNTAINS_CONTOUR_200:
    case LAYER_MOUNTAINS_CONTOUR_500:
    case LAYER_MOUNTAINS_CONTOUR_1000:
    case LAYER_MOUNTAINS_CONTOUR_2000:
    case LAYER_MOUNTAINS_CONTOUR_3500:
        return &ISOLINE_CONTOUR_COLOR;
    default:
        break;
    }
    // These range tests depend on the order of the layer enumeration; layers matched by neither a
    // case nor a range get black.
    if (layer >= LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS && layer <= LAYER_SUPRANATIONAL_PROVINCE_BORDERS_FUZZY) {
        return &SUPRA_BORDER_COLOR;
    }
    if (layer >= LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS &&
        layer <= LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY) {
        return &SUPRA_BORDER_COLOR;
    }
    return &BLACK_COLOR;
}

OrvantisRGBColor const* GET_LABEL_FONT_COLOR(LabelsLayer layer) {
    if (layer < 0 || layer >= LABELS_LAYER_COUNT) {
        return &BLACK_COLOR;
    }
    return LABEL_FONT_COLORS[layer];
}

void resetMaxUppValues() {
    // Entities and provinces share column 2; the int() casts truncate, and NEVER_HIDDEN still fits
    // in an int.
    DISPLAY_ENTITY_MIN_UPP = int(LAYERS_UPP[2]);
    DISPLAY_PROVINCE_MAX_UPP = int(LAYERS_UPP[2]);
    DISPLAY_DIOCESE_MAX_UPP = int(LAYERS_UPP[1]);
    DISPLAY_BIG_CITY_MAX_UPP = int(LAYERS_UPP[4]);
    DISPLAY_MEDIUM_CITY_MAX_UPP = int(LAYERS_UPP[5]);
    DISPLAY_SMALL_CITY_MAX_UPP = int(LAYERS_UPP[6]);
    DISPLAY_MOUNTAINS_MAX_UPP = int(LAYERS_UPP[7]);
    DISPLAY_BIG_RIVERS_MAX_UPP = int(LAYERS_UPP[8]);
    DISPLAY_SMALL_RIVERS_MAX_UPP = int(LAYERS_UPP[9]);
    // These five label layers follow the province limit.
    for (int layer : {0, 3, 4, 11, 12}) {
        LABELS_LAYER_MAX_UPP[layer] = DISPLAY_PROVINCE_MAX_UPP;
    }
    LABELS_LAYER_MAX_UPP[LABELS_DIOCESES] = DISPLAY_DIOCESE_MAX_UPP;
    LABELS_LAYER_MAX_UPP[LABELS_HIOCESES] = DISPLAY_DIOCESE_MAX_UPP;
    LABELS_LAYER_MAX_UPP[LABELS_SCITIES] = DISPLAY_SMALL_CITY_MAX_UPP;
    LABELS_LAYER_MAX_UPP[LABELS_MCITIES] = DISPLAY_MEDIUM_CITY_MAX_UPP;
    LABELS_LAYER_MAX_UPP[LABELS_BCITIES] = DISPLAY_BIG_CITY_MAX_UPP;
}

void resetBordersLineWidths() {
    for (int layer = 0; layer < ORVANTIS_LAYER_COUNT; ++layer) {
        int widthClass = ORVANTIS_LAYER_TO_LINE_WIDTH_LAYER[layer];
        // A layer without a width class gets 1.
        LAYER_BORDER_LINE_WIDTH[layer] = widthClass < 0 ? 1.0f : float(LINE_WIDTHS[widthClass]);
    }
}

bool readLayerUppLine(std::string line) {
    std::vector<std::string> cells = splitCells(line);
    int upp = 0;
    if (lineLevel(cells, &upp) < 0) {
        return false;
    }
    for (int column = 0; column < LAYERS_UPP_COUNT; ++column) {
        std::string cell = cellAt(cells, column + 1);
        bool marked = cell.find_first_of("Xx") != std::string::npos;
        // A row with upp 0 resets the section: marked columns become never hidden, and unmarked
        // ones become -1, meaning not yet set.
        if (upp == 0) {
            LAYERS_UPP[column] = marked ? NEVER_HIDDEN : -1.0;
        } else if (marked && LAYERS_UPP[column] < 0) {
            LAYERS_UPP[column] = upp;
        }
    }
    return upp == 500;
}

bool readLabelSizeLine(std::string line) {
    std::vector<std::string> cells = splitCells(line);
    int upp = 0;
    int level = lineLevel(cells, &upp);
    if (level < 0) {
        return false;
    }
    for (int column = 0; column < LABEL_SIZE_COLUMNS; ++column) {
        int size = int(cellValue(cellAt(cells, column + 1)));
        // A 0 or unreadable cell keeps the installed size.
        if (size != 0) {
            LABELS_SIZE[level][column] = size;
        }
    }
    return upp == 500;
}

bool readCitySizeLine(std::string line) {
    std::vector<std::string> cells = splitCells(line);
    int upp = 0;
    int level = lineLevel(cells, &upp);
    if (level < 0) {
        return false;
    }
    for (int cell = 0; cell < 3; ++cell) {
        double size = cellValue(cellAt(cells, cell + 1));
        if (size != 0.0) {
            // Cells are stored in reverse: cell 1 goes to column 2 (the big dot) and cell 3 to
            // column 0 (the small dot).
            CITIES_SIZE[level][2 - cell] = size;
        }
    }
    return upp == 500;
}

bool readBaseLineWidthLine(std::string line) {
    std::vector<std::string> cells = splitCells(line);
    int upp = 0;
    if (lineLevel(cells, &upp) < 0) {
        return false;
    }
    for (int widthClass = 0; widthClass < LINE_WIDTH_CLASSES; ++widthClass) {
        // Widths start at cell 2, so cell 1 is skipped. The row's level only decides whether the
        // row is read, and each valid row overwrites LINE_WIDTHS, so the last non-zero cell per
        // class wins.
        double width = cellValue(cellAt(cells, widthClass + 2));
        if (width != 0.0) {
            LINE_WIDTHS[widthClass] = width;
        }
    }
    return upp == 500;
}
