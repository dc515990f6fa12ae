#pragma once

// The store of all bookmarks, by century slice (year / 100): the active ones
// in the order they were added and the removed ones, kept alive (labels may
// still refer to them) until the store is destroyed. It owns them all.
//
// Threads: used on the GUI thread. The labelling worker reads bookmark points
// through their labels, so a point replaced by a move is not freed at once: it
// is kept until the store is destroyed or until releaseReplacedPoints is called
// by a caller that knows no placement is running.

#include <string>
#include <vector>

#include "core/OrvantisRGBColor.h"
#include "core/UnitVector.h"
#include "data/ChangedAspect.h"
#include "data/Observable.h"
#include "views/SymbolType.h"

namespace geos { namespace geom { class Geometry; } }

class Site;

class CustomSites : public Observable {
public:
    static const int CENTURY_COUNT = 21;

    static const ChangedAspect CUSTOM_SITE_ADDED;    // 40
    static const ChangedAspect CUSTOM_SITE_REMOVED;  // 41
    static const ChangedAspect CUSTOM_SITE_CHANGED;  // 42

    CustomSites();
    ~CustomSites() override;
    CustomSites(CustomSites const&) = delete;
    CustomSites& operator=(CustomSites const&) = delete;

    // The slice of a year, -1 for a year outside 0 to 2099.
    static int sliceOf(int year);

    // A new bookmark with a new id in the year's slice (owned by the store);
    // null, with an error line, for a year outside the slices.
    Site* addSite(int year, std::string const* customView, std::string const& name, UnitVector const& location,
                  SymbolType symbol, bool drawArrow, int size, OrvantisRGBColor color);
    // Symbol 0, arrow, size 4 and the bookmark colour.
    Site* addDefaultSite(int year, std::string const* customView, std::string& name, UnitVector& location);
    // Nothing when the bookmark is not active in its slice.
    void modifySite(Site const& site, std::string const& name, SymbolType symbol, int size,
                    OrvantisRGBColor const& color);
    // An index outside the slice writes an error line and changes nothing.
    void removeSite(int year, int index);
    void removeSite(Site const& site);
    void moveYearSite(int year, int index, UnitVector const& delta, bool notify);
    // Index of the first active bookmark within its size x upp of point, or -1.
    int findYearSiteIndex(int year, UnitVector point, double upp) const;
    Site* getSiteFromId(int year, std::string id);
    void updateSite(int year, int index, std::string* name, UnitVector* location);

    // Frees the points that moves replaced; only while no placement runs.
    void releaseReplacedPoints();

    std::vector<Site*> yearSites[CENTURY_COUNT];
    std::vector<Site*> removedYearSites[CENTURY_COUNT];
    bool notifyAdded;
    bool notifyRemoved;

private:
    // Whether index designates an active bookmark of the year's slice; writes
    // an error line naming the operation when not.
    bool checkIndex(int year, int index, char const* operation) const;

    std::vector<geos::geom::Geometry*> replacedPoints;  // owned
};
