/*
 * Builds a deterministic height grid from a forked random stream. The constructor places continent
 * blobs, islands, an inland sea and a ridge segment, then samples shape() at every inner grid
 * node, while border nodes are fixed at deep sea. shape() warps the coordinates with fractal(),
 * which sums octaves of noise(), a hashed value noise, and maps the result to metres. heightAt()
 * interpolates bilinearly between the stored nodes. All blob and ridge parameters use unit
 * coordinates u and v in [0, 1] over the map bounds, so they scale with any map size.
 */
#include "tools/atlasgen/HeightField.h"

#include <algorithm>
#include <cmath>

namespace {

// Smoothstep maps t in [0, 1] to [0, 1] with zero slope at both ends, so interpolated noise has no
// creases at lattice edges; t = 0.25 gives 0.15625.
double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

double distanceToSegment(double u, double v, double u0, double v0, double u1, double v1) {
    double du = u1 - u0, dv = v1 - v0;
    // Projects the point onto the segment's line and clamps the parameter, so points beyond either
    // end measure to the nearest endpoint.
    double t = ((u - u0) * du + (v - v0) * dv) / (du * du + dv * dv);
    t = std::max(0.0, std::min(1.0, t));
    double eu = u0 + t * du - u, ev = v0 + t * dv - v;
    return std::sqrt(eu * eu + ev * ev);
}

}  // namespace

HeightField::HeightField(AtlasSettings const& settings, Random const& random) {
    Random rnd = random.fork(1);
    cell = settings.gridCell;
    originX = settings.minX;
    originY = settings.minY;
    // There is one more node than there are cells, so both bounds are covered: a 1000-wide map
    // with cell 30 gives ceil(33.3) + 1 = 35 columns, the last at 1020.
    nx = static_cast<int>(std::ceil((settings.maxX - settings.minX) / cell)) + 1;
    ny = static_cast<int>(std::ceil((settings.maxY - settings.minY) / cell)) + 1;
    noiseSeed = rnd.next();

    // The continent: a main body and a few lobes that make peninsulas.
    blobs.push_back({0.5, 0.5, 0.3, 0.27, 1.0});
    for (int k = 0; k < 6; ++k) {
        double angle = rnd.uniform(0.0, 6.283185307179586);
        double reach = rnd.uniform(0.18, 0.3);
        blobs.push_back({0.5 + std::cos(angle) * reach, 0.5 + std::sin(angle) * reach * 0.9,
                         rnd.uniform(0.04, 0.1), rnd.uniform(0.04, 0.1), rnd.uniform(0.55, 0.85)});
    }
    // Islands off the coast.
    for (int k = 0; k < 5; ++k) {
        double angle = rnd.uniform(0.0, 6.283185307179586);
        double reach = rnd.uniform(0.34, 0.4);
        blobs.push_back({0.5 + std::cos(angle) * reach, 0.5 + std::sin(angle) * reach * 0.95,
                         rnd.uniform(0.015, 0.035), rnd.uniform(0.015, 0.035), rnd.uniform(0.45, 0.6)});
    }
    double seaAngle = rnd.uniform(0.0, 6.283185307179586);
    // Its weight 1.4 exceeds the main body's 1.0, so where the warped point hits its centre, value
    // is at most -0.4 - 0.3 + 0.4 = -0.3, always sea.
    inlandSea = {0.5 + std::cos(seaAngle) * 0.08, 0.5 + std::sin(seaAngle) * 0.06, 0.07, 0.05, 1.4};
    double ridgeAngle = rnd.uniform(0.0, 3.141592653589793);
    double ridgeOffset = rnd.uniform(0.12, 0.18);
    // The ridge starts 0.12 to 0.18 units sideways from the centre and 0.2 back along its
    // direction, so the 0.4-long segment runs beside the centre with its midpoint level with it.
    ridgeU0 = 0.5 - std::sin(ridgeAngle) * ridgeOffset - std::cos(ridgeAngle) * 0.2;
    ridgeV0 = 0.5 + std::cos(ridgeAngle) * ridgeOffset - std::sin(ridgeAngle) * 0.2;
    ridgeU1 = ridgeU0 + std::cos(ridgeAngle) * 0.4;
    ridgeV1 = ridgeV0 + std::sin(ridgeAngle) * 0.4;

    heights.resize(static_cast<size_t>(nx) * ny);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            double h;
            // Border nodes are forced to deep sea so that every contour level closes into a ring
            // inside the grid.
            if (i == 0 || j == 0 || i == nx - 1 || j == ny - 1) {
                h = -4000.0;
            } else {
                double u = (x(i) - settings.minX) / (settings.maxX - settings.minX);
                double v = (y(j) - settings.minY) / (settings.maxY - settings.minY);
                h = shape(u, v);
            }
            // Keep grid values off the contour levels, so that no contour passes through a grid point.
            for (double level : {0.0, 200.0, 500.0, 1000.0, 2000.0, 3500.0}) {
                // Nudges a value within 0.01 of a level to just below it, so 500.004 becomes
                // 499.99 and contouring never meets a node exactly on a level.
                if (std::fabs(h - level) < 0.01) h = level - 0.01;
            }
            heights[static_cast<size_t>(j) * nx + i] = h;
        }
    }
}

