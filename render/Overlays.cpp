#include "render/Overlays.h"

#include <iomanip>
#include <locale>
#include <memory>
#include <sstream>

#include <GL/gl.h>
#include <GeographicLib/Geodesic.hpp>
#include <proj.h>

#include "core/Diagnostics.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/PoliticalLevel.h"
#include "data/LongName.h"
#include "data/NameText.h"
#include "data/PoliticalTerritory.h"
#include "data/ProvinceTerritory.h"
#include "data/ShortName.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "views/CustomSites.h"
#include "views/Label.h"
#include "views/LabelizedView.h"
#include "views/Site.h"

std::pair<double, double> COPYRIGHT_TEXT_SIZE(-1.0, -1.0);

namespace {

const int NOTICE_SIZE = 16;
const int SCALE_TEXT_SIZE = 12;
const int TITLE_SIZE = 18;
const int QUICK_SELECTION_SIZE = 14;
const double RADIANS_TO_DEGREES = 57.29577951308232;

std::string fixedTwoDecimals(double value) {
    std::ostringstream out;
    // The classic locale keeps a dot as the decimal separator whatever the global locale is:
    // 1234.5 gives "1234.50".
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(2) << value;
    return out.str();
}

void drawText(FtFontType face, unsigned size, std::string const& text, double x, double y) {
    // The translation is popped again, so each text starts from the caller's matrix.
    glPushMatrix();
    glTranslatef(float(x), float(y), 0.0f);
    GlFontsManager::getFontManager()->renderText(face, size, text.c_str());
    glPopMatrix();
}

// The territory brought to the finest political level the map shows.
PoliticalTerritory const* atFinestLevel(PoliticalTerritory const* t, int finest) {
    // When dioceses are the finest level, a province goes to its parent diocese, or to its parent
    // when it has none. When entities are finest, a province or a diocese goes to its parent.
    // Everything else returns t unchanged.
    if (t->getPoliticalLevel() == LEVEL_PROVINCE) {
        auto province = static_cast<ProvinceTerritory const*>(t);
        if (finest == LEVEL_DIOCESE) {
            return province->getParentDiocese() ? static_cast<PoliticalTerritory const*>(province->getParentDiocese())
                                                : province->getParent();
        }
        if (finest == LEVEL_ENTITY) {
            return province->getParent();
        }
    } else if (t->getPoliticalLevel() == LEVEL_DIOCESE && finest == LEVEL_ENTITY) {
        return static_cast<DioceseTerritory const*>(t)->getParent();
    }
    return t;
}

LabelsLayer labelLayerOf(PoliticalTerritory const* t) {
    switch (t->getPoliticalLevel()) {
    case LEVEL_PROVINCE:
        return LABELS_PROVINCES;
    case LEVEL_DIOCESE:
        return LABELS_DIOCESES;
    case LEVEL_SUPRANATIONAL:
        return LABELS_SUPRANATIONALS;
    case LEVEL_PEOPLE:
        return LABELS_PEOPLES;
    default:
        break;
    }
    // Levels without a label layer of their own are sorted by getNum: four particular numbers each
    // map to a layer, and any other number maps to LABELS_OCOUNTRIES.
    switch (t->getNum()) {
    case -3:
        return LABELS_HCOUNTRIES;
    case -1:
        return LABELS_SCOUNTRIES;
    case -4:
        return LABELS_NHSCOUNTRIES;
    case -5:
        return LABELS_HSCOUNTRIES;
    default:
        return LABELS_OCOUNTRIES;
    }
}

// Falls back to the short name's text when the long name's text is empty; a territory without a
// default name gives an empty string.
std::string defaultNameText(PoliticalTerritory const* t) {
    LongName const* name = t->getDefaultName();
    if (!name) {
        return std::string();
    }
    std::string text = name->getName()->text;
    if (text.empty() && name->getShortName()) {
        text = name->getShortName()->getName()->text;
    }
    return text;
}

void drawSite(Site const& site, double upp) {
    // The site size is in pixels and upp turns it into map units. Squares, crosses and triangles
    // are placed from a corner half a side left of and below the location.
    double r = site.size * upp;
    UnitVector at = site.location;
    UnitVector corner(at.x - r / 2, at.y - r / 2);
    switch (site.symbol) {
    case SYMBOL_BORDERED_CIRCLE:
        // A black disc of full size with a disc of the site's colour, 0.6 times as large, drawn on
        // top.
        setGlColor(BLACK_COLOR);
        drawCircle(at, r);
        setGlColor(site.color);
        drawCircle(at, 0.6 * r);
        break;
    case SYMBOL_CIRCLE:
        setGlColor(site.color);
        drawCircle(at, r);
        break;
    case SYMBOL_SQUARE:
        setGlColor(site.color);
        drawRoundedRectangle(corner, r, r);
        break;
    case SYMBOL_CROSS:
        setGlColor(site.color);
        glLineWidth(2.0f);
        drawCross(corner, r, r);
        break;
    case SYMBOL_TRIANGLE:
        setGlColor(site.color);
        drawIsoceleTriangle(corner, r, r);
        break;
    default:
        break;
    }
}

}  // namespace

