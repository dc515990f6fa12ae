#pragma once

#include "data/Language.h"

class ShortName;

// A year city's names: one short name per language, null where it has none.
class CityName {
public:
    ShortName* getShortName(Language language) const {
        return isLanguage(language) ? names[language] : nullptr;
    }
    void setShortName(Language language, ShortName* name) {
        if (isLanguage(language)) names[language] = name;
    }

private:
    static bool isLanguage(Language language) { return language >= 0 && language < LANGUAGE_COUNT; }
    ShortName* names[LANGUAGE_COUNT] = {nullptr, nullptr, nullptr, nullptr};
};
