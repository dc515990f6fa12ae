/*
 * Draws the century minimap and converts between view pixels, overview pixels and map units. One
 * scale, the overview's width over the map extent's width, ties them together: drawing places
 * images with it, hit finds the view rectangle with it, and centerView and moveDrag turn overview
 * pixels back into map units with it. The controller calls beginMoveDrag, then moveDrag any number
 * of times, then endMoveDrag, and dragAnchor marks the drag in progress.
 */
#include "app/MiniMapGlTool.h"

#include <string>

#include <GL/gl.h>

#include "app/Minimaps.h"
#include "core/Diagnostics.h"
#include "data/Constants.h"
#include "render/GlFontsManager.h"
#include "render/MapModel.h"
#include "render/XPMDataLoader.h"

namespace {
const int NEIGHBOUR_GAP = 10;           // pixels between neighbouring images
const double SHRINK_PER_STEP = 0.08;    // a neighbour k steps away is drawn 1 - 0.08 k as large
const double DROP_PER_STEP = 0.04;      // and lowered by 0.04 k of the overview's height
const int LABEL_SIZE = 20;
// Highest century index (year / 100); textures holds the indices 0 to 20.
const int LAST_SLICE = 20;

// Strict at both ends, so a pointer exactly on an edge hits nothing.
bool inside(double v, double low, double extent) {
    return low < v && v < low + extent;
}
}  // namespace

MiniMapGlTool::MiniMapGlTool(MapModel& model, PixelVector position, PixelVector size, GeneralDataRenderer&,
                             int neighbours)
    : neighbours(neighbours), controller(model, *this), model(model), position(position), size(size) {
    for (int& texture : textures) {
        texture = -1;
    }
}

double MiniMapGlTool::overviewLeft() const {
    // Centred horizontally: a view 800 wide and an overview 200 wide put the left edge at 300.
    return model.ctx.deviceWidth / 2.0 - size.x / 2.0;
}

double MiniMapGlTool::scale() const {
    // Overview pixels per map unit: 200 pixels over an extent 4000 wide gives 0.05.
    return size.x / model.ctx.bounds.width;
}

UnitVector MiniMapGlTool::mapPointUnder(PixelVector const& p) const {
    RenderingContext const& ctx = model.ctx;
    // p has y from the top, so map y is counted down from the view area's top edge; with upp 2 and
    // ctx.x 100, p.x 50 is map x 200.
    return UnitVector(ctx.x + p.x * ctx.upp, ctx.y + ctx.height - p.y * ctx.upp);
}

int MiniMapGlTool::hit(int x, int y) const {
    RenderingContext const& ctx = model.ctx;
    double yy = ctx.deviceHeight - y;
    double c = overviewLeft();
    double w = size.x;
    double h = size.y;
    double bottom = position.y;
    if (inside(x, c, w) && inside(yy, bottom, h)) {
        double s = scale();
        // The view area scaled into the overview, offset from the extent's corner.
        if (inside(x, c + (ctx.x - ctx.bounds.x) * s, ctx.width * s) &&
            inside(yy, bottom + (ctx.y - ctx.bounds.y) * s, ctx.height * s)) {
            return VIEW_RECTANGLE;
        }
        return OVERVIEW;
    }
    int slice = model.year / 100;
    // Slots lie w + 10 pixels apart on each side, k = 1 nearest; with c 300 and w 200 the first
    // later slot spans 510 to 710. Slots past century 20 or before century 0 are skipped, as in
    // glDraw.
    for (int k = 1; k <= neighbours; ++k) {
        if (slice + k <= LAST_SLICE && inside(x, c + k * (w + NEIGHBOUR_GAP), w) && inside(yy, bottom, h)) {
            return LATER + (k - 1);
        }
        if (slice - k >= 0 && inside(x, c - k * (w + NEIGHBOUR_GAP), w) && inside(yy, bottom, h)) {
            return EARLIER + (k - 1);
        }
    }
    return NOTHING;
}

void MiniMapGlTool::glDraw() {
    double c = overviewLeft();
    double w = size.x;
    double h = size.y;
    drawSingleMiniMap(UnitVector(c, position.y), UnitVector(w, h), model.year, true);
    int slice = model.year / 100;
    for (int k = 1; k <= neighbours; ++k) {
        // k = 2 gives 0.84 of the overview's size and a bottom 0.08 of its height lower; left
        // edges keep the full-size spacing.
        double f = 1 - SHRINK_PER_STEP * k;
        UnitVector drawnSize(w * f, h * f);
        double bottom = position.y - DROP_PER_STEP * k * h;
        if (slice + k <= LAST_SLICE) {
            UnitVector origin(c + k * (w + NEIGHBOUR_GAP), bottom);
            drawSingleMiniMap(origin, drawnSize, model.year + 100 * k, false);
            drawTransparentRectangle(origin, drawnSize);
        }
        if (slice - k >= 0) {
            UnitVector origin(c - k * (w + NEIGHBOUR_GAP), bottom);
            drawSingleMiniMap(origin, drawnSize, model.year - 100 * k, false);
            drawTransparentRectangle(origin, drawnSize);
        }
    }
}

