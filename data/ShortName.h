#pragma once

#include "data/Name.h"

// The name of a year city, or the short form of a territory name.
class ShortName : public Name {
public:
    ShortName(int textIndex, Language language) : Name(textIndex, language) {}
};