void drawMapData(GeneralDataRenderer& renderer, MapModel const& model) {
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT);
    // The renderer's changes to the matrix and enable bits stay inside this push and pop.
    renderer.renderData(model.physical, model.political, model, true, true);
    renderer.renderCities(model.political, model);
    glPopAttrib();
    glPopMatrix();
}

void drawLabels(MapModel const& model, LabelizedView const& view) {
    glPushAttrib(GL_ENABLE_BIT);
    view.render(model);
    glPopAttrib();
}

void drawCustomSites(MapModel const& model, CustomSites const& sites, std::string const* viewName) {
    glPushAttrib(GL_ENABLE_BIT);
    // The century indexes yearSites, so year 1450 gives slice 14; slices outside 0 to
    // CENTURY_COUNT - 1 draw nothing.
    int slice = model.year / 100;
    if (model.isDisplayLayerVisible(DISPLAY_LAYER_BOOKMARKS) && slice >= 0 && slice < CustomSites::CENTURY_COUNT) {
        for (Site const* site : sites.yearSites[slice]) {
            // Compares pointers, not texts: a site is drawn only for the very string object passed
            // in, and a null customView matches a null viewName.
            if (site->customView == viewName) {
                drawSite(*site, model.ctx.upp);
            }
        }
    }
    glPopAttrib();
}

namespace {

// proj_destroy releases each PROJ object when its owner leaves scope, on every return path.
struct ProjectionDeleter {
    void operator()(PJ* projection) const { proj_destroy(projection); }
};
using ProjectionOwner = std::unique_ptr<PJ, ProjectionDeleter>;

}  // namespace

double computeAverageScaleAtViewCenter(RenderingContext const& ctx, int pixels) {
    double cx = ctx.x + ctx.width / 2;
    double cy = ctx.y + ctx.height / 2;
    // h makes the diagonal from (cx - h, cy - h) to (cx + h, cy + h) pixels * upp long, because 2h
    // times the square root of 2 equals pixels * upp. With 150 pixels and upp 1000, h is about
    // 53033.
    double h = pixels * ctx.upp / 2.8284271247461903;
    ProjectionOwner merc(proj_create(PJ_DEFAULT_CTX, "+proj=merc +lon_0=0 +k=1 +x_0=0 +y_0=0 +ellps=WGS84 "
                                                     "+datum=WGS84 +units=m +no_defs"));
    if (!merc) {
        logError("Problem while initializing Merc projection");
        return -1.0;
    }
    ProjectionOwner wgs84(proj_create(PJ_DEFAULT_CTX, "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs "));
    if (!wgs84) {
        logError("Problem while initializing WGS84 projection");
        return -1.0;
    }
    // The inverse Mercator gives each end as longitude and latitude in radians, which are
    // converted to degrees for the geodesic.
    PJ_COORD a = proj_trans(merc.get(), PJ_INV, proj_coord(cx - h, cy - h, 0, 0));
    PJ_COORD b = proj_trans(merc.get(), PJ_INV, proj_coord(cx + h, cy + h, 0, 0));
    double metres = 0.0;
    // Inverse writes the ellipsoidal distance between the two ends into metres.
    GeographicLib::Geodesic::WGS84().Inverse(a.lp.phi * RADIANS_TO_DEGREES, a.lp.lam * RADIANS_TO_DEGREES,
                                             b.lp.phi * RADIANS_TO_DEGREES, b.lp.lam * RADIANS_TO_DEGREES, metres);
    return metres;
}

std::pair<std::string, std::string> scaleTexts(double metres) {
    // The second text assumes a 150-pixel bar: 30000 metres gives "30.00" with the kilometre
    // abbreviation and "200.00" metres per pixel.
    return std::make_pair(fixedTwoDecimals(metres / 1000) + KILOMETER_ABREV_TEXT,
                          SCALE_TEXT + ": " + fixedTwoDecimals(metres / 150) + " " + METERS_PER_PIXEL_TEXT);
}

