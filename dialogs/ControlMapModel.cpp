#include "dialogs/ControlMapModel.h"

#include "core/Diagnostics.h"
#include "render/MapModel.h"

const ChangedAspect ControlMapModel::CONTROL_MAP_FIXED_PARAM_CHANGED = {50};

namespace {
// The grip of an edge reaches this many overview pixels to either side of it.
const double GRIP_PIXELS = 3.0;
const double MARGIN_FRACTION = 0.05;
}  // namespace

ControlMapModel::ControlMapModel(MapModel& mapModel, int overviewWidth, int overviewHeight)
    : mapModel(mapModel), fixed(true), overviewWidth(overviewWidth), overviewHeight(overviewHeight), dragEdge(-1) {}

ControlMapModel::~ControlMapModel() = default;

void ControlMapModel::setSize(int width, int height) {
    // A window without area (hidden, before layout) keeps the last usable scale.
    if (width < 1 || height < 1) {
        return;
    }
    overviewWidth = width;
    overviewHeight = height;
}

double ControlMapModel::margin() const {
    // Also above and below: the margin follows the width, not the height.
    return MARGIN_FRACTION * mapModel.ctx.bounds.width;
}

double ControlMapModel::unitsPerPixelX() const {
    return (mapModel.ctx.bounds.width + 2 * margin()) / overviewWidth;
}

double ControlMapModel::unitsPerPixelY() const {
    return (mapModel.ctx.bounds.height + 2 * margin()) / overviewHeight;
}

UnitVector ControlMapModel::mapPoint(PixelVector const& p) const {
    UnitRectangle const& b = mapModel.ctx.bounds;
    double e = margin();
    return UnitVector(b.x - e + p.x * unitsPerPixelX(), b.y + b.height + e - p.y * unitsPerPixelY());
}

// Edges win over the inside, and the left and right edges over the lower and
// upper ones; each grip runs only along the span of its edge.
int ControlMapModel::hit(PixelVector const& p) const {
    if (!hasArea()) {
        return HIT_NONE;
    }
    RenderingContext const& ctx = mapModel.ctx;
    UnitVector m = mapPoint(p);
    double gx = GRIP_PIXELS * unitsPerPixelX();
    double gy = GRIP_PIXELS * unitsPerPixelY();
    double left = ctx.x, right = ctx.x + ctx.width, lower = ctx.y, upper = ctx.y + ctx.height;
    if (lower < m.y && m.y < upper) {
        if (left - gx < m.x && m.x < left + gx) return HIT_LEFT;
        if (right - gx < m.x && m.x < right + gx) return HIT_RIGHT;
    }
    if (left < m.x && m.x < right) {
        if (lower - gy < m.y && m.y < lower + gy) return HIT_LOWER;
        if (upper - gy < m.y && m.y < upper + gy) return HIT_UPPER;
    }
    if (left < m.x && m.x < right && lower < m.y && m.y < upper) {
        return HIT_INSIDE;
    }
    return HIT_NONE;
}

void ControlMapModel::beginDrag(PixelVector const& p) {
    if (dragStart) {
        logError("ERROR: new move drag with unfinished drag in progress");
    }
    dragStart.reset(new PixelVector(p));
}

void ControlMapModel::beginMoveDrag(PixelVector const& p) {
    beginDrag(p);
}

void ControlMapModel::beginSizeDrag(PixelVector const& p, int edge) {
    dragEdge = edge;
    beginDrag(p);
}

bool ControlMapModel::checkDragInProgress() const {
    if (!dragStart) {
        logError("ERROR: move drag with no drag in progress");
        return false;
    }
    return true;
}

void ControlMapModel::moveDrag(PixelVector const& p) {
    if (!checkDragInProgress()) {
        return;
    }
    if (hasArea()) {
        double dx = unitsPerPixelX() * (p.x - dragStart->x);
        double dy = unitsPerPixelY() * (dragStart->y - p.y);
        mapModel.ctx.translate(UnitVector(dx, dy));
        mapModel.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    }
    // Also when the move was cut short at the bounds: the lost offset is not made up.
    *dragStart = p;
}

void ControlMapModel::sizeDrag(PixelVector const& p) {
    if (!checkDragInProgress()) {
        return;
    }
    if (hasArea()) {
        RenderingContext& ctx = mapModel.ctx;
        if (dragEdge == HIT_UPPER || dragEdge == HIT_LOWER) {
            ctx.increaseViewHeight(unitsPerPixelY() * (dragStart->y - p.y), dragEdge == HIT_UPPER ? 1 : -1, fixed);
        } else {
            ctx.increaseViewWidth(unitsPerPixelX() * (p.x - dragStart->x), dragEdge == HIT_RIGHT ? 1 : -1, fixed);
        }
        mapModel.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
    }
    *dragStart = p;
}

void ControlMapModel::endMoveDrag(PixelVector const& p) {
    if (!dragStart) {
        logError("ERROR: end move drag with no drag in progress");
        return;
    }
    moveDrag(p);
    dragStart.reset();
}

void ControlMapModel::endSizeDrag(PixelVector const& p) {
    if (!dragStart) {
        logError("ERROR: end move drag with no drag in progress");
        return;
    }
    sizeDrag(p);
    dragStart.reset();
}
