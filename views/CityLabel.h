#pragma once

#include "views/Label.h"

class YearCity;

// The label of a city in one century; its id is the city's object id.
class CityLabel : public Label {
public:
    CityLabel(YearCity const* yearCity, FtFontType font, OrvantisRGBColor color, LabelsLayer layer);

    // 0 small, 1 medium, 2 big, from the city's importance.
    static int generalSizeOf(int importance);
    // The label layer of a city of that importance: scities, mcities or bcities.
    static LabelsLayer layerOf(int importance);

    int getFontSize(double upp) const override;
    geos::geom::Geometry const* getLabelizedGeometry() const override;
    std::string const& getText(double upp) const override;
    std::string const& getLongText() const override;
    std::string getLabelTypeDescription() const override;
    // The city dot's diameter plus one pixel.
    int getFeatureDistance(double upp, FontSizeMode mode) const override;
    OrvantisLayer labelizedLayer() const override;
    PoliticalObject const* getLabelizedObject() const override;
    char getClassCharIdentifier() const override { return 'c'; }
    void writeCustom(std::ostream& out) const override;
    void writeCustom(OrvantisWriter& writer) const override;
    int getNumVariants() const override;
    std::string const& getVariantText(int i) const override;

    YearCity const* getYearCity() const { return yearCity; }

private:
    YearCity const* yearCity;  // borrowed from the political data
};
