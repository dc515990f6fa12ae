#pragma once

#include "data/Language.h"

class LongName;

// A territory's names: one long name per language, null where it has none.
class PoliticalName {
public:
    LongName* getLongName(Language language) const {
        return isLanguage(language) ? names[language] : nullptr;
    }
    void setLongName(Language language, LongName* name) {
        if (isLanguage(language)) names[language] = name;
    }

private:
    static bool isLanguage(Language language) { return language >= 0 && language < LANGUAGE_COUNT; }
    LongName* names[LANGUAGE_COUNT] = {nullptr, nullptr, nullptr, nullptr};
};
