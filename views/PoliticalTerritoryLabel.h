#pragma once

#include <string>

#include "views/Label.h"

class HoldedSovereignEntityTerritory;
class PoliticalTerritory;

// The label of a territory. Texts come from the territory's default name
// unless an override is set; long texts are split on two lines once, at
// construction. A territory without a default name shows an empty text (the
// views make no label for it).
class PoliticalTerritoryLabel : public Label {
public:
    PoliticalTerritoryLabel(PoliticalTerritory const* territory, FtFontType font, OrvantisRGBColor color,
                            LabelsLayer layer);
    // "(to <name>)" in layer hscountries.
    explicit PoliticalTerritoryLabel(HoldedSovereignEntityTerritory const& territory);
    ~PoliticalTerritoryLabel() override;

    // The standard label by the first letter of the territory's object id
    // (owned by the caller); null for a letter that names no territory kind.
    // Throws std::out_of_range for an empty id.
    static PoliticalTerritoryLabel* newPoliticalTerritoryLabel(PoliticalTerritory const* territory);

    int getFontSize(double upp) const override;
    geos::geom::Geometry const* getLabelizedGeometry() const override;
    std::string const& getText(double upp) const override;
    std::string const& getLongText() const override;
    std::string getLabelTypeDescription() const override;
    int getFeatureDistance(double upp, FontSizeMode mode) const override;
    OrvantisLayer labelizedLayer() const override;
    PoliticalObject const* getLabelizedObject() const override;
    char getClassCharIdentifier() const override { return 't'; }
    void writeCustom(std::ostream& out) const override;
    void writeCustom(OrvantisWriter& writer) const override;
    int getNumVariants() const override;
    std::string const& getVariantText(int i) const override;

    void setText(std::string text);
    void setLongText(std::string text);
    void setToMultiLineText();

    PoliticalTerritory const* getTerritory() const { return territory; }
    // The overrides, null when the default name is shown.
    std::string const* getTextOverride() const { return text; }
    std::string const* getLongTextOverride() const { return longText; }

private:
    std::string const& defaultShortText() const;

    PoliticalTerritory const* territory;  // borrowed from the political data
    std::string* text;                    // owned, null: the default short name
    std::string* longText;                // owned, null: the default long name
};
