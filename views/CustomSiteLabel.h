#pragma once

#include "views/Label.h"

class Site;

// The label of a bookmark: its text is the bookmark's name, 14 points at every
// zoom; its id is the bookmark's id.
class CustomSiteLabel : public Label {
public:
    CustomSiteLabel(Site const* site, FtFontType font, OrvantisRGBColor color, LabelsLayer layer);

    static constexpr int FONT_SIZE = 14;

    int getFontSize(double upp) const override { return FONT_SIZE; }
    geos::geom::Geometry const* getLabelizedGeometry() const override;
    std::string const& getText(double upp) const override;
    std::string const& getLongText() const override;
    std::string getLabelTypeDescription() const override;
    // The symbol size plus one pixel.
    int getFeatureDistance(double upp, FontSizeMode mode) const override;
    OrvantisLayer labelizedLayer() const override { return LAYER_SEAS; }
    PoliticalObject const* getLabelizedObject() const override { return nullptr; }
    char getClassCharIdentifier() const override { return 's'; }
    void writeCustom(std::ostream& out) const override;
    void writeCustom(OrvantisWriter& writer) const override;

    Site const* getSite() const { return site; }

private:
    Site const* site;  // borrowed from the bookmarks
};
