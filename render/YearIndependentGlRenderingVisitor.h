#pragma once

#include <map>
#include <vector>

#include "core/OrvantisRGBColor.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalLevel.h"
#include "core/OrvantisLayer.h"

class FuzzyBorder;
class GeometryDrawer;
class PoliticalEntity;

namespace geos {
namespace geom {
class Geometry;
}
}  // namespace geos

// Draws territories into a geometry drawer: fills in entity colours, outlines
// split into their certain and uncertain stretches, people outlines.
class YearIndependentGlRenderingVisitor : public PoliticalDataVisitor {
public:
    YearIndependentGlRenderingVisitor(GeometryDrawer* drawer, std::map<int, OrvantisRGBColor>* entityColours,
                                      std::vector<FuzzyBorder*> const* fuzzyBorders, bool renderFill,
                                      bool renderStroke, bool ownTerritories, bool useLayerStyle);

    void visitProvinceTerritory(ProvinceTerritory const& territory) override;
    void visitDioceseTerritory(DioceseTerritory const& territory) override;
    void visitEntityTerritory(DefinedEntityTerritory const& territory) override;
    void visitPeopleTerritory(PeopleTerritory const& territory) override;
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const&) override {}
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}
    virtual void setRenderFill(bool on) { renderFill = on; }
    virtual void setRenderStroke(bool on) { renderStroke = on; }

    // Strokes the certain stretches of a border: its lines minus the zones of
    // the fuzzy borders that apply to the level.
    void drawNonFuzzyBorders(geos::geom::Geometry const* geometry, OrvantisRGBColor const* colour, float width,
                             unsigned short pattern, OrvantisPoliticalLevel level);
    // Strokes only the uncertain stretches: the lines inside those zones.
    void drawFuzzyBordersPart(geos::geom::Geometry const* geometry, OrvantisRGBColor const* colour, float width,
                              unsigned short pattern, OrvantisPoliticalLevel level);

    GeometryDrawer* drawer;
    std::map<int, OrvantisRGBColor>* entityColours;
    std::vector<FuzzyBorder*> const* fuzzyBorders;
    bool renderFill;
    bool renderStroke;
    bool ownTerritories;
    bool useLayerStyle;

protected:
    // The entity's colour; an entity without one gets a black entry.
    OrvantisRGBColor const* colourOf(PoliticalEntity const* entity) const;

private:
    // The layer's border colour, width and pattern, or none when the layer style is off.
    OrvantisRGBColor const* styleColour(OrvantisLayer layer) const;
    float styleWidth(OrvantisLayer layer) const;
    unsigned short stylePattern(OrvantisLayer layer) const;
};

// Whether a fuzzy border of fuzzyLevel cuts the lines of lineLevel.
bool fuzzyBorderApplies(OrvantisPoliticalLevel fuzzyLevel, OrvantisPoliticalLevel lineLevel);
