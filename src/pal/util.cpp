/*
 * Turns GEOS geometries into the engine's Feat records and supplies geometric and unit helpers for
 * labelling. splitGeom unfolds multi geometries with unmulti and makes one record per simple part
 * through splitGeomPart. splitGeomPart calls extractXYCoord, which reads the outer ring or line
 * into x/y arrays, computes the bounding box, reads the polygon's holes and drops repeated points.
 * Polygons with fewer than three points left, or that reorderPolygon rejects, are dropped. The
 * rest of the file holds unit conversion, scoring of label corners against a polygon,
 * overlap-count visitors and a crossing order for sort.
 */
#include "pal/util.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "pal/engineline.h"
#include "pal/feat.h"
#include "pal/geomfunction.h"
#include "pal/internalexception.h"
#include "pal/labelposition.h"
#include "pal/pointset.h"

namespace pal {

namespace {

// Reads the coordinates of a point, line string or linear ring into two new
// arrays; returns their number.
int readCoordinates(GEOSContextHandle_t geosContext, GEOSGeometry const* geom, double*& x, double*& y)
{
    // Both outputs start null, so a caller can delete[] them on every path. A null geometry, zero
    // coordinates or a missing sequence returns 0 with nothing allocated.
    x = nullptr;
    y = nullptr;
    int n = geom ? GEOSGetNumCoordinates_r(geosContext, geom) : 0;
    GEOSCoordSequence const* seq = n > 0 ? GEOSGeom_getCoordSeq_r(geosContext, geom) : nullptr;
    if (!seq)
        return 0;
    x = new double[n];
    y = new double[n];
    for (int i = 0; i < n; ++i) {
        // A failed read frees both arrays and returns 0, so a caller never gets a partly filled
        // array.
        if (!GEOSCoordSeq_getX_r(geosContext, seq, i, &x[i]) || !GEOSCoordSeq_getY_r(geosContext, seq, i, &y[i])) {
            delete[] x;
            delete[] y;
            x = y = nullptr;
            return 0;
        }
    }
    return n;
}

}  // namespace

LinkedList<GEOSGeometry const*>* unmulti(GEOSContextHandle_t geosContext, GEOSGeometry const* g)
{
    // The result list is made first, so even a null g returns a list that the caller must free.
    LinkedList<GEOSGeometry const*>* parts = new LinkedList<GEOSGeometry const*>(ptrGeomEq);
    if (!g)
        return parts;

    // work is a queue. The members of a multi geometry go to its back, so parts come out in member
    // order. The members are GEOS pointers owned by g, so g must outlive the returned list.
    LinkedList<GEOSGeometry const*> work(ptrGeomEq);
    work.push_back(g);
    while (work.size() > 0) {
        GEOSGeometry const* geom = work.pop_front();
        int type = GEOSGeomTypeId_r(geosContext, geom);
        switch (type) {
        case GEOS_POINT:
        case GEOS_LINESTRING:
        case GEOS_POLYGON:
            parts->push_back(geom);
            break;
        case GEOS_MULTIPOINT:
        case GEOS_MULTILINESTRING:
        case GEOS_MULTIPOLYGON: {
            int count = GEOSGetNumGeometries_r(geosContext, geom);
            for (int i = 0; i < count; ++i) {
                if (GEOSGeometry const* part = GEOSGetGeometryN_r(geosContext, geom, i))
                    work.push_back(part);
            }
            break;
        }
        // Any other type, such as a geometry collection, frees the result list before the throw;
        // the work list is on the stack.
        default:
            delete parts;
            throw InternalException::UnknownGeometry();
        }
    }
    return parts;
}

LinkedList<Feat*>* splitGeom(GEOSContextHandle_t geosContext, GEOSGeometry const* g, char const* id)
{
    // A null g only logs a warning. unmulti then gives an empty list, so the result is an empty
    // list, not null.
    if (!g)
        EngineLine(DiagnosticLevel::Warning) << "WARNING: geometry " << (id ? id : "") << " is null, nothing to label";
    std::unique_ptr<LinkedList<GEOSGeometry const*>> parts(unmulti(geosContext, g));
    // deleteFeatList is the deleter, so if splitGeomPart throws partway through, the records made
    // so far are freed. release hands them to the caller only when the loop ends normally.
    std::unique_ptr<LinkedList<Feat*>, void (*)(LinkedList<Feat*>*)> feats(new LinkedList<Feat*>(ptrFeatCompare),
                                                                          deleteFeatList);
    while (parts->size() > 0) {
        if (Feat* f = splitGeomPart(geosContext, parts->pop_front(), id))
            feats->push_back(f);
    }
    return feats.release();
}

void deleteFeatList(LinkedList<Feat*>* list)
{
    if (!list)
        return;
    while (list->size() > 0)
        delete list->pop_front();
    delete list;
}

Feat* splitGeomPart(GEOSContextHandle_t geosContext, GEOSGeometry const* part, char const* id)
{
    // A null part gets type -1, reaches default and throws.
    int type = part ? GEOSGeomTypeId_r(geosContext, part) : -1;
    switch (type) {
    case GEOS_POINT:
    case GEOS_LINESTRING:
    case GEOS_POLYGON: {
        Feat* f = new Feat();
        f->geometry = part;
        f->id = id;
        f->type = type;
        // extractXYCoord sets pointCount after repeated points are dropped, so the checks below
        // see the reduced count.
        extractXYCoord(geosContext, f);
        if (f->pointCount == 0) {
            // An empty part has nothing to label.
            EngineLine(DiagnosticLevel::Warning) << "WARNING: geometry " << (id ? id : "") << " has an empty part, skipped";
            delete f;
            return nullptr;
        }
        if (type == GEOS_POLYGON) {
            // The count is taken after duplicates are removed, and that removal always keeps a
            // polygon's closing point.
            if (f->pointCount < 3) {
                EngineLine(DiagnosticLevel::Info) << "Geometry " << (id ? id : "") << " is invalid (less than 3 real points)";
                delete f;
                return nullptr;
            }
            // Any nonzero result from reorderPolygon drops the record.
            if (reorderPolygon(f->pointCount, f->x, f->y) != 0) {
                EngineLine(DiagnosticLevel::Info) << "util.cpp:460 Unable to reorder the polygon ...";
                delete f;
                return nullptr;
            }
        }
        return f;
    }
    // unmulti has already unfolded multi types, so here they only log an error and return null,
    // which splitGeom skips.
    case GEOS_MULTIPOINT:
    case GEOS_MULTILINESTRING:
    case GEOS_MULTIPOLYGON:
        EngineLine(DiagnosticLevel::Error) << "MUTLI geometry should never occurs here";
        return nullptr;
    default:
        throw InternalException::UnknownGeometry();
    }
}

void extractXYCoord(GEOSContextHandle_t geosContext, Feat* f)
{
    // The type is read again from the geometry. An unsupported type leaves f->type as it was and
    // only logs a message.
    int type = GEOSGeomTypeId_r(geosContext, f->geometry);
    if (type == GEOS_POINT || type == GEOS_LINESTRING || type == GEOS_POLYGON)
        f->type = type;
    else
        EngineLine(DiagnosticLevel::Info) << "Wrong geometry !!";

    // A polygon takes its points from the exterior ring; points and lines use the geometry itself.
    GEOSGeometry const* ring = f->geometry;
    f->holeCount = 0;
    if (type == GEOS_POLYGON) {
        ring = GEOSGetExteriorRing_r(geosContext, f->geometry);
        int interiorCount = GEOSGetNumInteriorRings_r(geosContext, f->geometry);
        if (interiorCount > 0) {
            // holes has a slot for every interior ring, but holeCount counts only rings with at
            // least three coordinates, so trailing slots can stay unset.
            f->holes = new PointSet*[interiorCount];
            for (int i = 0; i < interiorCount; ++i) {
                double* hx;
                double* hy;
                int n = readCoordinates(geosContext, GEOSGetInteriorRingN_r(geosContext, f->geometry, i), hx, hy);
                // An empty interior ring is no hole.
                if (n >= 3) {
                    PointSet* hole = new PointSet(n, hx, hy);
                    reorderPolygon(hole->getNbPoints(), hole->getX(), hole->getY());
                    f->holes[f->holeCount++] = hole;
                }
                // readCoordinates leaves hx and hy null when it reads nothing, so these delete[]
                // calls do nothing on that path.
                delete[] hx;
                delete[] hy;
            }
        }
    }

    // The old arrays of f are freed first, so on entry f->x and f->y must be null or arrays that f
    // owns.
    delete[] f->x;
    delete[] f->y;
    int n = readCoordinates(geosContext, ring, f->x, f->y);
    f->pointCount = n;

    // The box starts inverted (DBL_MAX minimums, -DBL_MAX maximums) so that the first point sets
    // it. With no points it stays inverted and the function returns.
    f->bbox[0] = f->bbox[1] = DBL_MAX;
    f->bbox[2] = f->bbox[3] = -DBL_MAX;
    for (int i = 0; i < n; ++i) {
        f->bbox[0] = min(f->bbox[0], f->x[i]);
        f->bbox[1] = min(f->bbox[1], f->y[i]);
        f->bbox[2] = max(f->bbox[2], f->x[i]);
        f->bbox[3] = max(f->bbox[3], f->y[i]);
    }
    if (n <= 0)
        return;

    // Drop repeated points. A polygon keeps its closing point; a line string
    // compares its last point with its first.
    std::vector<char> keep(static_cast<size_t>(n), 1);
    int kept = 0;
    // A polygon compares neighbours only up to n-2, so its closing point at n-1 is never dropped.
    // A line string also compares point n-1 with point 0 through the modulo. Example: the line
    // (0,0),(1,1),(1,1) has n=3; k=1 matches k=2 and is dropped, while k=2 differs from k=0. That
    // leaves (0,0),(1,1).
    int last = f->type == GEOS_POLYGON ? n - 2 : n - 1;
    for (int k = 0; k <= last; ++k) {
        int next = (k + 1) % n;
        // k equals next only when n is 1, so a lone point is never compared with itself and
        // dropped.
        if (k == next)
            break;
        // Points within 1e-7 of each other in both x and y count as the same.
        if (std::fabs(f->x[k] - f->x[next]) < 1e-7 && std::fabs(f->y[k] - f->y[next]) < 1e-7)
            keep[k] = false;
    }
    for (int k = 0; k < n; ++k)
        kept += keep[k] ? 1 : 0;
    // This happens only for a non-polygon whose points all coincide around the loop. Example: the
    // line (2,2),(2,2) drops point 0 against point 1 and point 1 against point 0.
    if (kept == 0) {
        // A line whose points all coincide keeps one of them.
        keep[0] = true;
        kept = 1;
    }
    if (kept < n) {
        double* x = new double[kept];
        double* y = new double[kept];
        for (int k = 0, j = 0; k < n; ++k) {
            if (keep[k]) {
                x[j] = f->x[k];
                y[j] = f->y[k];
                ++j;
            }
        }
        delete[] f->x;
        delete[] f->y;
        f->x = x;
        f->y = y;
        f->pointCount = kept;
    }
}

// Equal units return the value unchanged. Every conversion from DEGREE, and any unknown unit, logs
// an error and returns 0, so a result of 0 can also mean failure.
double unit_convert(double value, _Units from, _Units to, int dpi, double scale, double extentWidth)
{
    if (from == to)
        return value;

    switch (from) {
    case PIXEL:
        switch (to) {
        case METER:
            // value/dpi gives inches, times 0.0254 gives metres, times the scale denominator.
            // Example: 96 px at 96 dpi and scale 1000 gives 1 * 0.0254 * 1000 = 25.4 m.
            return value / dpi * 0.0254 * scale;
        case FOOT:
            return value / dpi / 12 * scale;
        case DEGREE:
            return value * extentWidth * scale / (dpi * 39.3700787 * degree2meter(extentWidth));
        default:
            break;
        }
        break;
    case METER:
        switch (to) {
        case PIXEL:
            // This is the inverse of the pixel-to-metre formula. Example: 25.4 m at 96 dpi and
            // scale 1000 gives 96 * 25.4 / 25.4 = 96 px.
            return dpi * value / (0.0254 * scale);
        case FOOT:
            return value / 0.3048;
        case DEGREE:
            return value * extentWidth / degree2meter(extentWidth);
        default:
            break;
        }
        break;
    case FOOT:
        switch (to) {
        case PIXEL:
            return 12 * dpi * value / scale;
        case METER:
            return value * 0.3048;
        case DEGREE:
            return value * 0.3048 * extentWidth / degree2meter(extentWidth);
        default:
            break;
        }
        break;
    case DEGREE:
        switch (to) {
        case PIXEL:
            EngineLine(DiagnosticLevel::Error) << "Degree to pixel not yet implemented";
            break;
        case METER:
            EngineLine(DiagnosticLevel::Error) << "Degree to meter not yet implemented";
            break;
        case FOOT:
            EngineLine(DiagnosticLevel::Error) << "Degree to foot not yet implemented";
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    EngineLine(DiagnosticLevel::Error) << "Unable to convert. Unknown units";
    return 0;
}

double degree2meter(double degrees)
{
    double const e = 0.0810820288;
    double const a = 6378000.0;
    double const r = 0.017453292519943295;

    // phi is half the input. The result is degrees/180 times radius = a(1-e^2)/(1-e^2 sin^2
    // phi)^1.5 times angle = 2*atan2(cos phi, sqrt(1-cos^2 phi)).
    double phi = degrees / 2;
    double c = std::cos(phi * r);
    c *= c;
    double angle = 2 * std::atan2(std::sqrt(c), std::sqrt(1 - c));
    double s = std::sin(phi * r);
    double radius = a * (1 - e * e) / std::pow(1 - e * e * s * s, 1.5);
    return degrees / 180 * radius * angle;
}

double dist_euc2d(double x1, double y1, double x2, double y2)
{
    return std::sqrt(dist_euc2d_sq(x1, y1, x2, y2));
}

int nbLabelPointInPolygon(int npol, double* xp, double* yp, double* x, double* y)
{
    int count = 0;
    // Point i is a corner, and the midpoint of edge i to i+1 wraps from corner 3 to corner 0.
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        if (isPointInPolygon(npol, xp, yp, x[i], y[i]))
            ++count;
        if (isPointInPolygon(npol, xp, yp, (x[i] + x[j]) / 2, (y[i] + y[j]) / 2))
            ++count;
    }
    // The centre is the midpoint of the diagonal from corner 0 to corner 2. Example: a label
    // wholly inside scores 8+4=12; one with only its centre inside scores 4.
    if (isPointInPolygon(npol, xp, yp, (x[0] + x[2]) / 2, (y[0] + y[2]) / 2))
        count += 4;
    return count;
}

bool countOverlapCallback(LabelPosition* lp, void* ctx)
{
    // ctx is the candidate being scored, and lp is each indexed position met.
    LabelPosition* candidate = static_cast<LabelPosition*>(ctx);
    if (candidate->isInConflict(lp))
        candidate->incrementNumOverlaps();
    return true;
}

bool countFullOverlapCallback(LabelPosition* lp, void* ctx)
{
    CountContext* context = static_cast<CountContext*>(ctx);
    if (context->lp->isInConflict(lp)) {
        // Each conflicting position adds its own cost plus the inactive cost of its problem
        // feature, looked up by getProbFeat.
        ++*context->nbOv;
        *context->cost += lp->getCost() + context->inactiveCost[lp->getProbFeat()];
    }
    return true;
}

bool crossingDist(void* a, void* b)
{
    // Strictly greater, so equal boundary positions are not greater either way, and the heap steps
    // decide their order.
    return static_cast<_cross*>(a)->boundaryPosition > static_cast<_cross*>(b)->boundaryPosition;
}

char* copyText(const char* text) {
    if (!text) return nullptr;
    // The +1 copies the terminating null along with the text.
    size_t const n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

}  // namespace pal
