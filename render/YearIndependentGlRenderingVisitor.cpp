/*
 * Draws territories through a GeometryDrawer. Fills take the holder's or owner's colour from the
 * shared colour map, and outlines take a layer's colour, width and stipple when the layer style is
 * on. Outlines are cut against the fuzzy borders whose level applies: drawNonFuzzyBorders strokes
 * what lies outside their zones, and drawFuzzyBordersPart strokes only what lies inside. The fill
 * and stroke flags gate provinces and entity territories. ownTerritories chooses between an
 * entity's own territory and the territory it holds.
 */
#include "render/YearIndependentGlRenderingVisitor.h"

#include <memory>

#include <geos/geom/Envelope.h>
#include <geos/geom/Geometry.h>
#include <geos/util/GEOSException.h>

#include "core/Diagnostics.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/FuzzyBorder.h"
#include "data/PeopleTerritory.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "render/GeometryDrawer.h"
#include "render/StyleTables.h"

namespace {

// Ranks levels from broadest (supranational, 0) to narrowest (province, 4); any other level ranks
// 10.
int levelRank(OrvantisPoliticalLevel level) {
    switch (level) {
    case LEVEL_SUPRANATIONAL:
        return 0;
    case LEVEL_ENTITY:
        return 1;
    case LEVEL_PEOPLE:
        return 2;
    case LEVEL_DIOCESE:
        return 3;
    case LEVEL_PROVINCE:
        return 4;
    default:
        return 10;
    }
}

// The lines of a geometry: a copy of a line string or multi-line string, else its boundary.
std::unique_ptr<geos::geom::Geometry> linesOf(geos::geom::Geometry const* geometry) {
    // A polygon becomes its rings as lines, so the overlays below cut outlines rather than areas.
    auto type = geometry->getGeometryTypeId();
    if (type == geos::geom::GEOS_LINESTRING || type == geos::geom::GEOS_MULTILINESTRING) {
        return geometry->clone();
    }
    return geometry->getBoundary();
}

bool nearZone(FuzzyBorder const& border, geos::geom::Geometry const& line) {
    // A border without a zone is skipped; the envelope test turns away borders whose box misses
    // the line before the costlier overlay runs.
    return border.getZone() && border.getZone()->getEnvelopeInternal()->intersects(line.getEnvelopeInternal());
}

void warnNoFuzzyBorders() {
    logWarning("WARNING: No fuzzy borders in GL renderer!");
}

}  // namespace

bool fuzzyBorderApplies(OrvantisPoliticalLevel fuzzyLevel, OrvantisPoliticalLevel lineLevel) {
    // A border applies to lines of its own level or a narrower one: an entity border (rank 1) cuts
    // province lines (rank 4), but a province border does not cut entity lines. A line level
    // outside the list ranks 10, so every border cuts it.
    return levelRank(lineLevel) >= levelRank(fuzzyLevel);
}

YearIndependentGlRenderingVisitor::YearIndependentGlRenderingVisitor(
    GeometryDrawer* d, std::map<int, OrvantisRGBColor>* colours, std::vector<FuzzyBorder*> const* fuzzy, bool fill,
    bool stroke, bool own, bool layerStyle)
    : drawer(d), entityColours(colours), fuzzyBorders(fuzzy), renderFill(fill), renderStroke(stroke),
      ownTerritories(own), useLayerStyle(layerStyle) {}

OrvantisRGBColor const* YearIndependentGlRenderingVisitor::colourOf(PoliticalEntity const* entity) const {
    // std::map::operator[] inserts a default entry for an id not yet in the map, which is why the
    // map is not const. Pointers to its elements stay valid while the entry remains.
    return &(*entityColours)[int(entity->getEntityId())];
}

OrvantisRGBColor const* YearIndependentGlRenderingVisitor::styleColour(OrvantisLayer layer) const {
    // With the layer style off, these give the drawer a null colour, width -1 and pattern 0.
    return useLayerStyle ? GET_LAYER_BORDER_COLOR(layer) : nullptr;
}

float YearIndependentGlRenderingVisitor::styleWidth(OrvantisLayer layer) const {
    return useLayerStyle ? LAYER_BORDER_LINE_WIDTH[layer] : -1.0f;
}

unsigned short YearIndependentGlRenderingVisitor::stylePattern(OrvantisLayer layer) const {
    return useLayerStyle ? LAYER_BORDER_STIPPLE_PATTERN[layer] : 0;
}

void YearIndependentGlRenderingVisitor::drawNonFuzzyBorders(geos::geom::Geometry const* geometry,
                                                            OrvantisRGBColor const* colour, float width,
                                                            unsigned short pattern, OrvantisPoliticalLevel level) {
    if (!geometry) {
        return;
    }
    // Without a fuzzy list, the geometry is stroked whole, as given, after a warning.
    if (!fuzzyBorders) {
        warnNoFuzzyBorders();
        drawer->glDrawStrokePart(geometry, colour, width, pattern);
        return;
    }
    std::unique_ptr<geos::geom::Geometry> line = linesOf(geometry);
    for (FuzzyBorder const* border : *fuzzyBorders) {
        if (!fuzzyBorderApplies(border->getPoliticalLevel(), level) || !nearZone(*border, *line)) {
            continue;
        }
        try {
            // Each applicable zone is subtracted from what the earlier ones left. A GEOS error
            // leaves the line as it was, and the next border is tried.
            line = line->difference(border->getZone());
        } catch (geos::util::GEOSException const& e) {
            DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: border not cut along fuzzy border " << border->getId()
                                                    << ": " << e.what();
        }
    }
    drawer->glDrawStrokePart(line.get(), colour, width, pattern);
}

