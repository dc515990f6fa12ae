/*
 * Turns a seed, a size preset and the faulty flag into fixed map bounds plus the grid cell and
 * per-size counts that the generation steps read, and maps size words to presets.
 */
#include "tools/atlasgen/AtlasSettings.h"

AtlasSettings::AtlasSettings(uint64_t seed, Size size, bool faulty)
    : seed(seed), size(size), faulty(faulty),
      minX(-2240000.0), minY(2000000.0), maxX(5818268.0), maxY(8500000.0) {
    switch (size) {
    case SMALL:
        gridCell = 90000.0;
        provinceCount = 40;
        stateCount = 4;
        supranationalCount = 2;
        peopleCount = 2;
        cityCount = 24;
        riverCount = 4;
        seaPartCount = 4;
        break;
    case DEFAULT:
        gridCell = 30000.0;
        provinceCount = 420;
        stateCount = 12;
        supranationalCount = 3;
        peopleCount = 5;
        cityCount = 320;
        riverCount = 24;
        seaPartCount = 8;
        break;
    case LARGE:
        gridCell = 9000.0;
        provinceCount = 3600;
        stateCount = 70;
        supranationalCount = 10;
        peopleCount = 24;
        cityCount = 4200;
        riverCount = 140;
        seaPartCount = 16;
        break;
    }
    // The labelling tolerance follows the grid at 0.6 of a cell; for example, the default 30,000 m
    // cell gives 18,000 m.
    simplifyTolerance = gridCell * 0.6;
}

// Leaves size untouched when it returns false.
bool AtlasSettings::parseSize(std::string const& text, Size& size) {
    if (text == "small") size = SMALL;
    else if (text == "default") size = DEFAULT;
    else if (text == "large") size = LARGE;
    else return false;
    return true;
}
