#pragma once

#include "data/PhysicalFeature.h"

// A sea area of one century slice.
class Sea : public PhysicalFeature {
public:
    using PhysicalFeature::PhysicalFeature;
};