// One century: a white backing quad, the century image stretched over the whole
// map extent at the image's scale, the view area outlined in it when asked, the
// year label in Arial bold 20 centred near the bottom, and a black frame.
void MiniMapGlTool::drawSingleMiniMap(UnitVector const& origin, UnitVector const& imageSize, int year, bool withView) {
    int slice = year / 100;
    glEnable(GL_TEXTURE_2D);
    // First use of this century: the image becomes a texture and its name is kept.
    if (textures[slice] == -1) {
        XPMDataLoader loader;
        GLuint texture = 0;
        XPMErrorCode code = loader.LoadOpenGLTexture(minimaps[slice], &texture, 0);
        if (code == XPM_LOADED) {
            textures[slice] = int(texture);
        } else {
            logError(std::string("Erreur XPM : ") + XPMDataLoader::GetErrorString(code));
        }
    }
    if (textures[slice] != -1) {
        glBindTexture(GL_TEXTURE_2D, GLuint(textures[slice]));
    }
    UnitRectangle const& bounds = model.ctx.bounds;
    glPushMatrix();
    glTranslated(origin.x, origin.y, 0.0);
    glColor3f(WHITE_COLOR.red, WHITE_COLOR.green, WHITE_COLOR.blue);
    glBegin(GL_QUADS);
    glVertex2d(0.0, 0.0);
    glVertex2d(imageSize.x, 0.0);
    glVertex2d(imageSize.x, imageSize.y);
    glVertex2d(0.0, imageSize.y);
    glEnd();
    // Map units to pixels with one factor on both axes; after the translate, the extent's corner
    // (bounds.x, bounds.y) lands on origin.
    double s = imageSize.x / bounds.width;
    glScaled(s, s, 1.0);
    glTranslated(-bounds.x, -bounds.y, 0.0);
    glBegin(GL_QUADS);
    glTexCoord2d(0.0, 0.0);
    glVertex2d(bounds.x, bounds.y);
    glTexCoord2d(1.0, 0.0);
    glVertex2d(bounds.x + bounds.width, bounds.y);
    glTexCoord2d(1.0, 1.0);
    glVertex2d(bounds.x + bounds.width, bounds.y + bounds.height);
    glTexCoord2d(0.0, 1.0);
    glVertex2d(bounds.x, bounds.y + bounds.height);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    if (withView) {
        glColor3f(0.6f, 0.6f, 0.6f);
        glLineWidth(1.0f);
        UnitRectangle view(model.ctx.x, model.ctx.y, model.ctx.width, model.ctx.height);
        // Drawn in map units under the same transform, so it sits where the view lies in the
        // extent.
        view.glDraw(false);
    }
    glPopMatrix();

    std::string label = std::to_string(year == 0 ? 1 : year);
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    std::pair<double, double> textSize = fonts->getTextSize(FT_ARIAL_BOLD, LABEL_SIZE, label.c_str());
    glColor3f(BLACK_COLOR.red, BLACK_COLOR.green, BLACK_COLOR.blue);
    glPushMatrix();
    // Centred horizontally, and raised 5 pixels plus a tenth of the text height above the image's
    // bottom.
    glTranslated(origin.x + imageSize.x / 2 - textSize.first / 2, origin.y + 0.1 * textSize.second + 5, 0.0);
    fonts->renderText(FT_ARIAL_BOLD, LABEL_SIZE, label.c_str());
    glPopMatrix();

    glColor3f(BLACK_COLOR.red, BLACK_COLOR.green, BLACK_COLOR.blue);
    glLineWidth(2.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2d(origin.x, origin.y);
    glVertex2d(origin.x + imageSize.x, origin.y);
    glVertex2d(origin.x + imageSize.x, origin.y + imageSize.y);
    glVertex2d(origin.x, origin.y + imageSize.y);
    glEnd();
}

void MiniMapGlTool::centerView(PixelVector const& p) {
    RenderingContext& ctx = model.ctx;
    double s = scale();
    // Inverse of hit's mapping: with left edge 300, scale 0.05 and bounds.x 0, pixel x 350 is map
    // x 1000; y is first flipped to count from the bottom.
    double x = (p.x - overviewLeft()) / s + ctx.bounds.x;
    double y = ((ctx.deviceHeight - p.y) - position.y) / s + ctx.bounds.y;
    ctx.center(UnitVector(x, y));
    model.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
}

void MiniMapGlTool::beginMoveDrag(PixelVector const& p) {
    if (dragAnchor) {
        logError("ERROR: new move drag with unfinished drag in progress");
    }
    dragAnchor.reset(new UnitVector(mapPointUnder(p)));
}

void MiniMapGlTool::moveDrag(PixelVector const& p) {
    if (!dragAnchor) {
        logError("ERROR: move drag with no drag in progress");
        return;
    }
    RenderingContext& ctx = model.ctx;
    UnitVector pointer = mapPointUnder(p);
    // The pointer's movement in overview pixels, in map units at the overview's scale.
    double factor = size.x * ctx.upp / ctx.bounds.width;
    // The pointer's map displacement divided by scale times upp: a 10-pixel move at scale 0.05
    // moves the view 200 map units.
    ctx.translate(UnitVector((pointer.x - dragAnchor->x) / factor, (pointer.y - dragAnchor->y) / factor));
    // After the translate, the anchor is read again under p, so the next step measures only
    // further movement against the moved view.
    model.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    *dragAnchor = mapPointUnder(p);
}

void MiniMapGlTool::endMoveDrag(PixelVector const* p) {
    if (!dragAnchor) {
        logError("ERROR: end move drag with no drag in progress");
        return;
    }
    if (p) {
        moveDrag(*p);
    }
    dragAnchor.reset();
}

void drawTransparentRectangle(UnitVector const& origin, UnitVector const& size) {
    glColor4f(1.0f, 1.0f, 1.0f, 0.4f);
    glBegin(GL_QUADS);
    glVertex2d(origin.x, origin.y);
    glVertex2d(origin.x + size.x, origin.y);
    glVertex2d(origin.x + size.x, origin.y + size.y);
    glVertex2d(origin.x, origin.y + size.y);
    glEnd();
}