void YearIndependentGlRenderingVisitor::drawFuzzyBordersPart(geos::geom::Geometry const* geometry,
                                                             OrvantisRGBColor const* colour, float width,
                                                             unsigned short pattern, OrvantisPoliticalLevel level) {
    // A missing fuzzy list is reported even when the geometry is null.
    if (!fuzzyBorders) {
        warnNoFuzzyBorders();
        return;
    }
    if (!geometry) {
        return;
    }
    std::unique_ptr<geos::geom::Geometry> line = linesOf(geometry);
    for (FuzzyBorder const* border : *fuzzyBorders) {
        if (!fuzzyBorderApplies(border->getPoliticalLevel(), level) || !nearZone(*border, *line)) {
            continue;
        }
        try {
            // The stretch inside each applicable zone is stroked as its own part.
            std::unique_ptr<geos::geom::Geometry> part = line->intersection(border->getZone());
            drawer->glDrawStrokePart(part.get(), colour, width, pattern);
        } catch (geos::util::GEOSException const& e) {
            DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: border not cut along fuzzy border " << border->getId()
                                                    << ": " << e.what();
        }
    }
}

void YearIndependentGlRenderingVisitor::visitProvinceTerritory(ProvinceTerritory const& province) {
    PoliticalEntity const* holder = province.getHolder();
    // The owner's colour is looked up even when a holder's colour fills the province, because a
    // held province's outline is drawn in it.
    OrvantisRGBColor const* owner = colourOf(province.getOwner());
    if (renderFill) {
        drawer->glDrawFillPart(province.getGeometry(), holder ? colourOf(holder) : owner);
    }
    if (renderStroke) {
        if (holder) {
            // A held province is outlined in its owner's colour with the dependency layer's width
            // and pattern; any other province uses the province layer's style.
            drawNonFuzzyBorders(province.getGeometry(), owner, styleWidth(LAYER_DEPENDENCY_BORDERS),
                                stylePattern(LAYER_DEPENDENCY_BORDERS), LEVEL_PROVINCE);
        } else {
            drawNonFuzzyBorders(province.getGeometry(), styleColour(LAYER_PROVINCE_BORDERS),
                                styleWidth(LAYER_PROVINCE_BORDERS), stylePattern(LAYER_PROVINCE_BORDERS),
                                LEVEL_PROVINCE);
        }
    }
}

void YearIndependentGlRenderingVisitor::visitDioceseTerritory(DioceseTerritory const& diocese) {
    // A diocese without geometry is only reported. Dioceses are only outlined, whatever the fill
    // and stroke flags say.
    if (!diocese.getGeometry()) {
        DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: NULL diocese " << diocese.getOwner()->getEntityId() << " "
                                            << diocese.getNum() << " " << diocese.getYear();
        return;
    }
    drawNonFuzzyBorders(diocese.getGeometry(), styleColour(LAYER_DIOCESE_BORDERS), styleWidth(LAYER_DIOCESE_BORDERS),
                        stylePattern(LAYER_DIOCESE_BORDERS), LEVEL_DIOCESE);
}

void YearIndependentGlRenderingVisitor::visitEntityTerritory(DefinedEntityTerritory const& territory) {
    OrvantisRGBColor const* owner = colourOf(territory.getOwner());
    // In own-territories mode, the entity's own territory is outlined in sovereign-border style
    // and filled in the owner's colour. Otherwise only the territory it holds is drawn, outlined
    // in the owner's colour in dependency style.
    if (ownTerritories) {
        if (!territory.getGeometry()) {
            return;
        }
        if (renderStroke) {
            drawNonFuzzyBorders(territory.getGeometry(), styleColour(LAYER_SOVEREIGN_BORDERS),
                                styleWidth(LAYER_SOVEREIGN_BORDERS), stylePattern(LAYER_SOVEREIGN_BORDERS),
                                territory.getPoliticalLevel());
        }
        if (renderFill) {
            drawer->glDrawFillPart(territory.getGeometry(), owner);
        }
        return;
    }
    geos::geom::Geometry const* held = territory.getHoldedTerritory()->getGeometry();
    if (!held) {
        return;
    }
    if (renderStroke) {
        drawNonFuzzyBorders(held, owner, styleWidth(LAYER_DEPENDENCY_BORDERS), stylePattern(LAYER_DEPENDENCY_BORDERS),
                            territory.getPoliticalLevel());
    }
    if (renderFill) {
        drawer->glDrawFillPart(held, owner);
    }
}

void YearIndependentGlRenderingVisitor::visitPeopleTerritory(PeopleTerritory const& people) {
    // People outlines are stroked whole in the owner's colour, whatever the flags, and without
    // fuzzy cutting.
    drawer->glDrawStrokePart(people.getGeometry(), colourOf(people.getOwner()), styleWidth(LAYER_PEOPLE_OUTLINES),
                             stylePattern(LAYER_PEOPLE_OUTLINES));
}
