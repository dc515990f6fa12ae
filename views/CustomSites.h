#pragma once

#include <vector>

#include "data/Observable.h"

class Site;

// The store of all bookmarks: per century slice (year / 100) the active sites
// in the order they were added. Owns them.
class CustomSites : public Observable {
public:
    static const int CENTURY_COUNT = 21;

    CustomSites() = default;
    ~CustomSites() override;
    CustomSites(CustomSites const&) = delete;
    CustomSites& operator=(CustomSites const&) = delete;

    std::vector<Site*> yearSites[CENTURY_COUNT];
    std::vector<Site*> removedYearSites[CENTURY_COUNT];
};
