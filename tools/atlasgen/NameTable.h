#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/Language.h"

class NameNormalizer;

// The name_text rows: every distinct (text, language) once per scope (the generator
// records names anew every two centuries, as the sources of an atlas would), numbered
// from 1 in the order first asked for, with its proper-noun part and key made by the atlas's own
// normaliser so that they match what the application computes for typed text.
class NameTable {
public:
    struct Row {
        std::string text;
        Language language;
        std::string properNounPart;
        std::string key;
    };

    // Installs a normaliser that knows the common words, for the proper-noun extraction.
    NameTable();
    ~NameTable();
    NameTable(NameTable const&) = delete;
    NameTable& operator=(NameTable const&) = delete;

    // The id of the text, added when new; 0 for an empty text (no name).
    int id(std::string const& text, Language language, int scope = 0);
    std::vector<Row> const& rows() const { return table; }

private:
    NameNormalizer* normalizer;
    std::map<std::tuple<std::string, Language, int>, int> ids;
    std::vector<Row> table;
};
