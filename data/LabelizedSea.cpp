/*
 * Implements a named sea part with a per-language table of names it does not own.
 */
#include "data/LabelizedSea.h"

#include <string>

LabelizedSea::LabelizedSea(int year, char partId) : year(year), partId(partId) {
    for (Name*& name : names) name = nullptr;
    std::string digits = std::to_string(year);
    // The year is right-aligned in ten characters: year 1200 gives "l", six spaces, "1200_" and
    // then partId.
    id = "l" + std::string(digits.size() < 10 ? 10 - digits.size() : 0, ' ') + digits + "_" + std::string(1, partId);
}

Name* LabelizedSea::getDefaultName() const {
    return names[2];
}

Name* LabelizedSea::getName(Language language) const {
    // Out-of-range languages read as null, and setName ignores them.
    return language >= 0 && language < LANGUAGE_COUNT ? names[language] : nullptr;
}

void LabelizedSea::setName(Language language, Name* name) {
    if (language >= 0 && language < LANGUAGE_COUNT) names[language] = name;
}
