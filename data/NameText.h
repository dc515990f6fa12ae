#pragma once

#include <string>
#include <utility>

#include "data/Language.h"

// One name text: as displayed, its proper-noun part, and the normalised search key.
class NameText {
public:
    NameText() = default;
    // Builds a record from a bare text: its proper-noun part and key are extracted.
    NameText(std::string const& text, Language language);

    void setText(std::string const& text, Language language, std::string const& properNounPart,
                 std::string const& searchKey);

    // Whether the key (byKey) or the proper-noun part begins with prefix, bytes compared exactly.
    bool startsWith(std::string const& prefix, bool byKey) const;

    // Moves leading qualifier words behind a comma; returns the part and its key.
    static std::pair<std::string, std::string> extractProperNounPart(std::string const& text,
                                                                     Language language);

    std::string text;
    std::string properNounPart;
    std::string searchKey;
};
