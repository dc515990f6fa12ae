#pragma once

// One bookmark: a user-placed point of one century, on the main map or in one
// custom view, with a text, a symbol, its size and colour. Its geometry is the
// GEOS point of its location, which the placement engine reads through the
// bookmark's label. Created only by CustomSites, which owns it.

#include <atomic>
#include <string>

#include "core/OrvantisRGBColor.h"
#include "core/UnitVector.h"
#include "data/GeometricalFeature.h"
#include "views/SymbolType.h"

namespace geos { namespace geom { class Geometry; } }

class Site : public GeometricalFeature {
public:
    // The symbol sizes, in pixels, that the bookmark dialog offers and a view
    // file may hold.
    static constexpr int MIN_SIZE = 4;
    static constexpr int MAX_SIZE = 30;

    // The number of the next bookmark id; GUI thread only.
    static int SitesCounter;
    // "s" and the counter, which then moves on: ids are unique in a run.
    static std::string getNextSiteId();

    Site(std::string const& id, std::string const& name, int year, std::string const* customView,
         UnitVector const& location, SymbolType symbol, bool drawArrow, int size, OrvantisRGBColor const& color);
    ~Site() override;

    // The point of the location (not a labelling geometry). Safe on the
    // labelling worker while a move replaces the point on the GUI thread.
    geos::geom::Geometry const* getGeosGeometry() const override { return point.load(std::memory_order_acquire); }

    // Moves the bookmark: a new point replaces the old one, which is handed to
    // the caller (the store keeps it until no labelling can read it).
    geos::geom::Geometry* moveTo(UnitVector const& newLocation);

    std::string id;
    std::string name;  // UTF-8, may be empty
    int year;
    // Identity of the custom view the bookmark belongs to; null on the main map.
    std::string const* customView;
    UnitVector location;
    SymbolType symbol;
    bool drawArrow;
    // Pixels; also the hit radius. The labelling worker reads it (the distance
    // of the bookmark's label) while the bookmark dialog may change it on the
    // GUI thread.
    std::atomic<int> size;
    OrvantisRGBColor color;

private:
    // The drawn geometry again, published for the worker (borrowed from the base).
    std::atomic<geos::geom::Geometry const*> point;
};
