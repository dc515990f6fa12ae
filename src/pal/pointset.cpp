#include "pal/pointset.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "pal/engineline.h"
#include "pal/geomfunction.h"
#include "pal/sort.h"
#include "pal/util.h"

namespace pal {

PointSet::PointSet()
    : nbPoints(0), x(nullptr), y(nullptr), pointStatus(nullptr), hullIndices(nullptr), hullSize(0), type(-1),
      holeOwner(nullptr), splitParent(nullptr), xmin(DBL_MAX), xmax(-DBL_MAX), ymin(DBL_MAX), ymax(-DBL_MAX)
{
}

PointSet::PointSet(int n, double* px, double* py) : PointSet()
{
    nbPoints = n > 0 ? n : 0;
    type = 3;
    x = new double[nbPoints];
    y = new double[nbPoints];
    if (nbPoints > 0) {
        std::memcpy(x, px, sizeof(double) * nbPoints);
        std::memcpy(y, py, sizeof(double) * nbPoints);
    }
    updateBoundingBox();
}

PointSet::PointSet(double px, double py) : PointSet()
{
    nbPoints = 1;
    hullSize = 1;
    type = 0;
    x = new double[1]{px};
    y = new double[1]{py};
    xmin = xmax = px;
    ymin = ymax = py;
}

PointSet::PointSet(PointSet const& ps) : PointSet()
{
    nbPoints = ps.nbPoints;
    type = ps.type;
    holeOwner = ps.holeOwner;
    xmin = ps.xmin;
    xmax = ps.xmax;
    ymin = ps.ymin;
    ymax = ps.ymax;
    if (ps.x) {
        x = new double[nbPoints];
        std::memcpy(x, ps.x, sizeof(double) * nbPoints);
    }
    if (ps.y) {
        y = new double[nbPoints];
        std::memcpy(y, ps.y, sizeof(double) * nbPoints);
    }
    if (ps.pointStatus) {
        pointStatus = new int[nbPoints];
        std::memcpy(pointStatus, ps.pointStatus, sizeof(int) * nbPoints);
    }
    hullSize = ps.hullSize;
    if (ps.hullIndices) {
        hullIndices = new int[hullSize];
        std::memcpy(hullIndices, ps.hullIndices, sizeof(int) * hullSize);
    }
}

PointSet::~PointSet()
{
    delete[] x;
    delete[] y;
    delete[] pointStatus;
    delete[] hullIndices;
}

void PointSet::updateBoundingBox()
{
    xmin = ymin = DBL_MAX;
    xmax = ymax = -DBL_MAX;
    for (int i = 0; i < nbPoints; ++i) {
        if (x[i] < xmin)
            xmin = x[i];
        if (x[i] > xmax)
            xmax = x[i];
        if (y[i] < ymin)
            ymin = y[i];
        if (y[i] > ymax)
            ymax = y[i];
    }
}

namespace {

double const kClassifyEpsilon = 1e-6;

// Status of (px, py) against the counter-clockwise area polygon: -1 inside,
// 10 + k on side k, 15 on a corner, 1 outside.
int classifyPoint(double const* areaX, double const* areaY, double px, double py)
{
    double cp[4];
    for (int k = 0; k < 4; ++k)
        cp[k] = cross_product(areaX[k], areaY[k], areaX[(k + 1) % 4], areaY[(k + 1) % 4], px, py);

    if (cp[0] > kClassifyEpsilon && cp[1] > kClassifyEpsilon && cp[2] > kClassifyEpsilon && cp[3] > kClassifyEpsilon)
        return -1;
    for (int k = 0; k < 4; ++k) {
        bool others = true;
        for (int j = 1; j < 4; ++j)
            others = others && cp[(k + j) % 4] > kClassifyEpsilon;
        if (std::fabs(cp[k]) < kClassifyEpsilon && others)
            return 10 + k;
    }
    for (int k = 0; k < 4; ++k) {
        int k1 = (k + 1) % 4;
        if (std::fabs(cp[k]) < kClassifyEpsilon && std::fabs(cp[k1]) < kClassifyEpsilon
            && cp[(k + 2) % 4] > kClassifyEpsilon && cp[(k + 3) % 4] > kClassifyEpsilon)
            return 15;
    }
    return 1;
}

bool samePoint(double x1, double y1, double x2, double y2, double tolerance)
{
    return std::fabs(x1 - x2) <= tolerance && std::fabs(y1 - y2) <= tolerance;
}

}  // namespace

HullBox* PointSet::compute_chull_bbox()
{
    HullBox* box = new HullBox();
    if (nbPoints < 1)
        return box;
    if (!hullIndices) {
        // A set that never went through the split: its hull is made here.
        std::vector<int> ids(nbPoints);
        for (int i = 0; i < nbPoints; ++i)
            ids[i] = i;
        hullSize = convexHullId(ids.data(), x, y, nbPoints, hullIndices);
    }

    double bbox[4] = {DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (int i = 0; i < hullSize; ++i) {
        double hx = x[hullIndices[i]];
        double hy = y[hullIndices[i]];
        bbox[0] = std::min(bbox[0], hx);
        bbox[1] = std::min(bbox[1], hy);
        bbox[2] = std::max(bbox[2], hx);
        bbox[3] = std::max(bbox[3], hy);
    }

    // dref only scales the side vectors; a hull on one vertical line (or one
    // point) gets another non-zero scale instead of a division by zero.
    double dref = bbox[2] - bbox[0];
    if (!(dref > 0))
        dref = bbox[3] - bbox[1];
    if (!(dref > 0))
        dref = 1;

    double bestArea = DBL_MAX;
    double bestAlpha = -1;
    double bestLength = 0;
    double bestWidth = 0;
    double best[16] = {0};

    for (int degree = 0; degree < 90; ++degree) {
        double alpha = degree * M_PI / 180.0;
        double d1 = std::cos(alpha) * dref;
        double d2 = std::sin(alpha) * dref;

        // Side k runs from (bb[4k], bb[4k+1]) to (bb[4k+2], bb[4k+3]).
        double bb[16] = {bbox[0], bbox[3], bbox[0] + d1, bbox[3] + d2,  //
                         bbox[0], bbox[1], bbox[0] - d2, bbox[1] + d1,  //
                         bbox[2], bbox[1], bbox[2] - d1, bbox[1] - d2,  //
                         bbox[2], bbox[3], bbox[2] + d2, bbox[3] - d1};

        // Push every side onto the hull.
        for (int k = 0; k < 4; ++k) {
            double alphaSeg = k == 0 ? alpha + 4.71238898038469 : alpha + (k - 1) * M_PI_2;
            double dist = DBL_MAX;
            for (int i = 0; i < hullSize; ++i) {
                double cp = cross_product(bb[4 * k + 2], bb[4 * k + 3], bb[4 * k], bb[4 * k + 1], x[hullIndices[i]],
                                          y[hullIndices[i]]);
                if (cp < dist)
                    dist = cp;
            }
            dist /= dref;
            double dx = std::cos(alphaSeg) * dist;
            double dy = std::sin(alphaSeg) * dist;
            bb[4 * k] += dx;
            bb[4 * k + 1] += dy;
            bb[4 * k + 2] += dx;
            bb[4 * k + 3] += dy;
        }

        // Length along alpha: from side 1 to side 3; width along alpha - pi/2:
        // from side 0 to side 2.
        double length = cross_product(bb[6], bb[7], bb[4], bb[5], bb[12], bb[13]) / dref;
        double width = cross_product(bb[2], bb[3], bb[0], bb[1], bb[8], bb[9]) / dref;
        double area = std::fabs(width * length);

        if (bestArea - area > 1e-9) {
            bestArea = area;
            bestLength = length;
            bestWidth = width;
            bestAlpha = alpha;
            std::memcpy(best, bb, sizeof(bb));
        }
    }

    for (int k = 0; k < 4; ++k) {
        int n = (k + 1) % 4;
        computeLineIntersection(best[4 * k], best[4 * k + 1], best[4 * k + 2], best[4 * k + 3], best[4 * n],
                                best[4 * n + 1], best[4 * n + 2], best[4 * n + 3], &box->x[k], &box->y[k]);
    }
    box->alpha = bestAlpha;
    box->length = bestLength;
    box->width = bestWidth;
    return box;
}

double PointSet::getDist(double px, double py, double* rx, double* ry) const
{
    if (nbPoints < 1)
        return DBL_MAX;
    if (nbPoints == 1 || type == 0) {
        if (rx && ry) {
            *rx = x[0];
            *ry = y[0];
        }
        return dist_euc2d_sq(x[0], y[0], px, py);
    }

    int nbSegments = type == 3 ? nbPoints : nbPoints - 1;
    double best = DBL_MAX;
    double bestX = x[0];
    double bestY = y[0];
    for (int i = 0; i < nbSegments; ++i) {
        int j = (i + 1) % nbPoints;
        double ex = px + y[i] - y[j];
        double ey = py + x[j] - x[i];
        double cx;
        double cy;
        double d;
        if (computeLineSegIntersection(px, py, ex, ey, x[i], y[i], x[j], y[j], &cx, &cy)) {
            d = dist_euc2d_sq(px, py, cx, cy);
        } else {
            double di = dist_euc2d_sq(px, py, x[i], y[i]);
            double dj = dist_euc2d_sq(px, py, x[j], y[j]);
            if (dj > di) {
                d = di;
                cx = x[i];
                cy = y[i];
            } else {
                d = dj;
                cx = x[j];
                cy = y[j];
            }
        }
        if (d < best) {
            best = d;
            bestX = cx;
            bestY = cy;
        }
    }
    if (rx && ry) {
        *rx = bestX;
        *ry = bestY;
    }
    return best;
}

namespace {

// Grid lines of the centroid search along either axis. A first pass has ten
// lines across the box's shorter side, so 4096 keeps the exact grid of every
// box up to about 400 times as long as wide; a longer one (a far vertex) has
// its lines spread evenly instead of taking up to 1e74 steps. A refinement,
// which only a shape with no grid point off its outline needs (distances
// that underflow), tests no more points than the largest first pass.
constexpr int MAX_CENTROID_GRID_LINES = 4096;
constexpr double MAX_CENTROID_REFINED_POINTS = 11.0 * (MAX_CENTROID_GRID_LINES + 1);

}  // namespace

void PointSet::getCentroid(double& cx, double& cy, double const* window) const
{
    cx = (xmin + xmax) / 2;
    cy = (ymin + ymax) / 2;
    if (nbPoints < 1) {
        cx = cy = 0;
        return;
    }
    // A flat box has no grid inside: its centre is the answer.
    if (!(xmax - xmin > 0) || !(ymax - ymin > 0))
        return;

    // The box cut to the window; a box inside it keeps its exact walk.
    double const left = window && window[0] > xmin ? window[0] : xmin;
    double const bottom = window && window[1] > ymin ? window[1] : ymin;
    double const right = window && window[2] < xmax ? window[2] : xmax;
    double const top = window && window[3] < ymax ? window[3] : ymax;
    double const width = right - left;
    double const height = top - bottom;
    if (!(width > 0) || !(height > 0))
        return;
    cx = (left + right) / 2;
    cy = (bottom + top) / 2;

    double step = std::min(width, height) / 10;
    double best = -DBL_MAX;
    bool found = false;
    // Each refinement multiplies the grid by 100; a few always suffice for a
    // shape with an inside, and a step lost in rounding would never advance.
    for (int refinement = 0; !found && refinement < 6 && left + step > left && bottom + step > bottom; ++refinement) {
        double const linesX = width / step;
        double const linesY = height / step;
        if (refinement > 0 && !((linesX + 1) * (linesY + 1) <= MAX_CENTROID_REFINED_POINTS))
            break;
        double const stepX = linesX <= MAX_CENTROID_GRID_LINES ? step : width / MAX_CENTROID_GRID_LINES;
        double const stepY = linesY <= MAX_CENTROID_GRID_LINES ? step : height / MAX_CENTROID_GRID_LINES;
        // The counts end the walk also where a step no longer moves a far
        // coordinate.
        double gx = left;
        for (int i = 0; i <= MAX_CENTROID_GRID_LINES && gx < xmax && gx <= right; ++i, gx += stepX) {
            double gy = bottom;
            for (int j = 0; j <= MAX_CENTROID_GRID_LINES && gy < ymax && gy <= top; ++j, gy += stepY) {
                double d = getDist(gx, gy, nullptr, nullptr);
                if (d > 0 && d > best) {
                    best = d;
                    cx = gx;
                    cy = gy;
                    found = true;
                }
            }
        }
        step /= 10;
    }
}

double PointSet::computeArea() const
{
    if (nbPoints < 3)
        return 0;
    double sum = 0;
    for (int i = 0; i < nbPoints - 1; ++i)
        sum += x[i] * y[i + 1] - y[i] * x[i + 1];
    sum += x[nbPoints - 1] * y[0] - y[nbPoints - 1] * x[0];
    return std::fabs(sum) / 2;
}

int PointSet::getPath(int start, int stop, int* way) const
{
    if (nbPoints < 1)
        return 0;
    start = ((start % nbPoints) + nbPoints) % nbPoints;
    stop = ((stop % nbPoints) + nbPoints) % nbPoints;
    int count = 0;
    for (int i = start; i != stop; i = (i + 1) % nbPoints) {
        ++count;
        if (pointStatus && pointStatus[i] <= 9 && pointStatus[i] != *way)
            *way = 0;
    }
    return count;
}

void PointSet::getPoint(double* d, double* ad, double dl, double* px, double* py) const
{
    int n = nbPoints;
    if (n < 1) {
        *px = *py = 0;
        return;
    }
    // The last index whose length from the start is at most dl.
    int i = 0;
    if (dl >= 0)
        i = static_cast<int>(std::upper_bound(ad, ad + n, dl) - ad) - 1;
    if (i < 0)
        i = 0;

    if (i < n - 1) {
        double dx;
        double dy;
        double di;
        if (dl < 0) {
            dx = x[n - 1] - x[0];
            dy = y[n - 1] - y[0];
            di = dist_euc2d(x[0], y[0], x[n - 1], y[n - 1]);
        } else {
            dx = x[i + 1] - x[i];
            dy = y[i + 1] - y[i];
            di = d[i];
        }
        if (di > 0) {
            *px = x[i] + (dl - ad[i]) / di * dx;
            *py = y[i] + (dl - ad[i]) / di * dy;
        } else {
            *px = x[i];
            *py = y[i];
        }
    } else {
        *px = x[n - 1];
        *py = y[n - 1];
    }
}

PointSet* PointSet::createProblemSpecificPointSet(double* areaX, double* areaY, bool* outside, bool* inside) const
{
    PointSet* shape = new PointSet();
    shape->type = type;
    shape->nbPoints = nbPoints;
    shape->x = new double[nbPoints];
    shape->y = new double[nbPoints];
    shape->pointStatus = new int[nbPoints];
    shape->xmin = xmin;
    shape->xmax = xmax;
    shape->ymin = ymin;
    shape->ymax = ymax;

    *outside = true;
    *inside = true;
    for (int i = 0; i < nbPoints; ++i) {
        shape->x[i] = x[i];
        shape->y[i] = y[i];
        shape->pointStatus[i] = classifyPoint(areaX, areaY, x[i], y[i]);
        if (shape->pointStatus[i] == 1)
            *inside = false;
        else
            *outside = false;
    }
    return shape;
}

void PointSet::reduceLine(PointSet* line, LinkedList<PointSet*>* out, double* areaX, double* areaY)
{
    int n = line->nbPoints;

    // Crossings of every segment with the four sides, in segment order.
    struct LineCrossing {
        int vertex;
        double along;  // squared distance from the segment's first vertex
        double x;
        double y;
    };
    std::vector<LineCrossing> crossings;
    for (int i = 0; i < n - 1; ++i) {
        size_t first = crossings.size();
        for (int k = 0; k < 4; ++k) {
            double cx;
            double cy;
            if (computeSegIntersection(line->x[i], line->y[i], line->x[i + 1], line->y[i + 1], areaX[k], areaY[k],
                                       areaX[(k + 1) % 4], areaY[(k + 1) % 4], &cx, &cy))
                crossings.push_back({i, dist_euc2d_sq(line->x[i], line->y[i], cx, cy), cx, cy});
        }
        // A segment that crosses two sides meets them in the order of its
        // own direction, not of the side numbers.
        std::stable_sort(crossings.begin() + first, crossings.end(),
                         [](LineCrossing const& a, LineCrossing const& b) { return a.along < b.along; });
    }

    if (crossings.empty()) {
        delete line;
        return;
    }

    // A piece of at least two points, without repeated points, as a line string.
    std::vector<double> pieceX;
    std::vector<double> pieceY;
    auto add = [&](double px, double py) {
        if (pieceX.empty() || pieceX.back() != px || pieceY.back() != py) {
            pieceX.push_back(px);
            pieceY.push_back(py);
        }
    };
    auto emit = [&]() {
        if (pieceX.size() >= 2) {
            PointSet* piece = new PointSet(static_cast<int>(pieceX.size()), pieceX.data(), pieceY.data());
            piece->type = 1;
            out->push_back(piece);
        }
        pieceX.clear();
        pieceY.clear();
    };

    // Walk the line: a crossing leaves the area when the line just after it
    // is outside, and enters it when the line just after it is inside. A
    // touch (a corner grazed, a vertex on a side) changes nothing.
    bool isInside = line->pointStatus[0] != 1;
    if (isInside)
        add(line->x[0], line->y[0]);
    int next = 1;
    for (size_t c = 0; c < crossings.size(); ++c) {
        LineCrossing const& crossing = crossings[c];
        int v = crossing.vertex;
        double nx = line->x[v + 1];
        double ny = line->y[v + 1];
        if (c + 1 < crossings.size() && crossings[c + 1].vertex == v) {
            nx = crossings[c + 1].x;
            ny = crossings[c + 1].y;
        }
        bool afterInside = classifyPoint(areaX, areaY, (crossing.x + nx) / 2, (crossing.y + ny) / 2) != 1;
        if (isInside && !afterInside) {
            for (int i = next; i <= v; ++i)
                add(line->x[i], line->y[i]);
            add(crossing.x, crossing.y);
            emit();
            isInside = false;
        } else if (!isInside && afterInside) {
            add(crossing.x, crossing.y);
            next = v + 1;
            isInside = true;
        }
    }
    if (isInside) {
        for (int i = next; i < n; ++i)
            add(line->x[i], line->y[i]);
        emit();
    }
    delete line;
}

namespace {

// Of two crossings of one edge at an area corner K (sides K - 1 and K), the
// one that describes the walk along the boundary correctly. Side K tests the
// edge against K itself, which lies on the edge, so its direction is noise;
// side K - 1 tests against its own start and tells entering (-1) from
// leaving. An entering crossing is side K - 1's (walk back to corner K - 1);
// a leaving one is side K's, walking on from K to corner K + 1. Returns the
// crossing kept; the other is deleted.
_cross* cornerCrossing(_cross* a, _cross* b, double const* areaX, double const* areaY)
{
    _cross* starting = nullptr;  // on the side that starts at the corner
    _cross* ending = nullptr;    // on the side that ends there
    for (_cross* c : {a, b}) {
        if (samePoint(areaX[c->side], areaY[c->side], c->x, c->y, 1e-5))
            starting = c;
        else if (samePoint(areaX[(c->side + 1) % 4], areaY[(c->side + 1) % 4], c->x, c->y, 1e-5))
            ending = c;
    }
    if (!starting || !ending || (starting->side + 3) % 4 != ending->side) {
        delete b;
        return a;
    }
    if (ending->direction == -1) {
        delete starting;
        return ending;
    }
    starting->corner = (starting->side + 1) % 4;
    starting->direction = 1;
    delete ending;
    return starting;
}

// Of the crossings one edge makes with the sides, those at one point (the edge
// passes exactly through an area corner) are one crossing; and a corner only
// grazed from outside is none. startStatus and endStatus are the statuses of
// the edge's ends.
void mergeCornerCrossings(std::vector<_cross*>& edgeCrossings, int startStatus, int endStatus, double const* areaX,
                          double const* areaY)
{
    if (edgeCrossings.size() < 2)
        return;
    std::vector<_cross*> kept;
    bool merged = false;
    std::vector<bool> cornerGroup;
    for (_cross* c : edgeCrossings) {
        bool same = false;
        for (size_t k = 0; k < kept.size(); ++k) {
            if (samePoint(kept[k]->x, kept[k]->y, c->x, c->y, 1e-5)) {
                same = true;
                merged = true;
                cornerGroup[k] = true;
                kept[k] = cornerCrossing(kept[k], c, areaX, areaY);
                break;
            }
        }
        if (!same) {
            kept.push_back(c);
            cornerGroup.push_back(false);
        }
    }
    if (merged && (startStatus == 1 || startStatus == -1) && (endStatus == 1 || endStatus == -1)) {
        bool oddExpected = startStatus != endStatus;
        bool odd = kept.size() % 2 == 1;
        if (odd != oddExpected) {
            // A corner touched without entering the area.
            std::vector<_cross*> real;
            for (size_t k = 0; k < kept.size(); ++k) {
                if (cornerGroup[k])
                    delete kept[k];
                else
                    real.push_back(kept[k]);
            }
            kept.swap(real);
        }
    }
    edgeCrossings.swap(kept);
}

}  // namespace

std::vector<_cross*> PointSet::findCrossings(double const* areaX, double const* areaY) const
{
    int n = nbPoints;
    std::vector<_cross*> crossings;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        std::vector<_cross*> edgeCrossings;
        for (int k = 0; k < 4; ++k) {
            int k1 = (k + 1) % 4;
            double cx;
            double cy;
            if (!computeSegIntersection(x[i], y[i], x[j], y[j], areaX[k], areaY[k], areaX[k1], areaY[k1], &cx, &cy))
                continue;
            if (!(std::fabs(cross_product(areaX[k], areaY[k], areaX[k1], areaY[k1], x[i], y[i])) > 1e-5))
                continue;
            if (pointStatus[i] == 10 + k || pointStatus[i] == 15 || pointStatus[j] == 10 + k || pointStatus[j] == 15)
                continue;
            _cross* c = new _cross();
            c->vertex = i;
            c->x = cx;
            c->y = cy;
            c->side = k;
            if (cross_product(x[i], y[i], x[j], y[j], areaX[k], areaY[k]) > 0) {
                c->corner = k;
                c->direction = -1;
            } else {
                c->corner = k1;
                c->direction = 1;
            }
            edgeCrossings.push_back(c);
        }
        mergeCornerCrossings(edgeCrossings, pointStatus[i], pointStatus[j], areaX, areaY);
        crossings.insert(crossings.end(), edgeCrossings.begin(), edgeCrossings.end());
    }
    return crossings;
}

void PointSet::splitThroughEdges(double const* areaX, double const* areaY)
{
    std::vector<_cross*> crossings = findCrossings(areaX, areaY);
    std::vector<double> nx;
    std::vector<double> ny;
    std::vector<int> status;
    size_t c = 0;
    bool inserted = false;
    for (int i = 0; i < nbPoints; ++i) {
        nx.push_back(x[i]);
        ny.push_back(y[i]);
        status.push_back(pointStatus[i]);
        std::vector<_cross*> edge;
        while (c < crossings.size() && crossings[c]->vertex == i)
            edge.push_back(crossings[c++]);
        if (edge.size() == 2) {
            double mx = (edge[0]->x + edge[1]->x) / 2;
            double my = (edge[0]->y + edge[1]->y) / 2;
            int midStatus = classifyPoint(areaX, areaY, mx, my);
            if (midStatus == -1) {
                nx.push_back(mx);
                ny.push_back(my);
                status.push_back(-1);
                inserted = true;
            }
        }
    }
    for (_cross* crossing : crossings)
        delete crossing;
    if (!inserted)
        return;

    delete[] x;
    delete[] y;
    delete[] pointStatus;
    nbPoints = static_cast<int>(nx.size());
    x = new double[nbPoints];
    y = new double[nbPoints];
    pointStatus = new int[nbPoints];
    std::memcpy(x, nx.data(), sizeof(double) * nbPoints);
    std::memcpy(y, ny.data(), sizeof(double) * nbPoints);
    std::memcpy(pointStatus, status.data(), sizeof(int) * nbPoints);
}

namespace {

// Whether the shape meets the area boundary in a way the crossing walk below
// cannot tell apart: a vertex on the boundary (or so near that the tests
// cannot say on which side), an edge running along a side, or an edge
// passing through an area corner.
bool touchesBoundary(PointSet const* shape, double const* areaX, double const* areaY)
{
    int n = shape->getNbPoints();
    double const* x = shape->getX();
    double const* y = shape->getY();
    double cornerTolerance = std::max(1e-5, 1e-9 * (std::fabs(areaX[2] - areaX[0]) + std::fabs(areaY[2] - areaY[0])));
    for (int k = 0; k < 4; ++k) {
        double px = areaX[k];
        double py = areaY[k];
        double dx = areaX[(k + 1) % 4] - px;
        double dy = areaY[(k + 1) % 4] - py;
        double lengthSq = dx * dx + dy * dy;
        for (int i = 0; i < n && lengthSq > 0; ++i) {
            int j = (i + 1) % n;
            // Corner k near the edge i-j.
            double ex = x[j] - x[i];
            double ey = y[j] - y[i];
            double edgeSq = ex * ex + ey * ey;
            double t = edgeSq > 0 ? ((px - x[i]) * ex + (py - y[i]) * ey) / edgeSq : 0;
            t = std::min(1.0, std::max(0.0, t));
            if (dist_euc2d_sq(px, py, x[i] + t * ex, y[i] + t * ey) <= cornerTolerance * cornerTolerance)
                return true;
            // The edge along side k.
            if (std::fabs(cross_product(px, py, px + dx, py + dy, x[i], y[i])) > 1e-5
                || std::fabs(cross_product(px, py, px + dx, py + dy, x[j], y[j])) > 1e-5)
                continue;
            double ti = ((x[i] - px) * dx + (y[i] - py) * dy) / lengthSq;
            double tj = ((x[j] - px) * dx + (y[j] - py) * dy) / lengthSq;
            if (std::max(ti, tj) >= 0 && std::min(ti, tj) <= 1)
                return true;
        }
    }
    for (int i = 0; i < n; ++i) {
        bool near = false;
        bool within = true;
        for (int k = 0; k < 4; ++k) {
            double cp = cross_product(areaX[k], areaY[k], areaX[(k + 1) % 4], areaY[(k + 1) % 4], x[i], y[i]);
            near = near || std::fabs(cp) <= 1e-5;
            within = within && cp >= -1e-5;
        }
        if (near && within)
            return true;
    }
    return false;
}

}  // namespace

void PointSet::reducePolygon(PointSet* shape, LinkedList<PointSet*>* out, double* bbx, double* bby)
{
    // The walk below works on crossings of edges with sides. A vertex on the
    // boundary makes the polygon pass in or out without a crossing, and the
    // pieces would come out wrong or not at all: such a shape is cut to the
    // area shrunk by a hair that no vertex touches.
    double areaX[4] = {bbx[0], bbx[1], bbx[2], bbx[3]};
    double areaY[4] = {bby[0], bby[1], bby[2], bby[3]};
    if (touchesBoundary(shape, areaX, areaY))
        shape->shrinkArea(bbx, bby, areaX, areaY);

    // Every cut leaves fewer crossings in its pieces; the limit only guards
    // against a numerically hopeless shape.
    long passLimit = 1000 + 64L * shape->nbPoints;

    // The cut below reads the side of the area each piece lies on from the
    // statuses of the vertices that start the crossing edges, which holds
    // only for edges crossing the boundary once: an edge running through the
    // area gets a vertex in the middle of its inside part.
    shape->splitThroughEdges(areaX, areaY);

    double sideLength[4];
    for (int k = 0; k < 4; ++k)
        sideLength[k] = dist_euc2d(areaX[k], areaY[k], areaX[(k + 1) % 4], areaY[(k + 1) % 4]);

    LinkedList<PointSet*> work(ptrPSetCompare);
    work.push_back(shape);
    long pass = 0;
    while (work.size() > 0) {
        PointSet* s = work.pop_front();
        ++pass;
        if (pass > passLimit) {
            EngineLine(DiagnosticLevel::Error) << "ERROR: clipping of a polygon to the labelling area did not finish; "
                                               << work.size() + 1 << " pieces dropped";
            delete s;
            while (work.size() > 0)
                delete work.pop_front();
            break;
        }
        int n = s->nbPoints;

        std::vector<_cross*> crossings = s->findCrossings(areaX, areaY);

        int count = static_cast<int>(crossings.size());
        bool hasOutside = false;
        for (int i = 0; i < n; ++i)
            hasOutside = hasOutside || s->pointStatus[i] == 1;

        if (count < 2 && (pass == 1 || count == 1)) {
            bool appended = false;
            if (count == 1) {
                EngineLine(DiagnosticLevel::Info) << "WARN : one crossing !!!!! ";
                if (!hasOutside) {
                    out->push_back(s);
                    appended = true;
                }
            }
            if (!appended) {
                if (isPointInPolygon(n, s->x, s->y, (areaX[0] + areaX[2]) / 2, (areaY[0] + areaY[2]) / 2)) {
                    // The shape holds the whole area.
                    s->replaceByArea(areaX, areaY);
                    out->push_back(s);
                } else {
                    delete s;
                }
            }
        } else if (count == 0) {
            if (!hasOutside)
                out->push_back(s);
            else
                delete s;
        } else {
            // The distance along the boundary from corner 0. (Squared
            // distances give the same order but lose it near a corner of a
            // large area, where two crossings a centimetre apart round to
            // one value.)
            for (_cross* c : crossings) {
                c->boundaryPosition = dist_euc2d(areaX[c->side], areaY[c->side], c->x, c->y);
                for (int k = 0; k < c->side; ++k)
                    c->boundaryPosition += sideLength[k];
            }
            std::vector<void*> order(crossings.begin(), crossings.end());
            sort(order.data(), count, crossingDist);
            for (int i = 0; i < count; ++i)
                crossings[i] = static_cast<_cross*>(order[i]);

            _cross* c1 = crossings[0];
            _cross* c2 = crossings[(c1->direction + count) % count];

            bool cut = true;
            if (samePoint(c1->x, c1->y, c2->x, c2->y, 1e-5)) {
                // The two crossings meet at a vertex on the side: mark that
                // vertex as lying on the side, so that the next pass no
                // longer sees them (marking c1's edge start instead would put
                // a vertex far from the side on it).
                bool marked = false;
                int vertices[4] = {c1->vertex, (c1->vertex + 1) % n, c2->vertex, (c2->vertex + 1) % n};
                for (int v : vertices) {
                    if (samePoint(s->x[v], s->y[v], c1->x, c1->y, 1e-5) && s->pointStatus[v] != c1->side + 10) {
                        s->pointStatus[v] = c1->side + 10;
                        marked = true;
                    }
                }
                if (marked) {
                    work.push_back(s);
                    cut = false;
                }
                // Two distinct edges crossing at one point far from their
                // vertices: cut there, as for distinct crossings.
            }
            if (cut) {
                s->cutAtCrossings(c1, c2, areaX, areaY, out, &work);
                delete s;
            }
        }

        for (_cross* c : crossings)
            delete c;
    }
}

void PointSet::shrinkArea(double const* bbx, double const* bby, double* areaX, double* areaY)
{
    double width = std::fabs(bbx[2] - bbx[0]);
    double height = std::fabs(bby[2] - bby[0]);
    double centreX = (bbx[0] + bbx[2]) / 2;
    double centreY = (bby[0] + bby[2]) / 2;
    double side = std::min(width, height);
    if (!(side > 0))
        return;
    // Beyond the tolerances of the tests (a cross product of 1e-5 is a
    // distance of 1e-5 / side; crossings closer than 1e-5 are one), far
    // below anything a label can see.
    // x and y move by different amounts, so that the corners leave the lines
    // through the old ones at 45 degrees.
    double delta = std::max(std::max(1e-9 * (width + height), 2e-5 / side), 1e-4);
    for (int attempt = 0; attempt < 24 && 8 * delta < side; ++attempt) {
        // Ratios spread over [0.5, 2] by the golden section, the step
        // growing only every fourth attempt.
        double ratio = 0.5 + 1.5 * std::fmod(0.3819660112501051 + attempt * 0.6180339887498949, 1.0);
        if (attempt > 0 && attempt % 4 == 0)
            delta *= 2;
        for (int k = 0; k < 4; ++k) {
            areaX[k] = bbx[k] + (bbx[k] < centreX ? delta : -delta);
            areaY[k] = bby[k] + (bby[k] < centreY ? delta * ratio : -delta * ratio);
        }
        if (!touchesBoundary(this, areaX, areaY)) {
            for (int i = 0; i < nbPoints; ++i)
                pointStatus[i] = classifyPoint(areaX, areaY, x[i], y[i]);
            return;
        }
    }
    // No clear ring found: the exact area, as it is.
    for (int k = 0; k < 4; ++k) {
        areaX[k] = bbx[k];
        areaY[k] = bby[k];
    }
}

void PointSet::replaceByArea(double const* areaX, double const* areaY)
{
    delete[] x;
    delete[] y;
    delete[] pointStatus;
    nbPoints = 4;
    x = new double[4];
    y = new double[4];
    pointStatus = new int[4];
    for (int k = 0; k < 4; ++k) {
        x[k] = areaX[k];
        y[k] = areaY[k];
        pointStatus[k] = 0;
    }
    updateBoundingBox();
}

void PointSet::cutAtCrossings(_cross* c1, _cross* c2, double* areaX, double* areaY, LinkedList<PointSet*>* out,
                              LinkedList<PointSet*>* work)
{
    int n = nbPoints;

    // Area corners on the boundary walk from c1 to c2.
    int nbCorners = 1;
    int corner = c1->corner;
    while (c2->corner != corner) {
        ++nbCorners;
        corner = (corner + c1->direction + 4) % 4;
    }
    // Four corners, but c2 on the same side between c1 and that side's end:
    // none. c2 may also sit on that very corner (its edge passes through it).
    int c2Next = (c2->vertex + 1) % n;
    if (nbCorners == 4
        && (isSegIntersects(c1->x, c1->y, areaX[c1->corner], areaY[c1->corner], x[c2->vertex], y[c2->vertex],
                            x[c2Next], y[c2Next])
            || samePoint(c2->x, c2->y, areaX[c1->corner], areaY[c1->corner], 1e-5)))
        nbCorners = 0;

    int s1 = pointStatus[c1->vertex];
    int s2 = pointStatus[c2->vertex];
    int way1;
    int way2;
    if (s1 == -1) {
        way1 = -1;
        way2 = 1;
    } else if (s2 == -1) {
        way1 = 1;
        way2 = -1;
    } else if (s1 == 1 && s2 == 1) {
        way1 = -1;
        way2 = -1;
    } else if (s1 == 1) {
        way1 = 1;
        way2 = -1;
    } else if (s2 == 1) {
        way1 = -1;
        way2 = 1;
    } else {
        EngineLine(DiagnosticLevel::Info) << "OULALA C EST UN PROBLEMEM CA!!!!!!!!!!!!!!!!!!!!!!!!!!";
        way1 = 0;
        way2 = 0;
    }

    // The path from c2 to c1 always ends with c1's own vertex (also when both
    // crossings lie on one edge: the path then goes round the whole ring).
    int nbPt1 = getPath(c2Next, c1->vertex, &way1) + 1;
    int nbPt2 = getPath((c1->vertex + 1) % n, c2Next, &way2);

    if (c1->vertex == c2->vertex && c1->direction == 1)
        std::swap(c1, c2);

    PointSet* piece1 = extractPath(way1, nbPt1, nbCorners, areaX, areaY, c2, c1, (c2->vertex + 1) % n);
    PointSet* piece2 = extractPath(way2, nbPt2, nbCorners, areaX, areaY, c1, c2, (c1->vertex + 1) % n);
    if (piece1)
        (way1 == -1 ? out : work)->push_back(piece1);
    if (piece2)
        (way2 == -1 ? out : work)->push_back(piece2);
}

PointSet* PointSet::extractPath(int way, int nbShapePoints, int nbAreaCorners, double* areaX, double* areaY,
                                _cross* startCrossing, _cross* endCrossing, int startVertex)
{
    if (way != -1 && way != 0)
        return nullptr;

    PointSet* piece = new PointSet();
    piece->type = 3;
    piece->nbPoints = nbShapePoints + nbAreaCorners + 2;
    piece->x = new double[piece->nbPoints];
    piece->y = new double[piece->nbPoints];
    piece->pointStatus = new int[piece->nbPoints];

    int j = 0;
    for (int i = 0; i < nbShapePoints; ++i, ++j) {
        int v = (startVertex + i) % nbPoints;
        piece->x[j] = x[v];
        piece->y[j] = y[v];
        piece->pointStatus[j] = pointStatus[v];
    }

    // 10 + the side the crossing lies on; 15 for a crossing on an area corner
    // (an edge passing through it), which lies on two sides.
    auto sideStatus = [&](_cross const* c) {
        if (classifyPoint(areaX, areaY, c->x, c->y) == 15)
            return 15;
        return c->direction == -1 ? c->corner + 10 : ((c->corner + 3) % 4) + 10;
    };

    piece->x[j] = endCrossing->x;
    piece->y[j] = endCrossing->y;
    piece->pointStatus[j] = sideStatus(endCrossing);
    ++j;

    int corner = endCrossing->corner;
    for (int i = 0; i < nbAreaCorners; ++i, ++j) {
        piece->x[j] = areaX[corner];
        piece->y[j] = areaY[corner];
        piece->pointStatus[j] = 15;
        corner = (corner + endCrossing->direction + 4) % 4;
    }

    piece->x[j] = startCrossing->x;
    piece->y[j] = startCrossing->y;
    piece->pointStatus[j] = sideStatus(startCrossing);

    piece->updateBoundingBox();
    return piece;
}

void PointSet::splitPolygons(LinkedList<PointSet*>* work, LinkedList<PointSet*>* final, double labelWidth,
                             double labelHeight, char* /*featureId*/)
{
    while (work->size() > 0) {
        PointSet* shape = work->pop_front();
        int n = shape->nbPoints;
        double* x = shape->x;
        double* y = shape->y;

        std::vector<int> ids(n > 0 ? n : 1);
        for (int i = 0; i < n; ++i)
            ids[i] = i;
        delete[] shape->hullIndices;
        shape->hullIndices = nullptr;
        shape->hullSize = convexHullId(ids.data(), x, y, n, shape->hullIndices);
        int hullSize = shape->hullSize;
        int const* hull = shape->hullIndices;

        // The deepest concavity: the hull edge whose pocket makes the largest
        // triangle with the pocket vertex farthest from the edge.
        double bestQ = 0;
        int retained = -1;
        int hullStart = -1;
        int hullEnd = -1;
        for (int a = 0; a < hullSize; ++a) {
            int ha = hull[a];
            int hb = hull[(a + 1) % hullSize];
            if (hb == (ha + 1) % n)
                continue;
            double maxCp = 0;
            int r = -1;
            for (int v = (ha + 1) % n; v != hb; v = (v + 1) % n) {
                double cp = std::fabs(cross_product(x[ha], y[ha], x[hb], y[hb], x[v], y[v]));
                if (cp - maxCp > 1e-9) {
                    maxCp = cp;
                    r = v;
                }
            }
            if (r == -1)
                continue;
            double sa = dist_euc2d(x[ha], y[ha], x[hb], y[hb]);
            double sb = dist_euc2d(x[ha], y[ha], x[r], y[r]);
            double sc = dist_euc2d(x[hb], y[hb], x[r], y[r]);
            double sp = (sa + sb + sc) / 2;
            double q = std::fabs((sp - sc) * (sp - sa) * sp * (sp - sb));
            if (q - bestQ > 1e-9) {
                bestQ = q;
                retained = r;
                hullStart = ha;
                hullEnd = hb;
            }
        }

        if (retained == -1 || std::sqrt(bestQ) <= labelWidth * labelHeight) {
            final->push_back(shape);
            continue;
        }

        // The cut: the shortest segment from the retained vertex to an edge
        // outside the pocket that crosses no edge of the pocket.
        double rx = x[retained];
        double ry = y[retained];
        struct Cut {
            double distance;
            int start;
            int end;
            double x;
            double y;
        };
        std::vector<Cut> cuts;
        int stop = (hullStart - 1 + n) % n;
        for (int p = (hullEnd + 1) % n; p != stop; p = (p + 1) % n) {
            int q = (p + 1) % n;
            double length = dist_euc2d(x[p], y[p], x[q], y[q]);
            double mx = (x[p] + x[q]) / 2;
            double my = (y[p] + y[q]) / 2;
            double hx = mx - x[p];
            double hy = my - y[p];

            Cut cut;
            if (length < 1e-9
                || std::fabs(cross_product(mx - hy, my + hx, mx + hy, my - hx, rx, ry) / length) > length / 2) {
                double dp = dist_euc2d_sq(x[p], y[p], rx, ry);
                double dq = dist_euc2d_sq(x[q], y[q], rx, ry);
                int v = dq <= dp ? q : p;
                cut = {v == q ? dq : dp, v, v, x[v], y[v]};
            } else {
                double fx;
                double fy;
                if (!computeLineIntersection(x[p], y[p], x[q], y[q], rx, ry, rx - hy, ry + hx, &fx, &fy)) {
                    EngineLine(DiagnosticLevel::Info) << "Oups ... il devrait par tomber la...";
                    continue;
                }
                double h = cross_product(x[p], y[p], x[q], y[q], rx, ry) / length;
                cut = {h * h, p, q, fx, fy};
            }

            bool usable = true;
            for (int e = hullStart; e != hullEnd && usable; e = (e + 1) % n) {
                int f = (e + 1) % n;
                if (isSegIntersects(rx, ry, cut.x, cut.y, x[e], y[e], x[f], y[f]))
                    usable = false;
            }
            if (usable)
                cuts.push_back(cut);
        }

        // The shortest usable cut, the first of equal ones. A cut that
        // crosses another edge of the shape (the pocket test cannot see it)
        // would make pieces that cross themselves and reach outside the
        // shape: the next one is taken instead.
        std::stable_sort(cuts.begin(), cuts.end(), [](Cut const& a, Cut const& b) { return a.distance < b.distance; });
        int cutStart = -1;
        int cutEnd = -1;
        double fx = 0;
        double fy = 0;
        for (Cut const& cut : cuts) {
            bool inside = true;
            for (int e = 0; e < n && inside; ++e) {
                int f = (e + 1) % n;
                if (isSegIntersects(rx, ry, cut.x, cut.y, x[e], y[e], x[f], y[f]))
                    inside = false;
            }
            if (inside) {
                cutStart = cut.start;
                cutEnd = cut.end;
                fx = cut.x;
                fy = cut.y;
                break;
            }
        }

        if (cutStart == -1) {
            if (shape->splitParent)
                delete shape;
            continue;
        }

        int o;
        int o2;
        if ((cutStart < retained && cutEnd < retained) || (cutStart > retained && cutEnd > retained)) {
            o = std::min(cutStart, cutEnd);
            o2 = std::max(cutStart, cutEnd);
        } else {
            o = std::max(cutStart, cutEnd);
            o2 = std::min(cutStart, cutEnd);
        }
        int extra = cutStart != cutEnd ? 1 : 0;
        int size1 = (o > retained ? o - retained : n + o - retained) + extra + 1;
        int size2 = (o2 < retained ? retained - o2 : retained + n - o2) + extra + 1;

        // o2 == retained can only come from a degenerate hull: no cut then.
        if (o == retained || o2 == retained || size1 < 3 || size2 < 3 || size1 == n || size2 == n) {
            final->push_back(shape);
            continue;
        }

        PointSet* parent = shape->splitParent ? shape->splitParent : shape;
        PointSet* piece1 = shape->extractShape(size1, retained, o, cutStart, cutEnd, fx, fy);
        PointSet* piece2 = shape->extractShape(size2, o2, retained, cutStart, cutEnd, fx, fy);
        piece1->splitParent = parent;
        piece2->splitParent = parent;
        work->push_back(piece1);
        work->push_back(piece2);
        if (shape->splitParent)
            delete shape;
    }
}

PointSet* PointSet::extractShape(int n, int first, int last, int cutStart, int cutEnd, double cutX, double cutY)
{
    PointSet* piece = new PointSet();
    piece->type = 3;
    piece->nbPoints = n > 0 ? n : 0;
    piece->x = new double[piece->nbPoints];
    piece->y = new double[piece->nbPoints];

    int j = 0;
    if (nbPoints > 0) {
        for (int i = first; j < piece->nbPoints; i = (i + 1) % nbPoints) {
            piece->x[j] = x[i];
            piece->y[j] = y[i];
            ++j;
            if (i == last)
                break;
        }
    }
    if (cutStart != cutEnd && j < piece->nbPoints) {
        piece->x[j] = cutX;
        piece->y[j] = cutY;
        ++j;
    }
    piece->nbPoints = j;
    piece->updateBoundingBox();
    return piece;
}

}  // namespace pal