void ppDrawScaleBar(double) {
    glPushMatrix();
    glTranslatef(50.0f, 50.0f, 0.0f);
    // Five 30-pixel segments, alternating black and white from black, fill the 150 x 5 bar placed
    // 50 pixels from the bottom-left corner. A black outline is then drawn around the whole bar.
    for (int i = 0; i < 5; ++i) {
        setGlColor(i % 2 == 0 ? BLACK_COLOR : WHITE_COLOR);
        drawSquare(i * 30, 0, 30, 5, true);
    }
    setGlColor(BLACK_COLOR);
    glLineWidth(1.0f);
    drawSquare(0, 0, 150, 5, false);
    glPopMatrix();
}

void ppteDrawScaleText(double metres) {
    if (metres < 0) {
        return;
    }
    std::pair<std::string, std::string> texts = scaleTexts(metres);
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    auto size1 = fonts->getTextSize(FT_ARIAL, SCALE_TEXT_SIZE, texts.first.c_str());
    auto size2 = fonts->getTextSize(FT_ARIAL, SCALE_TEXT_SIZE, texts.second.c_str());
    glPushMatrix();
    glTranslatef(50.0f, 50.0f, 0.0f);
    setGlColor(BLACK_COLOR);
    // Both texts are centred on the bar's middle, x 75, and stacked below it. A first text of 60 x
    // 12 pixels starts at x 45, y -15; the second sits 3 pixels under it.
    drawText(FT_ARIAL, SCALE_TEXT_SIZE, texts.first, 75 - size1.first / 2, -3 - size1.second);
    drawText(FT_ARIAL, SCALE_TEXT_SIZE, texts.second, 75 - size2.first / 2, -size1.second - size2.second - 6);
    glPopMatrix();
}

std::pair<double, double> const& getCopyrightTextSize() {
    if (COPYRIGHT_TEXT_SIZE.first < 0) {
        COPYRIGHT_TEXT_SIZE = GlFontsManager::getFontManager()->getTextSize(FT_ARIAL, NOTICE_SIZE, COPYRIGHT_TEXT.c_str());
    }
    return COPYRIGHT_TEXT_SIZE;
}

void ppDrawCopyrightBackground(MapModel const& model, std::pair<double, double> const& size) {
    glPushMatrix();
    // The notice box sits 50 pixels in from the right edge and 50 up from the bottom, padded by 3
    // pixels on every side.
    glTranslatef(float(model.ctx.deviceWidth - size.first - 50), 50.0f, 0.0f);
    UnitVector corner(-3, -3);
    setGlColor(WHITE_COLOR);
    drawSquare(corner, size.first + 6, size.second + 6, true);
    setGlColor(BLACK_COLOR);
    glLineWidth(1.0f);
    drawSquare(corner, size.first + 6, size.second + 6, false);
    glPopMatrix();
}

void ppteDrawCopyrightText(MapModel const& model, std::pair<double, double> const& size) {
    setGlColor(BLACK_COLOR);
    drawText(FT_ARIAL, NOTICE_SIZE, COPYRIGHT_TEXT, model.ctx.deviceWidth - size.first - 50, 50);
}

namespace {

// Lower-left corner of the title box of a custom view.
UnitVector titleOrigin(RenderingContext const& ctx, std::pair<double, double> const& titleSize) {
    // Centred horizontally, with the text's top 5 pixels under the top edge; int truncates the
    // position.
    return UnitVector(int(ctx.deviceWidth / 2 - titleSize.first / 2), int(ctx.deviceHeight - (titleSize.second + 5)));
}

int toPixels(double units, double upp) {
    // Rounds half up for non-negative values: 7 units at upp 2 give 4 pixels.
    return int(units / upp + 0.5);
}

}  // namespace

