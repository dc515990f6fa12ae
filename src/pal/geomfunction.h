#pragma once

namespace pal {

// Even-odd crossing test of (x, y) against the ring of npol vertices.
bool isPointInPolygon(int npol, double* xp, double* yp, double x, double y);

// True only for a proper crossing of the segments 1-2 and 3-4.
bool isSegIntersects(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// Intersection of the lines through 1-2 and 3-4; false, with nothing written,
// when they are parallel.
bool computeLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                             double* x, double* y);

// True when the closed segments 1-2 and 3-4 meet (lines not parallel).
bool computeSegIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                            double* x, double* y);

// True when the segment 3-4 reaches the line through 1-2.
bool computeLineSegIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                                double* x, double* y);

// Polyline form: the segments 1-2 and 3-4 cross, s1 following 2 and s2
// following 4 on their polylines.
bool computeSegIntersectionExt(double x1, double y1, double x2, double y2, double xs1, double ys1, double x3, double y3,
                               double x4, double y4, double xs2, double ys2, double* x, double* y);

// Graham scan over the positions of id: allocates cHull (n entries, the caller
// frees it with delete[]); its first h entries, h returned, are the positions
// of the hull vertices counter-clockwise.
int convexHullId(int* id, double const* x, double const* y, int n, int*& cHull);

// Reverses a clockwise ring in place. 0, or -1 with a warning when its
// orientation cannot be told.
int reorderPolygon(int n, double* x, double* y);

// Sorts sid so that x[id[sid[k]]] grows.
void heapsort(int* sid, int* id, double const* x, int n);

// Sorts heap increasingly, moving x along.
void heapsort2(int* x, double* heap, int n);

}  // namespace pal
