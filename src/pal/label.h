#pragma once

#include <cstddef>
#include <vector>

namespace pal {

class PalGeometry;

// One placed label, owned by whoever receives it.
class Label {
public:
    // Corners counter-clockwise from corner 0, the lower left corner of the text as read.
    Label(double x[4], double y[4], double alpha, const char* featureId, const char* layerName,
          const PalGeometry* geometry);
    ~Label();
    Label(Label const&) = delete;
    Label& operator=(Label const&) = delete;

    double getOrigX() const { return x[0]; }
    double getOrigY() const { return y[0]; }
    // -1 for a corner index above 3.
    double getX(size_t i) const { return i > 3 ? -1 : x[i]; }
    double getY(size_t i) const { return i > 3 ? -1 : y[i]; }
    double getRotation() const { return rotation; }
    const char* getFeatureId() const { return featureId; }
    const char* getLayerName() const { return layerName; }
    const PalGeometry* getGeometry() const { return geometry; }

private:
    double x[4];
    double y[4];
    double rotation;
    char* featureId;
    char* layerName;
    const PalGeometry* geometry;
};

// The number of pairs of labels whose rectangles overlap with a positive area;
// labels that only touch, up to rounding, do not count. Labels are bucketed in
// a grid of cells the size of the largest label, so a count over hundreds of
// thousands of labels stays fast.
long countOverlappingLabels(std::vector<Label const*> const& labels);

}  // namespace pal
