#pragma once

#include <vector>

#include "tools/atlasgen/AtlasSettings.h"
#include "tools/atlasgen/Random.h"

// Heights in metres on a regular grid over the map bounds: a continent of a few
// blobs with fractal noise, an inland sea, a mountain ridge and ocean on every
// border (so that every contour is a closed ring). Sea level is 0.
class HeightField {
public:
    HeightField(AtlasSettings const& settings, Random const& random);

    int columns() const { return nx; }
    int rows() const { return ny; }
    double x(int i) const { return originX + i * cell; }
    double y(int j) const { return originY + j * cell; }
    double cellSize() const { return cell; }
    double at(int i, int j) const { return heights[static_cast<size_t>(j) * nx + i]; }
    // Bilinear height at a map point (outside the grid: deep sea).
    double heightAt(double px, double py) const;
    double maximum() const;

private:
    double shape(double u, double v) const;
    double noise(double u, double v, uint64_t salt) const;
    double fractal(double u, double v, int octaves, uint64_t salt) const;

    struct Blob {
        double u, v, su, sv, weight;
    };

    int nx, ny;
    double originX, originY, cell;
    uint64_t noiseSeed;
    std::vector<Blob> blobs;
    Blob inlandSea;
    double ridgeU0, ridgeV0, ridgeU1, ridgeV1;
    std::vector<double> heights;
};
