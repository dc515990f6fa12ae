/*
 * Geometry helpers for labelling: an even-odd point-in-ring test, line and segment intersection
 * tests, index heap sorts, a Graham-scan convex hull and a ring orientation fix. reorderPolygon
 * numbers the ring's vertices, asks convexHullId for the hull, and reads the ring's direction from
 * the index order of three hull vertices. convexHullId orders points through heapsort and
 * heapSortBy. heapsort2 and the intersection tests stand alone.
 */
#include "pal/geomfunction.h"

#include <cmath>
#include <utility>
#include <vector>

#include "pal/engineline.h"
#include "pal/util.h"

namespace pal {

namespace {

// Heap sort of the n entries of order, ascending by the greater predicate.
template <typename Greater>
void heapSortBy(int* order, int n, Greater greater)
{
    // Sifts the value taken down from p, moving greater children up into the hole. order[p] is
    // never read, so a caller may already have overwritten it, as the sort loop does.
    auto siftDown = [&](int p, int size, int taken) {
        int c = 2 * p + 1;
        while (c < size) {
            // Picks the greater child; on a tie the left one is used. Equal keys stop the sift, so
            // the sort is not stable.
            if (c + 1 < size && greater(order[c + 1], order[c]))
                ++c;
            if (!greater(order[c], taken))
                break;
            order[p] = order[c];
            p = c;
            c = 2 * p + 1;
        }
        order[p] = taken;
    };
    // Builds the max-heap bottom-up from the last parent; when n is 0 or 1 nothing runs.
    for (int i = n / 2 - 1; i >= 0; --i)
        siftDown(i, n, order[i]);
    // Each pass moves the current maximum to end and shrinks the heap by one, so the array ends up
    // ascending.
    for (int end = n - 1; end > 0; --end) {
        int taken = order[end];
        order[end] = order[0];
        siftDown(0, end, taken);
    }
}

// Largest single-precision value: the angle key of points level with the pivot.
double const kFlatKey = 3.4028234663852886e38;

}  // namespace

// An edge flips the result when y lies in its half-open y range and its crossing lies right of x.
// Horizontal edges never qualify, so the division never sees zero. Example: square
// (0,0),(2,0),(2,2),(0,2) and point (1,1): only the right edge flips, giving true.
bool isPointInPolygon(int npol, double* xp, double* yp, double x, double y)
{
    bool inside = false;
    for (int i = 0, j = npol - 1; i < npol; j = i++) {
        if (((y >= yp[i] && y < yp[j]) || (y >= yp[j] && y < yp[i]))
            && x < xp[i] + (xp[j] - xp[i]) * (y - yp[i]) / (yp[j] - yp[i]))
            inside = !inside;
    }
    return inside;
}

bool isSegIntersects(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    // Strict signs: touching, end-on-line and collinear cases all give false.
    return cross_product(x1, y1, x2, y2, x3, y3) * cross_product(x1, y1, x2, y2, x4, y4) < 0
           && cross_product(x3, y3, x4, y4, x1, y1) * cross_product(x3, y3, x4, y4, x2, y2) < 0;
}

bool computeLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                             double* x, double* y)
{
    // Lines as a*x + b*y + c = 0, solved by Cramer's rule. Example: (0,0)-(2,2) and (0,2)-(2,0)
    // give denom -8 and the point (1,1).
    double a1 = y2 - y1;
    double b1 = x1 - x2;
    double c1 = x2 * y1 - x1 * y2;
    double a2 = y4 - y3;
    double b2 = x3 - x4;
    double c2 = x4 * y3 - x3 * y4;
    double denom = a1 * b2 - a2 * b1;
    if (denom == 0)
        return false;
    *x = (b1 * c2 - b2 * c1) / denom;
    *y = (a2 * c1 - a1 * c2) / denom;
    return true;
}

bool computeSegIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                            double* x, double* y)
{
    // Zero products count, so shared endpoints meet. Collinear overlapping segments pass this test
    // but then fail on the parallel check.
    if (cross_product(x1, y1, x2, y2, x3, y3) * cross_product(x1, y1, x2, y2, x4, y4) <= 0
        && cross_product(x3, y3, x4, y4, x1, y1) * cross_product(x3, y3, x4, y4, x2, y2) <= 0)
        return computeLineIntersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
    return false;
}

bool computeLineSegIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                                double* x, double* y)
{
    if (cross_product(x1, y1, x2, y2, x3, y3) * cross_product(x1, y1, x2, y2, x4, y4) <= 0)
        return computeLineIntersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
    return false;
}

