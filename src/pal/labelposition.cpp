/*
 * Builds label candidates and rates them. The constructor turns a start corner, a size and an
 * angle into four corners, turns upside-down text around and caches the corners' bounds, which are
 * the keys for the R-tree index. isInConflict tests two rotated rectangles with separating edges,
 * and toLabel copies a candidate into a new Label. For polygons, setCost fetches the part's
 * coordinates once, lets a PolygonCostCalculator measure the free room along eight rays from each
 * candidate's centre, feeding it the part, the given area and nearby obstacles through
 * obstacleCallback, then sorts the candidates and rescales their costs. The comparators at the end
 * order candidates for pal::sort.
 */
#include "pal/labelposition.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "pal/engineline.h"
#include "pal/feature.h"
#include "pal/geomfunction.h"
#include "pal/label.h"
#include "pal/layer.h"
#include "pal/pointset.h"
#include "pal/sort.h"
#include "pal/util.h"

namespace pal {

namespace {
const double TWO_PI = 2 * M_PI;
}

// The while loops bring the angle into [0, 2pi]; for example, 7.0 becomes about 0.717.
LabelPosition::LabelPosition(int id, double x1, double y1, double w, double h, double alpha, double cost,
                             Feature* feature)
    : id(id), cost(cost), alpha(alpha), feature(feature), probFeat(0), nbOverlap(0), w(w), h(h) {
    while (this->alpha > TWO_PI) this->alpha -= TWO_PI;
    while (this->alpha < 0) this->alpha += TWO_PI;
    // The parameter shadows the member, so it takes the normalized value before the trigonometry
    // and the upside-down test below read it.
    alpha = this->alpha;

    // cu and su point along the height, a quarter turn anticlockwise from the width direction.
    double const ca = std::cos(alpha);
    double const sa = std::sin(alpha);
    double const cu = std::cos(alpha + M_PI_2);
    double const su = std::sin(alpha + M_PI_2);
    x[0] = x1;
    y[0] = y1;
    x[1] = x1 + w * ca;
    y[1] = y1 + w * sa;
    x[2] = x[1] + h * cu;
    y[2] = y[1] + h * su;
    x[3] = x1 + h * cu;
    y[3] = y1 + h * su;

    // Upside down: renumber so that the text reads from the other end.
    if (alpha > M_PI_2 && alpha <= 3 * M_PI_2) {
        // Turning the corner numbers by two puts corner 0 at the old corner 2. For x1 = y1 = 0, w
        // = 4, h = 1 and alpha = pi, the corners are (0,0), (-4,0), (-4,-1), (0,-1). The new
        // corner 0 is (-4,-1), and with alpha 0 the text reads towards (0,-1).
        double tx[4] = {x[2], x[3], x[0], x[1]};
        double ty[4] = {y[2], y[3], y[0], y[1]};
        for (int i = 0; i < 4; ++i) {
            x[i] = tx[i];
            y[i] = ty[i];
        }
        // The angle is in (pi/2, 3pi/2] here, so the result falls in (3pi/2, 2pi) or [0, pi/2]; pi
        // itself becomes 0.
        this->alpha = alpha < M_PI ? alpha + M_PI : alpha - M_PI;
    }

    // Bounds are taken after any renumbering. The index keys in insertIntoIndex and
    // removeFromIndex depend on them staying fixed.
    bmin[0] = bmax[0] = x[0];
    bmin[1] = bmax[1] = y[0];
    for (int i = 1; i < 4; ++i) {
        bmin[0] = std::min(bmin[0], x[i]);
        bmax[0] = std::max(bmax[0], x[i]);
        bmin[1] = std::min(bmin[1], y[i]);
        bmax[1] = std::max(bmax[1], y[i]);
    }
}

// bbox is {xmin, ymin, xmax, ymax}. Only corners are tested, so a rectangle that crosses the box
// with no corner inside gives false.
bool LabelPosition::isIn(double* bbox) const {
    for (int i = 0; i < 4; ++i) {
        if (x[i] >= bbox[0] && x[i] <= bbox[2] && y[i] >= bbox[1] && y[i] <= bbox[3]) return true;
    }
    return false;
}

bool LabelPosition::isInConflict(LabelPosition* lp) const {
    // Candidates with the same probFeat never conflict.
    if (probFeat == lp->probFeat) return false;
    // Separating edge: the other rectangle lies wholly on the outer side of one
    // edge of either rectangle (both are counter-clockwise).
    for (int i = 0; i < 4; ++i) {
        int const j = (i + 1) % 4;
        bool otherInside = false;
        bool thisInside = false;
        // For edge i of each rectangle, the code notes whether any corner of the other one gives a
        // positive cross product. A corner exactly on the line gives 0 and does not count, so
        // rectangles that only touch are found separated.
        for (int k = 0; k < 4; ++k) {
            if (cross_product(x[i], y[i], x[j], y[j], lp->x[k], lp->y[k]) > 0) otherInside = true;
            if (cross_product(lp->x[i], lp->y[i], lp->x[j], lp->y[j], x[k], y[k]) > 0) thisInside = true;
        }
        if (!otherInside || !thisInside) return false;
    }
    return true;
}

// The corners and the angle are the ones after any upside-down turn. The new Label belongs to the
// caller.
Label* LabelPosition::toLabel(bool) const {
    double lx[4] = {x[0], x[1], x[2], x[3]};
    double ly[4] = {y[0], y[1], y[2], y[3]};
    return new Label(lx, ly, alpha, feature->getUID(), feature->getLayer()->getName(), feature->getUserGeometry());
}

void LabelPosition::insertIntoIndex(RTree<LabelPosition*, double, 2, double, 8, 4>* index) {
    double amin[2];
    double amax[2];
    getBoundingBox(amin, amax);
    index->Insert(amin, amax, this);
}

void LabelPosition::removeFromIndex(RTree<LabelPosition*, double, 2, double, 8, 4>* index) {
    double amin[2];
    double amax[2];
    getBoundingBox(amin, amax);
    index->Remove(amin, amax, this);
}

// Precondition: max_p <= nblp, because lPos[max_p - 1] is read. Candidates from max_p on keep
// their raw calculator cost.
void LabelPosition::setCost(int nblp, LabelPosition** lPos, int max_p,
                            RTree<PointSet*, double, 2, double, 8, 4>* obstacles, double* bbx, double* bby) {
    if (nblp < 1 || max_p < 1) return;
    // Only the first candidate's part is fetched, once for the whole loop, so all nblp candidates
    // are taken to belong to that part.
    Feature* part = lPos[0]->feature;
    part->fetchCoordinates();
    for (int i = 0; i < nblp; ++i) lPos[i]->setCostFromPolygon(obstacles, bbx, bby);
    part->releaseCoordinates();

    sort(reinterpret_cast<void**>(lPos), nblp, costShrink);

    // After the sort, a is the most room (largest raw cost) and b the least among the first max_p.
    // For a = 10, b = 2 and a raw cost of 6, the new cost is 0.0021 - 4*0.002/8 = 0.0011.
    double const a = lPos[0]->cost;
    double const b = lPos[max_p - 1]->cost;
    for (int i = 0; i < max_p; ++i) {
        // When all raw costs are within 1e-9 of each other, there is no spread to map, so every
        // candidate gets the best cost.
        if (a - b > 1e-9)
            lPos[i]->cost = 0.0021 - (lPos[i]->cost - b) * 0.002 / (a - b);
        else
            lPos[i]->cost = 0.0001;
    }
}

void LabelPosition::setCostFromPolygon(RTree<PointSet*, double, 2, double, 8, 4>* obstacles, double* bbx,
                                       double* bby) {
    // The rays are first shortened by the candidate's own part, then by the four-point area given
    // by bbx and bby, then by each obstacle whose index box meets the part's bounds.
    PolygonCostCalculator calculator(this);
    calculator.update(feature);

    PointSet area(4, bbx, bby);
    calculator.update(&area);

    double amin[2] = {feature->getXmin(), feature->getYmin()};
    double amax[2] = {feature->getXmax(), feature->getYmax()};
    obstacles->Search(amin, amax, obstacleCallback, &calculator);

    cost = calculator.getCost();
}

void LabelPosition::print() const {
    EngineLine(DiagnosticLevel::Info) << feature->getLayer()->getName() << "/" << feature->getUID() << "/" << id
                                      << " cost: " << cost << " alpha" << alpha;
    for (int i = 0; i < 4; ++i) EngineLine(DiagnosticLevel::Info) << x[i] << ", " << y[i];
    EngineLine(DiagnosticLevel::Info) << "";
}

// Returns true for every obstacle visited.
bool obstacleCallback(PointSet* obstacle, void* ctx) {
    auto* calculator = static_cast<LabelPosition::PolygonCostCalculator*>(ctx);
    Feature* own = calculator->getLabel()->getFeature();
    // Holes only rate the labels of their own part.
    if (obstacle == own || (obstacle->getHoleOwner() && obstacle->getHoleOwner() != own)) return true;

    // Only whole features are fetched and released around the update; holes are read as they are.
    Feature* part = obstacle->getHoleOwner() ? nullptr : static_cast<Feature*>(obstacle);
    if (part) part->fetchCoordinates();
    calculator->update(obstacle);
    if (part) part->releaseCoordinates();
    return true;
}

// ---------------------------------------------------------------------------

LabelPosition::PolygonCostCalculator::PolygonCostCalculator(LabelPosition* lp) : lp(lp) {
    // The centre is the midpoint of the diagonal from corner 0 to corner 2, which holds at any
    // angle.
    px = (lp->x[0] + lp->x[2]) / 2.0;
    py = (lp->y[0] + lp->y[2]) / 2.0;

    Feature* f = lp->feature;
    // Each ray ends 10 times the part's larger bound side from the centre, which is beyond any
    // point of that part.
    double const hyp = std::max(f->getXmax() - f->getXmin(), f->getYmax() - f->getYmin()) * 10;

    dLp[0] = lp->w / 2;
    dLp[1] = lp->h / 2;
    // The half diagonal used for the odd rays: half the width divided by cos(pi/4). For w = 4 it
    // is about 2.83.
    dLp[2] = dLp[0] / std::cos(M_PI / 4);

    // Ray 0 follows the text direction, ray 2 is a quarter turn from it, ray 4 points back, and
    // the odd rays lie halfway between their neighbours.
    for (int i = 0; i < 8; ++i) {
        double const alpha = lp->alpha + i * M_PI / 4;
        dist[i] = DBL_MAX;
        ok[i] = false;
        rpx[i] = px + std::cos(alpha) * hyp;
        rpy[i] = py + std::sin(alpha) * hyp;
    }
}

void LabelPosition::PolygonCostCalculator::update(PointSet* ps) {
    // Type 0 is handled as a single point.
    if (ps->getType() == 0) {
        updatePoint(ps);
        return;
    }
    double rx;
    double ry;
    double const dmin = ps->getDist(px, py, &rx, &ry);
    double const dl = updateLinePoly(ps);
    // When no ray hit is closer than the nearest point (rx, ry) of ps, that point shortens its two
    // neighbouring rays. This also happens when no ray hits ps at all, since dl then stays
    // DBL_MAX.
    if (dl > dmin) {
        PointSet point(rx, ry);
        update(&point);
    }
}

void LabelPosition::PolygonCostCalculator::updatePoint(PointSet* ps) {
    double const x0 = ps->getX()[0];
    double const y0 = ps->getY()[0];
    // t is the point's direction measured from the text direction. For t = 1.0, k = 1, so rays 1
    // and 2 are updated.
    double t = std::atan2(y0 - py, x0 - px) - lp->alpha;
    while (t < 0) t += 2 * M_PI;

    // t can round up to exactly 2pi: keep k on the eight rays.
    int k = static_cast<int>(t / (M_PI / 4));
    if (k > 7) k = 7;
    if (k < 0) k = 0;

    for (int j = k; j <= k + 1; ++j) {
        // Sector 7 wraps its second ray around to ray 0.
        int const ray = j % 8;
        double ix;
        double iy;
        if (computeLineIntersection(px, py, rpx[ray], rpy[ray], x0, y0, px + py - rpy[ray], py + rpx[ray] - px,
                                    &ix, &iy)) {
            // A ray only ever gets shorter, and ok marks rays that were hit at least once.
            double const d = dist_euc2d_sq(px, py, ix, iy);
            if (dist[ray] > d) {
                dist[ray] = d;
                ok[ray] = true;
            }
        } else {
            EngineLine(DiagnosticLevel::Info) << "this shouldn't occurs !!!";
        }
    }
}

double LabelPosition::PolygonCostCalculator::updateLinePoly(PointSet* ps) {
    int const n = ps->getNbPoints();
    // Type 3 is a closed ring, so j wraps to close it with a last segment. For n = 5, that segment
    // runs from point 4 back to point 0; other types have n - 1 segments.
    int const nbSegments = ps->getType() == 3 ? n : n - 1;
    double const* xs = ps->getX();
    double const* ys = ps->getY();
    double dmin = DBL_MAX;
    for (int i = 0; i < nbSegments; ++i) {
        int const j = (i + 1) % n;
        for (int ray = 0; ray < 8; ++ray) {
            double ix;
            double iy;
            if (computeSegIntersection(px, py, rpx[ray], rpy[ray], xs[i], ys[i], xs[j], ys[j], &ix, &iy)) {
                double const d = dist_euc2d_sq(px, py, ix, iy);
                // The nearest hit over all rays is returned, which update compares with the
                // nearest point of ps.
                if (d < dmin) dmin = d;
                if (dist[ray] > d) {
                    dist[ray] = d;
                    ok[ray] = true;
                }
            }
        }
    }
    return dmin;
}

// getCost changes dist in place, so it should be called once per calculator.
double LabelPosition::PolygonCostCalculator::getCost() {
    for (int i = 0; i < 8; ++i) {
        // The label's own half-extent along each ray is taken off: half the width for rays 0 and
        // 4, half the height for rays 2 and 6, and the half diagonal for the odd rays.
        if (i % 2 == 1)
            dist[i] -= dLp[2];
        else if (i == 0 || i == 4)
            dist[i] -= dLp[0];
        else
            dist[i] -= dLp[1];
        // A ray that never hit, or that is left with less than 0.1, counts as 0.1, so the product
        // is never zero or negative.
        if (!ok[i] || dist[i] < 0.1) dist[i] = 0.1;
    }
    // The tighter side of each of the four axes is multiplied in, so a larger cost means more
    // room. When every ray is at the floor, the cost is 1e-4.
    return std::min(dist[0], dist[4]) * std::min(dist[1], dist[5]) * std::min(dist[2], dist[6]) *
           std::min(dist[3], dist[7]);
}

// ---------------------------------------------------------------------------

namespace {
// Each comparator casts its void* arguments back to LabelPosition*, so it may only be given arrays
// of LabelPosition pointers.
LabelPosition* asLp(void* p) { return static_cast<LabelPosition*>(p); }
}  // namespace

bool costGrow(void* l, void* r) { return asLp(l)->getCost() > asLp(r)->getCost(); }
bool costShrink(void* l, void* r) { return asLp(l)->getCost() < asLp(r)->getCost(); }
bool xGrow(void* l, void* r) { return asLp(l)->getX() > asLp(r)->getX(); }
bool yGrow(void* l, void* r) { return asLp(l)->getY() > asLp(r)->getY(); }
bool xShrink(void* l, void* r) { return asLp(l)->getX() < asLp(r)->getX(); }
bool yShrink(void* l, void* r) { return asLp(l)->getY() < asLp(r)->getY(); }

}  // namespace pal
