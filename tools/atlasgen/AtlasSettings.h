#pragma once

#include <cstdint>
#include <string>

// What to generate: the seed, the size preset and whether to plant faults.
// The counts below derive from the size and steer every generation step.
class AtlasSettings {
public:
    enum Size { SMALL, DEFAULT, LARGE };

    static const uint64_t DEFAULT_SEED = 20240611;

    AtlasSettings(uint64_t seed, Size size, bool faulty);

    // Parses "small", "default" or "large"; false for anything else.
    static bool parseSize(std::string const& text, Size& size);

    uint64_t seed;
    Size size;
    bool faulty;

    // Map bounds (EPSG:3395 metres).
    double minX, minY, maxX, maxY;
    double gridCell;        // height-field cell size
    int provinceCount;      // target number of province cells
    int stateCount;         // sovereign states in year 0
    int supranationalCount;
    int peopleCount;
    int cityCount;
    int riverCount;
    int seaPartCount;
    double simplifyTolerance;  // for labelling geometries
};