bool computeSegIntersectionExt(double x1, double y1, double x2, double y2, double xs1, double ys1, double x3, double y3,
                               double x4, double y4, double xs2, double ys2, double* x, double* y)
{
    // a and b are the sides of 3 and 4 relative to 1-2, c and d the sides of 1 and 2 relative to
    // 3-4.
    double a = cross_product(x1, y1, x2, y2, x3, y3);
    double b = cross_product(x1, y1, x2, y2, x4, y4);
    double c = cross_product(x3, y3, x4, y4, x1, y1);
    double d = cross_product(x3, y3, x4, y4, x2, y2);

    // A first point lying on the other line never counts as a crossing here.
    if (a == 0 || c == 0 || (b == 0 && c == 0))
        return false;

    if (b == 0 && c * d < 0) {
        // Point 4 lies on the line 1-2: a crossing only when the second
        // polyline goes on to the other side.
        if (cross_product(x1, y1, x2, y2, xs2, ys2) * a < 0) {
            *x = x4;
            *y = y4;
            return true;
        }
        return false;
    }

    if (b == 0 && d == 0) {
        // The segments meet at their second ends: compare the rays that leave
        // that point, stretched to a common length.
        double px = x2;
        double py = y2;
        double d1 = dist_euc2d(px, py, x1, y1);
        double ds1 = dist_euc2d(px, py, xs1, ys1);
        double d3 = dist_euc2d(px, py, x3, y3);
        double ds2 = dist_euc2d(px, py, xs2, ys2);
        // far is the largest of the four distances from p. Each point moves along its ray from p
        // to that distance, and a point at p stays put.
        double far = max(max(d1, ds1), max(d3, ds2));
        auto stretch = [&](double& qx, double& qy, double dist) {
            if (dist > 0) {
                qx = px + (qx - px) * far / dist;
                qy = py + (qy - py) * far / dist;
            }
        };
        double ax = x1, ay = y1, sx1 = xs1, sy1 = ys1, bx = x3, by = y3, sx2 = xs2, sy2 = ys2;
        stretch(ax, ay, d1);
        stretch(sx1, sy1, ds1);
        stretch(bx, by, d3);
        stretch(sx2, sy2, ds2);
        // The chords a-s1 and b-s2 cross only when the two polylines interleave around p. The
        // point written is that chord crossing, not p.
        return computeSegIntersection(ax, ay, sx1, sy1, bx, by, sx2, sy2, x, y);
    }

    // Both ends of either segment strictly on one side: no crossing.
    if (a * b > 0 || c * d > 0)
        return false;

    return computeLineIntersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
}

void heapsort(int* sid, int* id, double const* x, int n)
{
    // sid holds positions into id, and the keys are read through id.
    heapSortBy(sid, n, [&](int a, int b) { return x[id[a]] > x[id[b]]; });
}

void heapsort2(int* x, double* heap, int n)
{
    // The same hole sift as heapSortBy, with heap as the keys and x moved alongside them.
    auto siftDown = [&](int p, int size, double tKey, int tX) {
        int c = 2 * p + 1;
        while (c < size) {
            if (c + 1 < size && heap[c + 1] > heap[c])
                ++c;
            if (!(heap[c] > tKey))
                break;
            heap[p] = heap[c];
            x[p] = x[c];
            p = c;
            c = 2 * p + 1;
        }
        heap[p] = tKey;
        x[p] = tX;
    };
    for (int i = n / 2 - 1; i >= 0; --i)
        siftDown(i, n, heap[i], x[i]);
    for (int end = n - 1; end > 0; --end) {
        double tKey = heap[end];
        int tX = x[end];
        heap[end] = heap[0];
        x[end] = x[0];
        siftDown(0, end, tKey, tX);
    }
}

