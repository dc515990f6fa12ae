#include "views/CustomSites.h"

#include "views/Site.h"

CustomSites::~CustomSites() {
    for (int slice = 0; slice < CENTURY_COUNT; ++slice) {
        for (Site* site : yearSites[slice]) {
            delete site;
        }
        for (Site* site : removedYearSites[slice]) {
            delete site;
        }
    }
}
