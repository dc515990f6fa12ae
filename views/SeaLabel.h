/*
 * Declares the label of one sea part. It borrows the sea part from the physical data, which must
 * outlive the label, and answers every placement question with a fixed value except size, text and
 * geometry.
 */
#pragma once

#include "views/Label.h"

class LabelizedSea;

// The label of a sea part; its id is the sea part's object id.
class SeaLabel : public Label {
public:
    SeaLabel(LabelizedSea const* sea, FtFontType font, OrvantisRGBColor color, LabelsLayer layer);

    int getFontSize(double upp) const override;
    geos::geom::Geometry const* getLabelizedGeometry() const override;
    std::string const& getText(double upp) const override;
    std::string const& getLongText() const override;
    std::string getLabelTypeDescription() const override;
    // Returns -1 for every scale and mode, without looking at the sea.
    int getFeatureDistance(double upp, FontSizeMode mode) const override { return -1; }
    OrvantisLayer labelizedLayer() const override { return LAYER_SEAS; }
    // A sea is not a political object, so the label names none.
    PoliticalObject const* getLabelizedObject() const override { return nullptr; }
    // The class letter of sea labels; territory labels use 't'.
    char getClassCharIdentifier() const override { return 'l'; }
    void writeCustom(std::ostream& out) const override;
    void writeCustom(OrvantisWriter& writer) const override;

    LabelizedSea const* getSea() const { return sea; }

private:
    LabelizedSea const* sea;  // borrowed from the physical data
};