int convexHullId(int* id, double const* x, double const* y, int n, int*& cHull)
{
    // cHull holds positions into id, not point numbers. It has at least one entry, so delete[] is
    // valid even when n is 0.
    cHull = new int[n > 0 ? n : 1];
    for (int i = 0; i < n; ++i)
        cHull[i] = i;
    // Up to three points are returned in input order, unsorted and unchecked.
    if (n <= 3)
        return n;

    heapsort(cHull, id, y, n);

    // The lowest points (within 1e-9) by x: the pivot is the lowest leftmost.
    int m = 1;
    // After the y sort, the first m entries lie within 1e-9 of the lowest y. Sorting them by x
    // makes cHull[m-1] the rightmost of them.
    while (m < n && std::fabs(y[id[cHull[m]]] - y[id[cHull[0]]]) < 1e-9)
        ++m;
    heapsort(cHull, id, x, m);

    // The other points by growing angle around the pivot. Points at one
    // angle come nearest first: the scan keeps only the farthest of them,
    // and in another order it could keep an inner one and lose a hull vertex.
    double x0 = x[id[cHull[0]]];
    double y0 = y[id[cHull[0]]];
    int others = n - m;
    std::vector<double> keys(n);
    std::vector<double> distances(n);
    for (int i = m; i < n; ++i) {
        int p = id[cHull[i]];
        double dy = y[p] - y0;
        // The key (x0 - x)/dy grows with the angle. Around pivot (0,0), the point (1,1) gets -1,
        // (0,1) gets 0 and (-1,1) gets 1.
        keys[cHull[i]] = std::fabs(dy) < 1e-9 ? kFlatKey : (x0 - x[p]) / dy;
        distances[cHull[i]] = dist_euc2d_sq(x0, y0, x[p], y[p]);
    }
    heapSortBy(cHull + m, others, [&](int a, int b) {
        return keys[a] > keys[b] || (keys[a] == keys[b] && distances[a] > distances[b]);
    });

    int* stack = new int[n];
    int top = 0;
    stack[top++] = cHull[0];
    int scan;
    // When several points share the lowest y, the scan starts from the rightmost of them, and the
    // ones between are skipped.
    if (m == 1) {
        stack[top++] = cHull[1];
        scan = 2;
    } else {
        stack[top++] = cHull[m - 1];
        scan = m;
    }

    for (; scan < n; ++scan) {
        int p = id[cHull[scan]];
        int qj = id[stack[top - 2]];
        int qk = id[stack[top - 1]];
        double cp = cross_product(x[qj], y[qj], x[qk], y[qk], x[p], y[p]);
        if (std::fabs(cp) < 1e-9) {
            // Collinear: keep the farther of the two.
            if (dist_euc2d_sq(x[qj], y[qj], x[p], y[p]) > dist_euc2d_sq(x[qj], y[qj], x[qk], y[qk]))
                stack[top - 1] = cHull[scan];
        } else if (cp > 0) {
            stack[top++] = cHull[scan];
        } else {
            // Pops right turns but keeps the pivot and one more point, then pushes p.
            while (cp < 0 && top > 2) {
                --top;
                qj = id[stack[top - 2]];
                qk = id[stack[top - 1]];
                cp = cross_product(x[qj], y[qj], x[qk], y[qk], x[p], y[p]);
            }
            stack[top++] = cHull[scan];
        }
    }

    // Only the first top entries are hull vertices; the rest of cHull is left as it was.
    for (int i = 0; i < top; ++i)
        cHull[i] = stack[i];
    delete[] stack;
    return top;
}

int reorderPolygon(int n, double* x, double* y)
{
    // No ring: nothing is logged.
    if (n < 1)
        return -1;
    int* id = new int[n];
    for (int i = 0; i < n; ++i)
        id[i] = i;
    int* cHull = nullptr;
    int hullSize = convexHullId(id, x, y, n, cHull);

    int result = 0;
    bool known = false;
    if (hullSize >= 3) {
        int a = id[cHull[0]];
        int b = id[cHull[1]];
        int c = id[cHull[2]];
        // Hull positions in cyclically rising order mean the ring runs the same way as the hull,
        // counter-clockwise. Falling order means clockwise, so the arrays are reversed. Example:
        // n=10 with hull 7,3,0 falls, so the ring is reversed.
        if ((a < b && b < c) || (b < c && c < a) || (c < a && a < b)) {
            known = true;
        } else if ((c < b && b < a) || (b < a && a < c) || (a < c && c < b)) {
            known = true;
            for (int i = 0, j = n - 1; i < j; ++i, --j) {
                std::swap(x[i], x[j]);
                std::swap(y[i], y[j]);
            }
        }
    }
    if (!known) {
        // Fewer than three hull vertices: the ring has no orientation.
        EngineLine(DiagnosticLevel::Info) << "Warning wrong cHull -> geometry: " << n;
        for (int i = 0; i < n; ++i)
            EngineLine(DiagnosticLevel::Info) << x[i] << ";" << y[i];
        EngineLine(DiagnosticLevel::Info) << "hull : " << hullSize;
        // Collects every hull position into a single log line.
        EngineLine hull(DiagnosticLevel::Info);
        for (int i = 0; i < hullSize; ++i)
            hull << id[cHull[i]] << " ";
        result = -1;
    }
    // Both arrays are freed on either path.
    delete[] cHull;
    delete[] id;
    return result;
}

}  // namespace pal
