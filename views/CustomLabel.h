#pragma once

#include <string>

#include "views/Label.h"

// A free text placed by the user in a custom view, in its own face, colour and
// point size at every zoom. It always has a custom displayed name, so the
// placement engine never sees it.
class CustomLabel : public Label {
public:
    // The number of the next custom-label id; GUI thread only.
    static int CustomLabelCounter;
    // "custom_" and the counter, which then moves on: ids are unique in a run.
    static std::string getNextCustomLabelId();

    // sourceLabel: the label it was made from, borrowed, may be null.
    CustomLabel(std::string const& id, FtFontType font, OrvantisRGBColor color, LabelsLayer layer,
                Label const* sourceLabel, std::string const& text, int fontSize);

    int getFontSize(double upp) const override { return fontSize; }
    geos::geom::Geometry const* getLabelizedGeometry() const override { return nullptr; }
    std::string const& getText(double upp) const override { return text; }
    std::string const& getLongText() const override { return text; }
    std::string getLabelTypeDescription() const override;
    int getFeatureDistance(double upp, FontSizeMode mode) const override { return 0; }
    OrvantisLayer labelizedLayer() const override { return LAYER_SEAS; }
    PoliticalObject const* getLabelizedObject() const override { return nullptr; }
    char getClassCharIdentifier() const override { return 'm'; }
    void writeCustom(std::ostream& out) const override;
    void writeCustom(OrvantisWriter& writer) const override;

    virtual void setFontSize(int size) { fontSize = size; }
    virtual void setText(std::string const& newText) { text = newText; }

    Label const* getSourceLabel() const { return sourceLabel; }

private:
    Label const* sourceLabel;  // borrowed, may be null
    std::string text;
    int fontSize;
};
