#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KeyedAtlasFixture.h"

// A hand-made atlas of year 1300 (and a little of 1400) with the cases the
// reader must handle, good and broken:
//  entity 1: sovereign state, diocese 0, provinces 0 (held by 2, in supranational 4),
//            1 (no diocese, no holder), 2 (holder diocese without claim: broken),
//            3 (missing diocese 7: broken);
//  entity 2: state with only its holder part (dependent), diocese 0;
//  entity 3: people overlapping province 1/1; entity 4: supranational;
//  entity 5: state without geometries; city 10 at (25, 75), city 11 without a point.
class SampleAtlasFixture : public KeyedAtlasFixture {
public:
    SampleAtlasFixture();
    static std::vector<std::string> statements();
};