void ppDrawCustomViewFrameBackground(RenderingContext const& ctx, std::string const*, UnitRectangle const& area,
                                     std::pair<double, double> const& titleSize) {
    // A 5-pixel black border goes around the whole device area. The title box is then outlined and
    // filled, 5 pixels wider than the text on every side.
    setGlColor(BLACK_COLOR);
    glLineWidth(5.0f);
    drawSquare(0, 0, ctx.deviceWidth, ctx.deviceHeight, false);

    UnitVector origin = titleOrigin(ctx, titleSize);
    UnitVector box(origin.x - 5, origin.y - 5);
    glLineWidth(2.5f);
    drawSquare(box, titleSize.first + 10, titleSize.second + 10, false);
    setGlColor(WHITE_COLOR);
    drawSquare(box, titleSize.first + 10, titleSize.second + 10, true);

    // The view outside the custom view's area is shaded in translucent grey. Full-height bands
    // cover the left and right, and the bottom and top bands only span columns x0 to x1, so no
    // corner is shaded twice.
    setGlColor(TRANSPARENT_LIGHT_GREY_COLOR);
    double upp = ctx.upp;
    if (area.x > ctx.x) {
        drawSquare(0, 0, toPixels(area.x - ctx.x, upp), ctx.deviceHeight, true);
    }
    double viewRight = ctx.x + ctx.width;
    double areaRight = area.x + area.width;
    if (viewRight > areaRight) {
        int right = toPixels(viewRight - areaRight, upp);
        drawSquare(ctx.deviceWidth - right, 0, right, ctx.deviceHeight, true);
    }
    // For example, ctx.x 0, upp 10, area.x 200 and width 500 give x0 20 and x1 70. When no column
    // of the area is visible, the bottom and top bands are skipped.
    int x0 = std::max(0, toPixels(area.x - ctx.x, upp));
    int x1 = std::max(0, toPixels(areaRight - ctx.x, upp));
    if (x1 - x0 < 1) {
        return;
    }
    if (area.y > ctx.y) {
        drawSquare(x0, 0, x1 - x0, toPixels(area.y - ctx.y, upp), true);
    }
    double viewTop = ctx.y + ctx.height;
    double areaTop = area.y + area.height;
    if (viewTop > areaTop) {
        int top = toPixels(viewTop - areaTop, upp);
        drawSquare(x0, ctx.deviceHeight - top, x1 - x0, top, true);
    }
}

void ppteDrawCustomViewFrameText(RenderingContext const& ctx, std::string const* title,
                                 std::pair<double, double> const& titleSize) {
    if (!title) {
        return;
    }
    UnitVector origin = titleOrigin(ctx, titleSize);
    drawText(FT_ARIAL_BOLD, TITLE_SIZE, *title, origin.x, origin.y);
}

void ppDrawQuickSelection(int x, int y, MapModel const& model, Label const* label,
                          PoliticalTerritory const* territory, std::string const& toolTip) {
    std::string text;
    FtFontType face = FT_ARIAL;
    OrvantisRGBColor const* textColour = &BLACK_COLOR;
    OrvantisRGBColor const* boxColour = &WHITE_COLOR;
    // A tool tip is drawn black on pale yellow in the default face. A label keeps its own face and
    // colour, and a territory takes those of its label layer.
    if (!toolTip.empty()) {
        text = toolTip;
        boxColour = &PALE_YELLOW_COLOR;
    } else if (label) {
        text = label->getLongText();
        face = label->getFont();
        textColour = &label->getColor();
    } else if (territory) {
        PoliticalTerritory const* t = territory;
        int level = t->getPoliticalLevel();
        // Entities and peoples are shown as they are; other levels are raised to the finest
        // political level the map shows.
        if (level != LEVEL_ENTITY && level != LEVEL_PEOPLE) {
            t = atFinestLevel(t, model.getFinestVisiblePoliticalLevel());
        }
        text = defaultNameText(t);
        LabelsLayer layer = labelLayerOf(t);
        face = LABEL_FONT_TYPE[layer];
        textColour = GET_LABEL_FONT_COLOR(layer);
    } else {
        return;
    }
    glPushAttrib(GL_ENABLE_BIT);
    glPushMatrix();
    glEnableTexture();
    auto size = GlFontsManager::getFontManager()->getTextSize(face, QUICK_SELECTION_SIZE, text.c_str());
    glDisableTexture();
    double w = size.first + 6;
    double h = size.second + 6;
    int deviceWidth = model.ctx.deviceWidth;
    int deviceHeight = model.ctx.deviceHeight;
    // The box starts at the cursor column, clamped to 0 on the left and pulled back so that it
    // ends at the right edge.
    int bx = x < 0 ? 0 : x;
    if (bx + w > deviceWidth) {
        bx = deviceWidth - int(w);
    }
    // The cursor y counts from the top, so the box's top edge lands on the cursor row and the box
    // hangs below it. Device height 600, cursor y 590 and box height 20 give -10, which is clamped
    // to 0.
    int by = deviceHeight - y - int(h);
    if (by < 0) {
        by = 0;
    } else if (by + h > deviceHeight) {
        by = deviceHeight - int(h);
    }
    glTranslatef(float(bx), float(by), 0.0f);
    setGlColor(*boxColour);
    drawSquare(UnitVector(0, 0), w, h, true);
    setGlColor(BLACK_COLOR);
    glLineWidth(1.0f);
    drawSquare(UnitVector(0, 0), w, h, false);
    glEnableTexture();
    setGlColor(*textColour);
    drawText(face, QUICK_SELECTION_SIZE, text, 3, 3);
    glPopMatrix();
    glPopAttrib();
}
