#pragma once

// One label sized for one zoom and font size mode, with the anchor (lower-left
// corner) of every drawn copy in map units. It is also the feature geometry
// the placement engine reads: the label's geometry, owned by the data model.
//
// Sizes are measured when the name is made or its dimensions recomputed, with
// the font manager of the current OpenGL context: the GUI thread with the main
// context current. The labelling worker only reads them.

#include <utility>
#include <vector>

#include "core/OrvantisLayer.h"
#include "core/UnitVector.h"
#include "pal/palgeometry.h"

class Label;

class DisplayedName : public pal::PalGeometry {
public:
    // Measures the label at upp and mode; no positions.
    DisplayedName(double upp, FontSizeMode mode, Label const& label);
    // Takes the sizes as given and measures nothing (the view-file reader calls
    // recomputeDimensions afterwards).
    DisplayedName(double upp, FontSizeMode mode, Label const& label, int fontSize, int baseFontSize);
    DisplayedName(DisplayedName const&) = default;
    DisplayedName& operator=(DisplayedName const&) = default;
    ~DisplayedName() override = default;

    geos::geom::Geometry const* getGeosGeometry() const override;
    void releaseGeosGeometry(geos::geom::Geometry const*) const override {}

    // Base size, drawn size and dimension again from the label (after a custom
    // label's text, face or size changed).
    void updateDimensions();
    // Dimension only.
    void recomputeDimensions();

    // The drawn point size of a base size in a mode: the mode's scale factor,
    // multiplied in single precision and truncated.
    static int scaledFontSize(int baseFontSize, FontSizeMode mode);

    Label const* label;  // borrowed
    double upp;
    FontSizeMode fontSizeMode;
    int fontSize;
    int baseFontSize;
    std::pair<double, double> dimension;  // pixels: width, height
    std::vector<UnitVector> labelizedPositions;
};