double HeightField::noise(double u, double v, uint64_t salt) const {
    double fu = std::floor(u), fv = std::floor(v);
    long iu = static_cast<long>(fu), iv = static_cast<long>(fv);
    auto corner = [&](long a, long b) {
        // Each lattice corner gets a fixed value from the seed, the salt and its integer
        // coordinates, so the same point always gives the same noise.
        uint64_t h = Random::hash(noiseSeed + salt, static_cast<uint64_t>(a), static_cast<uint64_t>(b));
        // The top 53 bits scaled by 2 / 2^53 fall in [0, 2); subtracting 1 gives a corner value in
        // [-1, 1).
        return static_cast<double>(h >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    };
    double tu = smooth(u - fu), tv = smooth(v - fv);
    double bottom = corner(iu, iv) + (corner(iu + 1, iv) - corner(iu, iv)) * tu;
    double top = corner(iu, iv + 1) + (corner(iu + 1, iv + 1) - corner(iu, iv + 1)) * tu;
    return bottom + (top - bottom) * tv;
}

double HeightField::fractal(double u, double v, int octaves, uint64_t salt) const {
    double sum = 0.0, amplitude = 1.0, frequency = 1.0, norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave halves the amplitude and roughly doubles the frequency, and the salt shifts
        // per octave so octaves use different lattices.
        sum += amplitude * noise(u * frequency, v * frequency, salt + o * 7919);
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2.03;
    }
    // Dividing by the summed amplitudes keeps the result in the range of one noise() call; with 5
    // octaves, norm is 1.9375.
    return sum / norm;
}

double HeightField::shape(double u, double v) const {
    // Warping the coordinates with noise frays the coast into bays and capes.
    double wu = u + 0.09 * fractal(u * 4.0, v * 4.0, 5, 101);
    double wv = v + 0.09 * fractal(u * 4.0 + 17.3, v * 4.0 + 5.1, 5, 211);
    double body = 0.0;
    for (Blob const& b : blobs) {
        double du = (wu - b.u) / b.su, dv = (wv - b.v) / b.sv;
        // Blobs combine by maximum, not by sum, so overlapping lobes never rise above the
        // strongest of them.
        body = std::max(body, b.weight * std::exp(-(du * du + dv * dv)));
    }
    double su = (wu - inlandSea.u) / inlandSea.su, sv = (wv - inlandSea.v) / inlandSea.sv;
    body -= inlandSea.weight * std::exp(-(su * su + sv * sv));
    double edge = std::min(std::min(u, 1.0 - u), std::min(v, 1.0 - v));
    // Within 0.1 of a map edge the body drops steeply, by 0.6 at the edge itself, which pushes the
    // margin out to open sea.
    if (edge < 0.1) body -= (0.1 - edge) * 6.0;
    double value = body - 0.3 + 0.4 * fractal(wu * 9.0, wv * 8.0, 6, 11);
    // Sea depth grows with how far the value is below zero: -0.2 becomes -1000 m.
    if (value <= 0.0) return value * 5000.0;
    // Lowlands rise slowly; a ridge of mountains and rugged uplands add the heights.
    double ridge = distanceToSegment(wu, wv, ridgeU0, ridgeV0, ridgeU1, ridgeV1);
    // The ridge is at full height on the segment and falls linearly to nothing 0.07 units away;
    // squaring it below rounds the profile.
    double ridgeHeight = std::max(0.0, 1.0 - ridge / 0.07);
    double rugged = 0.45 + 0.55 * std::fabs(fractal(wu * 16.0, wv * 14.0, 4, 23));
    double metres = value * 2200.0 + ridgeHeight * ridgeHeight * 4900.0 * rugged +
                    std::max(0.0, fractal(wu * 6.0, wv * 6.0, 4, 37)) * 2600.0 * std::min(1.0, value * 5.0);
    // The cap keeps land near the coast low: value 0.001 is capped at 61 m, so heights climb from
    // about 1 m at the shoreline instead of forming a cliff.
    return std::min(metres, 1.0 + value * 60000.0);
}

double HeightField::heightAt(double px, double py) const {
    double fi = (px - originX) / cell, fj = (py - originY) / cell;
    // Points outside the grid, or on its last row or column, count as deep sea, which also keeps i
    // + 1 and j + 1 inside the grid.
    if (fi < 0.0 || fj < 0.0 || fi >= nx - 1 || fj >= ny - 1) return -4000.0;
    int i = static_cast<int>(fi), j = static_cast<int>(fj);
    double tu = fi - i, tv = fj - j;
    double bottom = at(i, j) + (at(i + 1, j) - at(i, j)) * tu;
    double top = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tu;
    return bottom + (top - bottom) * tv;
}

double HeightField::maximum() const {
    return *std::max_element(heights.begin(), heights.end());
}
