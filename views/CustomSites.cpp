/*
 * Keeps bookmarks grouped by century in yearSites, at index year / 100, and notifies observers
 * with one of three aspects on each change. A removed Site is moved to removedYearSites rather
 * than deleted. The geometries that moveTo hands back go into replacedPoints. The store owns all
 * of these and frees them in its destructor. Operations by index first pass checkIndex, which logs
 * an error on a miss.
 */
#include "views/CustomSites.h"

#include <algorithm>

#include <geos/geom/Geometry.h>

#include "core/Diagnostics.h"
#include "data/Constants.h"
#include "views/Site.h"

const ChangedAspect CustomSites::CUSTOM_SITE_ADDED = {40};
const ChangedAspect CustomSites::CUSTOM_SITE_REMOVED = {41};
const ChangedAspect CustomSites::CUSTOM_SITE_CHANGED = {42};

namespace {

const int DEFAULT_SITE_SIZE = 4;

}  // namespace

// Both notification switches start on; the switch for changes is a parameter of moveYearSite
// instead.
CustomSites::CustomSites() : notifyAdded(true), notifyRemoved(true) {}

CustomSites::~CustomSites() {
    for (int slice = 0; slice < CENTURY_COUNT; ++slice) {
        for (Site* site : yearSites[slice]) {
            delete site;
        }
        for (Site* site : removedYearSites[slice]) {
            delete site;
        }
    }
    releaseReplacedPoints();
}

// Valid years run from 0 to CENTURY_COUNT * 100 - 1. For example, 1453 gives 14, and -5 gives -1.
int CustomSites::sliceOf(int year) {
    return (year >= 0 && year < CENTURY_COUNT * 100) ? year / 100 : -1;
}

Site* CustomSites::addSite(int year, std::string const* customView, std::string const& name,
                           UnitVector const& location, SymbolType symbol, bool drawArrow, int size,
                           OrvantisRGBColor color) {
    int slice = sliceOf(year);
    if (slice < 0) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: no century for a bookmark of year " << year;
        return nullptr;
    }
    // Each site gets a fresh id from Site::getNextSiteId; the customView pointer is passed on as
    // given.
    Site* site = new Site(Site::getNextSiteId(), name, year, customView, location, symbol, drawArrow, size, color);
    yearSites[slice].push_back(site);
    if (notifyAdded) {
        notify(&CUSTOM_SITE_ADDED);
    }
    return site;
}

Site* CustomSites::addDefaultSite(int year, std::string const* customView, std::string& name,
                                  UnitVector& location) {
    return addSite(year, customView, name, location, SYMBOL_BORDERED_CIRCLE, true, DEFAULT_SITE_SIZE,
                   CUSTOM_SITE_COLOR);
}

// Matches by address, not id. A Site not held by this store, or one with an out-of-range year,
// changes nothing and sends no notification.
void CustomSites::modifySite(Site const& site, std::string const& name, SymbolType symbol, int size,
                             OrvantisRGBColor const& color) {
    int slice = sliceOf(site.year);
    if (slice < 0) {
        return;
    }
    for (Site* s : yearSites[slice]) {
        if (s == &site) {
            s->name = name;
            s->symbol = symbol;
            s->size = size;
            s->color = color;
            notify(&CUSTOM_SITE_CHANGED);
            return;
        }
    }
}

bool CustomSites::checkIndex(int year, int index, char const* operation) const {
    int slice = sliceOf(year);
    if (slice >= 0 && index >= 0 && std::size_t(index) < yearSites[slice].size()) {
        return true;
    }
    DiagnosticLine(DiagnosticLevel::Error) << "ERROR: " << operation << ": no bookmark " << index << " in year "
                                           << year;
    return false;
}

void CustomSites::removeSite(int year, int index) {
    if (!checkIndex(year, index, "removeSite")) {
        return;
    }
    // The Site is not deleted here; it lives on in removedYearSites until the store is destroyed.
    std::vector<Site*>& sites = yearSites[sliceOf(year)];
    Site* site = sites[index];
    sites.erase(sites.begin() + index);
    removedYearSites[sliceOf(year)].push_back(site);
    if (notifyRemoved) {
        notify(&CUSTOM_SITE_REMOVED);
    }
}

// Unlike the form by index, this sends CUSTOM_SITE_REMOVED even when the site was not found.
void CustomSites::removeSite(Site const& site) {
    int slice = sliceOf(site.year);
    if (slice >= 0) {
        std::vector<Site*>& sites = yearSites[slice];
        auto found = std::find(sites.begin(), sites.end(), &site);
        if (found != sites.end()) {
            Site* removed = *found;
            sites.erase(found);
            removedYearSites[slice].push_back(removed);
        }
    }
    if (notifyRemoved) {
        notify(&CUSTOM_SITE_REMOVED);
    }
}

void CustomSites::moveYearSite(int year, int index, UnitVector const& delta, bool notifyChange) {
    if (!checkIndex(year, index, "moveYearSite")) {
        return;
    }
    Site* site = yearSites[sliceOf(year)][index];
    // The move is relative: a site at (0.2, 0.3) with delta (0.1, -0.1) moves to (0.3, 0.2). The
    // geometry moveTo returns is kept for later deletion.
    replacedPoints.push_back(site->moveTo(UnitVector(site->location.x + delta.x, site->location.y + delta.y)));
    if (notifyChange) {
        notify(&CUSTOM_SITE_CHANGED);
    }
}

// Returns the first site, in insertion order, whose distance is strictly below size * upp; size 4
// at upp 0.01 gives a radius of 0.04.
int CustomSites::findYearSiteIndex(int year, UnitVector point, double upp) const {
    int slice = sliceOf(year);
    if (slice < 0) {
        return -1;
    }
    std::vector<Site*> const& sites = yearSites[slice];
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (sites[i]->location.distance(point) < sites[i]->size * upp) {
            return int(i);
        }
    }
    return -1;
}

// Searches only the century of year, so a matching id filed under another century is not found.
Site* CustomSites::getSiteFromId(int year, std::string id) {
    int slice = sliceOf(year);
    if (slice < 0) {
        return nullptr;
    }
    for (Site* site : yearSites[slice]) {
        if (site->id == id) {
            return site;
        }
    }
    return nullptr;
}

void CustomSites::updateSite(int year, int index, std::string* name, UnitVector* location) {
    // Returning here, before the index check, logs nothing and sends no notification.
    if (!name && !location) {
        return;
    }
    if (!checkIndex(year, index, "updateSite")) {
        return;
    }
    Site* site = yearSites[sliceOf(year)][index];
    if (name) {
        site->name = *name;
    }
    if (location) {
        replacedPoints.push_back(site->moveTo(*location));
    }
    // Sent after every update that passed the index check, whether or not the values differ.
    notify(&CUSTOM_SITE_CHANGED);
}

// Clearing the list after deleting keeps the destructor's later call from deleting the same
// geometries twice.
void CustomSites::releaseReplacedPoints() {
    for (geos::geom::Geometry* point : replacedPoints) {
        delete point;
    }
    replacedPoints.clear();
}
