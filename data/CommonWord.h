#pragma once

#include <string>

#include "data/Language.h"

// A qualifier word of names (such as a title) in one language.
class CommonWord {
public:
    CommonWord(int wordId, char typeLetter, Language language, std::string const& wordKey)
        : wordId(wordId), typeLetter(typeLetter), language(language), wordKey(wordKey) {}
    virtual ~CommonWord() = default;

    int wordId;
    char typeLetter;
    Language language;
    std::string wordKey;
};
