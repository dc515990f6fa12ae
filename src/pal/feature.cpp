#include "pal/feature.h"

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Diagnostics.h"
#include "pal/engineline.h"
#include "pal/geomfunction.h"
#include "pal/labelposition.h"
#include "pal/layer.h"
#include "pal/linkedlist.hpp"
#include "pal/feat.h"
#include "pal/pal.h"
#include "pal/palgeometry.h"
#include "pal/simplemutex.h"
#include "pal/sort.h"
#include "pal/util.h"

namespace pal {

namespace {

LabelPosition** toArray(std::vector<LabelPosition*> const& positions) {
    if (positions.empty()) return nullptr;
    auto** array = new LabelPosition*[positions.size()];
    std::copy(positions.begin(), positions.end(), array);
    return array;
}

// Microsecond ticks of the monotonic clock: the process CPU clock costs a
// system call, too much for a measure taken twice per coordinate fetch.
long clockTicks() {
    using namespace std::chrono;
    return static_cast<long>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// The candidate grid of a polygon part holds (part size / step)^2 points, the
// step being a fraction of the label's size: a tiny label, a part with far
// vertices or a sliver refined pass after pass makes it unbounded. 16,384
// points per pass is more than the atlas ever needs: its layers step by twice
// the label's height, so a part filling a 3840 x 2160 pixel map under a
// 13-pixel label takes about 12,300 points, and the largest grids of the
// benchmarks and tests hold 2,600. Beyond the limit a first grid is thinned
// out evenly, which loses nothing a reader can see (a part keeps only its few
// best candidates), and refinement stops.
constexpr double MAX_GRID_POINTS = 16384;

// Label positions along one line part, one every label height: a part far
// longer than its labels (far vertices in a map as large, or a ring whose cut
// to the map failed) made hundreds of thousands, each inserted into the
// candidate index. The benchmarks' lines take at most 70 positions, the
// atlas's configuration 20, and a line across a 3840 x 2160 pixel map under a
// 13-pixel label about 340: 2048 leaves room for lines winding across such a
// map several times, while a part arranged around the line (two candidates
// per position) makes at most a quarter of what a polygon's grid may. A longer
// part has as many positions spread evenly over its whole length, as the
// centroid search spreads its grid lines; a part within the bound keeps its
// walk.
constexpr int MAX_LINE_POSITIONS = 2048;

// The grid values along one axis of a box: from extent / 2 - ceil(extent / 2 /
// step) * step in steps up to the extent, restricted to a window. The values
// inside the window are those of the unrestricted grid. count may be huge, or
// not finite, for a hostile part.
struct GridAxis {
    double first = 0;
    double last = 0;
    double count = 0;
};

GridAxis gridAxis(double extent, double step, double windowMin, double windowMax) {
    GridAxis axis;
    axis.first = extent / 2 - std::ceil(extent / 2 / step) * step;
    if (axis.first < windowMin) axis.first += std::ceil((windowMin - axis.first) / step) * step;
    axis.last = std::min(extent, windowMax);
    axis.count = axis.last >= axis.first ? std::floor((axis.last - axis.first) / step) + 1 : 0;
    return axis;
}

// The grid axes of a box whose steps dx and dy are multiplied by factor,
// restricted to the window {xmin, ymin, xmax, ymax} when there is one; returns
// the number of grid points.
double boxGridAxes(HullBox const& box, double const* window, double factor, double& dx, double& dy, GridAxis& u,
                   GridAxis& v) {
    dx *= factor;
    dy *= factor;
    double umin = -HUGE_VAL;
    double umax = HUGE_VAL;
    double vmin = -HUGE_VAL;
    double vmax = HUGE_VAL;
    if (window) {
        // The window's corners seen along the box's axes.
        double const ca = std::cos(box.alpha);
        double const sa = std::sin(box.alpha);
        double const cw = std::cos(box.alpha - M_PI_2);
        double const sw = std::sin(box.alpha - M_PI_2);
        std::swap(umin, umax);
        std::swap(vmin, vmax);
        for (int corner = 0; corner < 4; ++corner) {
            double const px = window[corner == 1 || corner == 2 ? 2 : 0] - box.x[0];
            double const py = window[corner >= 2 ? 3 : 1] - box.y[0];
            umin = std::min(umin, ca * px + sa * py);
            umax = std::max(umax, ca * px + sa * py);
            vmin = std::min(vmin, cw * px + sw * py);
            vmax = std::max(vmax, cw * px + sw * py);
        }
    }
    u = gridAxis(box.length, dx, umin, umax);
    v = gridAxis(box.width, dy, vmin, vmax);
    return u.count * v.count;
}

}  // namespace

Feature::Feature(Feat* feat, Layer* layer, int part, int nbParts, const PalGeometry* userGeom)
    : label_x(-1),
      label_y(-1),
      nbHoles(0),
      holes(nullptr),
      uid(copyText(feat->id)),
      layer(layer),
      distlabel(0),
      the_geom(nullptr),
      accessCount(0),
      nbParts(nbParts),
      part(part),
      geomIndex(-2),
      userGeom(userGeom),
      accessMutex(new SimpleMutex()) {
    type = feat->type;
    xmin = feat->bbox[0];
    ymin = feat->bbox[1];
    xmax = feat->bbox[2];
    ymax = feat->bbox[3];
    nbHoles = feat->holeCount;
    holes = feat->holes;
    feat->holes = nullptr;
    feat->holeCount = 0;
    for (int i = 0; i < nbHoles; ++i) holes[i]->setHoleOwner(this);
    takeCoordinates(feat);
}

Feature::~Feature() {
    if (hasCoordinates()) {
        EngineLine(DiagnosticLevel::Info) << "Warning: coordinates not released: " << layer->getName() << "/" << uid;
    }
    delete[] uid;
    for (int i = 0; i < nbHoles; ++i) {
        if (holes[i]->getX() && holes[i]->getY()) EngineLine(DiagnosticLevel::Info) << "Warning: hole coordinates not released";
        delete holes[i];
    }
    delete[] holes;
    delete accessMutex;
}

void Feature::takeCoordinates(Feat* feat) {
    nbPoints = feat->pointCount;
    x = feat->x;
    y = feat->y;
    feat->x = nullptr;
    feat->y = nullptr;
}

void Feature::fetchCoordinates() {
    accessMutex->lock();
    Pal* pal = layer->getPal();
    pal->addFetchTime(-clockTicks());
    if (accessCount == 0) {
        the_geom = reinterpret_cast<const GEOSGeometry*>(userGeom->getGeosGeometry());
        if (the_geom && !hasCoordinates()) loadCoordinates(the_geom);
    }
    ++accessCount;
    pal->addFetchTime(clockTicks());
    accessMutex->unlock();
}

void Feature::releaseCoordinates() {
    accessMutex->lock();
    if (accessCount == 1) {
        deleteCoord();
        userGeom->releaseGeosGeometry(reinterpret_cast<const geos::geom::Geometry*>(the_geom));
        the_geom = nullptr;
    }
    if (accessCount > 0) --accessCount;
    accessMutex->unlock();
}

void Feature::deleteCoord() {
    if (!hasCoordinates()) return;
    delete[] x;
    delete[] y;
    x = nullptr;
    y = nullptr;
    for (int i = 0; i < nbHoles; ++i) dropHoleCoordinates(holes[i]);
}

// Hole coordinates are swapped in place: the hole objects stay in the obstacle
// index of a running extraction.
void Feature::dropHoleCoordinates(PointSet* hole) {
    delete[] hole->x;
    delete[] hole->y;
    hole->x = nullptr;
    hole->y = nullptr;
}

void Feature::takeHoleCoordinates(PointSet* hole, PointSet* from) {
    delete[] hole->x;
    delete[] hole->y;
    hole->nbPoints = from->nbPoints;
    hole->x = from->x;
    hole->y = from->y;
    from->x = nullptr;
    from->y = nullptr;
    from->nbPoints = 0;
    hole->setHoleOwner(this);
}

void Feature::loadCoordinates(const GEOSGeometry* geom) {
    GEOSContextHandle_t ctx = layer->getPal()->getGeosContext();
    std::unique_ptr<Feat> own(readPart(ctx, geom));
    Feat* record = own.get();
    std::unique_ptr<LinkedList<Feat*>, void (*)(LinkedList<Feat*>*)> split(nullptr, deleteFeatList);
    if (!record) {
        // The geometry no longer matches what was registered: split it all and
        // take this part's record, as registration numbered them.
        split.reset(splitGeom(ctx, geom, uid));
        int k = 0;
        for (Cell<Feat*>* cell = split->getFirst(); cell; cell = cell->next, ++k) {
            if (k == part) record = cell->item;
        }
    }
    if (record) {
        takeCoordinates(record);
        for (int i = 0; i < nbHoles && i < record->holeCount; ++i) takeHoleCoordinates(holes[i], record->holes[i]);
    }
}

// This part's record read straight from its simple geometry, or null when the
// geometry does not hold it any more.
Feat* Feature::readPart(GEOSContextHandle_t ctx, const GEOSGeometry* geom) const {
    const GEOSGeometry* simple = nullptr;
    if (geomIndex == -1) {
        simple = geom;
    } else if (geomIndex >= 0) {
        int const kind = GEOSGeomTypeId_r(ctx, geom);
        if ((kind == GEOS_MULTIPOINT || kind == GEOS_MULTILINESTRING || kind == GEOS_MULTIPOLYGON) &&
            geomIndex < GEOSGetNumGeometries_r(ctx, geom))
            simple = GEOSGetGeometryN_r(ctx, geom, geomIndex);
    }
    if (!simple || GEOSGeomTypeId_r(ctx, simple) != type) return nullptr;
    return splitGeomPart(ctx, simple, uid);
}

void Feature::labelSizeInMapUnits(double scale, double delta_width, double& xrm, double& yrm,
                                  double& dlabel) const {
    Pal* pal = layer->getPal();
    xrm = unit_convert(label_x, layer->getLabelUnit(), pal->getMapUnit(), pal->getDpi(), scale, delta_width);
    yrm = unit_convert(label_y, layer->getLabelUnit(), pal->getMapUnit(), pal->getDpi(), scale, delta_width);
    dlabel = unit_convert(distlabel, PIXEL, pal->getMapUnit(), pal->getDpi(), scale, delta_width);
}

int Feature::setPosition(double scale, LabelPosition*** lPos, double* bbox_min, double* bbox_max, PointSet* shape,
                         RTree<LabelPosition*, double, 2, double, 8, 4>* candidates) {
    double bbox[4] = {bbox_min[0], bbox_min[1], bbox_max[0], bbox_max[1]};
    double const delta_width = bbox_max[0] - bbox_min[0];
    *lPos = nullptr;

    int nbp = 0;
    switch (type) {
    case 1:
        nbp = setPositionForLine(scale, lPos, shape, delta_width);
        break;
    case 3:
        switch (layer->getArrangement()) {
        case ARRANGE_POINT: {
            // Every corner of a label lies within dlabel plus the label's size
            // of its point: a point farther from the map rectangle gives no
            // label with a corner in it, so the search keeps to that window.
            double xrm;
            double yrm;
            double dlabel;
            labelSizeInMapUnits(scale, delta_width, xrm, yrm, dlabel);
            double const reachX = std::fabs(dlabel) + std::fabs(xrm);
            double const reachY = std::fabs(dlabel) + std::fabs(yrm);
            double const window[4] = {bbox[0] - reachX, bbox[1] - reachY, bbox[2] + reachX, bbox[3] + reachY};
            double cx = 0;
            double cy = 0;
            shape->getCentroid(cx, cy, window);
            nbp = setPositionForPoint(cx, cy, scale, lPos, delta_width);
            break;
        }
        case ARRANGE_LINE:
        case ARRANGE_LINE_AROUND:
            nbp = setPositionForLine(scale, lPos, shape, delta_width);
            break;
        default:
            nbp = setPositionForPolygon(scale, lPos, shape, delta_width, bbox);
            break;
        }
        break;
    case 0:
        fetchCoordinates();
        if (hasCoordinates() && nbPoints > 0) nbp = setPositionForPoint(x[0], y[0], scale, lPos, delta_width);
        releaseCoordinates();
        break;
    default:
        break;
    }
    if (nbp == 0) {
        delete[] *lPos;
        *lPos = nullptr;
        return 0;
    }

    int kept = nbp;
    for (int i = 0; i < nbp; ++i) {
        LabelPosition* lp = (*lPos)[i];
        if (lp->isIn(bbox)) {
            lp->insertIntoIndex(candidates);
        } else {
            lp->setCost(DBL_MAX);
            --kept;
        }
    }
    sort(reinterpret_cast<void**>(*lPos), nbp, costGrow);
    for (int i = kept; i < nbp; ++i) delete (*lPos)[i];
    if (kept == 0) {
        delete[] *lPos;
        *lPos = nullptr;
    }
    return kept;
}

int Feature::setPositionForPoint(double x, double y, double scale, LabelPosition*** lPos, double delta_width) {
    double xrm;
    double yrm;
    double dlabel;
    labelSizeInMapUnits(scale, delta_width, xrm, yrm, dlabel);

    int const nbp = layer->getPal()->getPointP();

    double gamma1;
    double gamma2;
    if (dlabel > 0) {
        gamma1 = std::atan2(yrm / 2, dlabel + xrm / 2);
        gamma2 = std::atan2(xrm / 2, dlabel + yrm / 2);
    } else {
        gamma1 = gamma2 = M_PI / 6;
    }
    if (gamma1 > M_PI / 6) gamma1 = M_PI / 6;
    if (gamma2 > M_PI / 6) gamma2 = M_PI / 6;
    if (gamma1 == 0 || gamma2 == 0) EngineLine(DiagnosticLevel::Info) << "Oups... label size error...";

    auto** positions = new LabelPosition*[nbp];
    double const step = 2 * M_PI / nbp;
    double alpha = M_PI / 4;
    int rank = 0;
    int rankStep = 2;
    for (int i = 0; i < nbp; ++i, alpha += step) {
        double a = alpha;
        if (a > 2 * M_PI) a -= 2 * M_PI;

        double lx;
        double ly;
        if (a < gamma1 || a > 2 * M_PI - gamma1) {  // right side
            lx = x + dlabel;
            double t = a + gamma1;
            if (t > 2 * M_PI - gamma1) t -= 2 * M_PI;
            ly = y + yrm * t / (2 * gamma1) - yrm;
        } else if (a < M_PI_2 - gamma2) {
            lx = x + std::cos(a) * dlabel;
            ly = y + std::sin(a) * dlabel;
        } else if (a < M_PI_2 + gamma2) {  // top
            lx = x - xrm * (a - M_PI_2 + gamma2) / (2 * gamma2);
            ly = y + dlabel;
        } else if (a < M_PI - gamma1) {
            lx = x + std::cos(a) * dlabel - xrm;
            ly = y + std::sin(a) * dlabel;
        } else if (a < M_PI + gamma1) {  // left side
            lx = x - dlabel - xrm;
            ly = y - (a - M_PI + gamma1) * yrm / (2 * gamma1);
        } else if (a < 3 * M_PI_2 - gamma2) {
            lx = x + std::cos(a) * dlabel - xrm;
            ly = y + std::sin(a) * dlabel - yrm;
        } else if (a < 3 * M_PI_2 + gamma2) {  // bottom
            lx = x + (a - 3 * M_PI_2 + gamma2) * xrm / (2 * gamma2) - xrm;
            ly = y - dlabel - yrm;
        } else if (a < 2 * M_PI) {
            lx = x + std::cos(a) * dlabel;
            ly = y + std::sin(a) * dlabel - yrm;
        } else {
            lx = x;
            ly = y;
        }

        double const cost = nbp == 1 ? 0.0001 : 0.0001 + rank * 0.002 / (nbp - 1);
        positions[i] = new LabelPosition(i, lx, ly, xrm, yrm, 0, cost, this);

        // Ranks alternate around the point: upper right first.
        rank += rankStep;
        if (rank == nbp) {
            rank = nbp - 1;
            rankStep = -2;
        } else if (rank > nbp) {
            rank = nbp - 2;
            rankStep = -2;
        }
    }
    *lPos = positions;
    return nbp;
}

// A walk along the line in steps of the label's smaller side; each label lies
// on the chord from the point at l to the point at l + width. A chord over 98%
// of the width counts as straight and costs 0.0001, as the best candidate of a
// point does; a bent stretch costs up to 0.01, far below an obstacle's penalty
// of 1, so bends only rank a part's own candidates. A chord under 1e-9 has no
// direction and is laid horizontally. MAX_LINE_POSITIONS bounds the walk.
int Feature::setPositionForLine(double scale, LabelPosition*** lPos, PointSet* shape, double delta_width) {
    double xrm;
    double yrm;
    double dlabel;
    labelSizeInMapUnits(scale, delta_width, xrm, yrm, dlabel);

    int const n = shape->getNbPoints();
    if (n < 1 || !shape->getX() || !shape->getY()) return 0;
    double const* xs = shape->getX();
    double const* ys = shape->getY();

    std::vector<double> d(n > 1 ? n - 1 : 1, 0.0);
    std::vector<double> ad(n, 0.0);
    for (int i = 0; i + 1 < n; ++i) {
        d[i] = dist_euc2d(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        ad[i + 1] = ad[i] + d[i];
    }
    double ll = ad[n - 1];

    double l;
    double step;
    if (ll / xrm < 1) {
        // Shorter than the label: one candidate centred on the line.
        l = (ll - xrm) / 2;
        step = xrm;
        ll = xrm;
    } else {
        l = 0;
        step = std::min(xrm, yrm);
    }

    // Positions are made from l while before ll - xrm.
    double const span = ll - xrm;
    if (!(span / step <= MAX_LINE_POSITIONS)) {
        if (!std::isfinite(span)) {
            logWarning(std::string("WARNING: ") + layer->getName() + "/" + uid +
                       " reaches too far outside the map; no label along it");
            return 0;
        }
        step = span / MAX_LINE_POSITIONS;
    }

    bool const around = layer->getArrangement() == ARRANGE_LINE_AROUND;
    std::vector<LabelPosition*> positions;
    // The count ends a spread walk whose last step rounds short of the end.
    for (int i = 0; i < MAX_LINE_POSITIONS && l < ll - xrm; l += step, ++i) {
        double bx;
        double by;
        double ex;
        double ey;
        shape->getPoint(d.data(), ad.data(), l, &bx, &by);
        shape->getPoint(d.data(), ad.data(), l + xrm, &ex, &ey);

        double const chord = l < 0 ? dist_euc2d(xs[0], ys[0], xs[n - 1], ys[n - 1]) : dist_euc2d(bx, by, ex, ey);
        double const cost = chord / xrm > 0.98 ? 0.0001 : (1 - chord / xrm) / 100;

        double alpha;
        double const EPSILON = 1e-9;
        if (vabs(ey - by) < EPSILON && vabs(ex - bx) < EPSILON) {
            EngineLine(DiagnosticLevel::Info) << "EPSILON " << EPSILON;
            EngineLine(DiagnosticLevel::Info) << "b: " << bx << ";" << by;
            EngineLine(DiagnosticLevel::Info) << "e: " << ex << ";" << ey;
            alpha = 0;
        } else {
            alpha = std::atan2(ey - by, ex - bx);
        }
        double const beta = alpha + M_PI_2;

        if (around) {
            positions.push_back(new LabelPosition(i, bx + std::cos(beta) * dlabel, by + std::sin(beta) * dlabel, xrm,
                                                  yrm, alpha, cost, this));
            positions.push_back(new LabelPosition(i, bx - std::cos(beta) * (dlabel + yrm),
                                                  by - std::sin(beta) * (dlabel + yrm), xrm, yrm, alpha, cost, this));
        } else {
            positions.push_back(new LabelPosition(i, bx - std::cos(beta) * yrm / 2, by - std::sin(beta) * yrm / 2,
                                                  xrm, yrm, alpha, cost, this));
        }
    }
    *lPos = toArray(positions);
    return static_cast<int>(positions.size());
}

int Feature::setPositionForPolygon(double scale, LabelPosition*** lPos, PointSet* shape, double delta_width,
                                   double const* mapBox) {
    double xrm;
    double yrm;
    double dlabel;
    labelSizeInMapUnits(scale, delta_width, xrm, yrm, dlabel);

    shape->setSplitParent(nullptr);
    LinkedList<PointSet*> in(ptrPSetCompare);
    LinkedList<PointSet*> out(ptrPSetCompare);
    in.push_back(shape);
    PointSet::splitPolygons(&in, &out, xrm, yrm, uid);
    if (out.size() == 0) return 0;

    std::vector<std::unique_ptr<HullBox>> boxes;
    while (out.size() > 0) {
        std::unique_ptr<PointSet> piece(out.pop_front());
        boxes.emplace_back(piece->compute_chull_bbox());
        if (piece.get() == shape) piece.release();  // borrowed from the caller
    }

    double const diag = std::sqrt(xrm * xrm / 4 + yrm * yrm / 4);
    double const beta = std::atan2(yrm, xrm);
    double const gridLabelRatio = layer->getPolygonCandidatesGridLabelRatio();
    double const gridBoxRatio = layer->getPolygonCandidatesGridBoxRatio();
    double const minAreaRatio = layer->getBoxLabelMinAreaRatio();
    double const partArea = (xmax - xmin) * (ymax - ymin);
    _arrangement const arrangement = layer->getArrangement();

    // Grid points farther than half the label's diagonal from the map
    // rectangle give labels without a corner in it, which setPosition drops.
    double windowCorners[4] = {0, 0, 0, 0};
    double const* window = nullptr;
    if (mapBox) {
        windowCorners[0] = mapBox[0] - diag;
        windowCorners[1] = mapBox[1] - diag;
        windowCorners[2] = mapBox[2] + diag;
        windowCorners[3] = mapBox[3] + diag;
        window = windowCorners;
    }

    struct BoxGrid {
        HullBox* box;
        double dx;
        double dy;
        GridAxis u;
        GridAxis v;
    };

    double baseStep = gridLabelRatio > 0 ? gridLabelRatio * std::min(xrm, yrm) : std::min(xrm, yrm) / 2;
    double dx = baseStep;
    double dy = baseStep;
    std::vector<LabelPosition*> positions;
    for (int pass = 0; pass < 10; ++pass) {
        // The steps of each box in this pass and the size of its grid.
        dx = baseStep;
        double sum = 0;
        double gridPoints = 0;
        std::vector<BoxGrid> grids;
        for (auto const& owned : boxes) {
            HullBox* box = owned.get();
            double const boxArea = box->length * box->width;
            sum += boxArea;
            if (boxArea > 5 * partArea) {
                EngineLine(DiagnosticLevel::Info) << "Very Large BBOX (should never occurs : bug-report please)";
                EngineLine(DiagnosticLevel::Info) << "   Box size:  " << box->width << "/" << box->length;
                EngineLine(DiagnosticLevel::Info) << "   Alpha:     " << box->alpha << "   " << box->alpha * 180 / M_PI;
                EngineLine(DiagnosticLevel::Info) << "   Dx;Dy:     " << dx << "   " << dy;
                EngineLine(DiagnosticLevel::Info) << "   LabelSizerm: " << xrm << "   " << yrm;
                EngineLine(DiagnosticLevel::Info) << "   LabelSizeUn: " << label_x << "   " << label_y;
                continue;
            }
            if (gridBoxRatio > 0) dx = dy = std::max(gridBoxRatio * std::min(box->length, box->width), baseStep);
            BoxGrid grid{box, dx, dy, {}, {}};
            gridPoints += boxGridAxes(*box, window, 1, grid.dx, grid.dy, grid.u, grid.v);
            grids.push_back(grid);
        }
        if (!(gridPoints <= MAX_GRID_POINTS)) {
            // A finer grid than the limit: refining further is pointless, and
            // a first grid this fine is thinned out evenly.
            if (pass > 0) break;
            double factor = std::sqrt(gridPoints / MAX_GRID_POINTS);
            if (!std::isfinite(factor)) factor = HUGE_VAL;
            for (int attempt = 0; attempt < 16 && !(gridPoints <= MAX_GRID_POINTS); ++attempt, factor *= 1.25) {
                gridPoints = 0;
                for (BoxGrid& grid : grids)
                    gridPoints += boxGridAxes(*grid.box, window, factor, grid.dx, grid.dy, grid.u, grid.v);
            }
        }

        for (BoxGrid const& grid : grids) {
            HullBox* box = grid.box;
            double angle = 0;
            bool fits = arrangement == ARRANGE_HORIZONTAL;
            if (arrangement == ARRANGE_FREE) {
                double const cx = (box->x[0] + box->x[2]) / 2.0;
                double const cy = (box->y[0] + box->y[2]) / 2.0;
                fits = isPointInPolygon(4, box->x, box->y, cx - xrm, cy - yrm) &&
                       isPointInPolygon(4, box->x, box->y, cx + xrm, cy - yrm) &&
                       isPointInPolygon(4, box->x, box->y, cx + xrm, cy + yrm) &&
                       isPointInPolygon(4, box->x, box->y, cx - xrm, cy + yrm);
            }
            if (!fits) {
                if (box->width <= 1.5 * xrm || box->length <= 1.5 * xrm)
                    angle = box->length < box->width ? box->alpha - M_PI_2 : box->alpha;
                else
                    angle = box->alpha <= M_PI_4 ? box->alpha : box->alpha - M_PI_2;
            }

            double const ca = std::cos(box->alpha);
            double const sa = std::sin(box->alpha);
            double const cw = std::cos(box->alpha - M_PI_2);
            double const sw = std::sin(box->alpha - M_PI_2);
            double const ox = std::cos(beta + angle) * diag;
            double const oy = std::sin(beta + angle) * diag;
            // The counts bound the loops also where adding a step to a far
            // coordinate no longer changes it.
            double u = grid.u.first;
            for (double i = 0; i <= grid.u.count && u <= grid.u.last; ++i, u += grid.dx) {
                double v = grid.v.first;
                for (double j = 0; j <= grid.v.count && v <= grid.v.last; ++j, v += grid.dy) {
                    double const gx = box->x[0] + ca * u + cw * v;
                    double const gy = box->y[0] + sa * u + sw * v;
                    if (isPointInPolygon(shape->getNbPoints(), shape->getX(), shape->getY(), gx, gy))
                        positions.push_back(new LabelPosition(0, gx - ox, gy - oy, xrm, yrm, angle, 0.0001, this));
                }
            }
        }

        if (minAreaRatio > sum / (xrm * yrm)) {
            for (LabelPosition* lp : positions) delete lp;
            positions.clear();
            break;
        }
        if (!positions.empty()) break;
        baseStep = dx / 2;
        dy = dy / 2;
    }

    for (size_t i = 0; i < positions.size(); ++i) positions[i]->setId(static_cast<int>(i));
    *lPos = toArray(positions);
    return static_cast<int>(positions.size());
}

void Feature::print() {
    EngineLine(DiagnosticLevel::Info) << "Geometry id : " << uid;
    EngineLine(DiagnosticLevel::Info) << "Type: " << type;
    if (hasCoordinates()) {
        for (int i = 0; i < nbPoints; ++i) EngineLine(DiagnosticLevel::Info) << x[i] << ", " << y[i];
        EngineLine(DiagnosticLevel::Info) << "Obstacle: " << nbHoles;
        for (int i = 0; i < nbHoles; ++i) {
            EngineLine(DiagnosticLevel::Info) << "  obs " << i;
            PointSet* hole = holes[i];
            for (int j = 0; j < hole->getNbPoints(); ++j)
                EngineLine(DiagnosticLevel::Info) << hole->getX()[j] << ";" << hole->getY()[j];
        }
    }
}

}  // namespace pal
