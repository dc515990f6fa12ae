/*
 * Assigns ids to name texts per (text, language, scope) and stores one row per id, with the
 * proper-noun part and key from NameText. It owns the normaliser that it installs as
 * NameNormalizer::theList.
 */
#include "tools/atlasgen/NameTable.h"

#include "data/NameNormalizer.h"
#include "data/NameText.h"
#include "tools/atlasgen/CommonWords.h"

NameTable::NameTable() : normalizer(new NameNormalizer()) {
    CommonWords::teach(*normalizer);
    // The proper-noun extraction works with the one installed normaliser.
    delete NameNormalizer::theList;
    NameNormalizer::theList = normalizer;
}

NameTable::~NameTable() {
    // The global is cleared only when it still points at this table's normaliser.
    if (NameNormalizer::theList == normalizer) NameNormalizer::theList = nullptr;
    delete normalizer;
}

int NameTable::id(std::string const& text, Language language, int scope) {
    if (text.empty()) return 0;
    auto found = ids.find(std::make_tuple(text, language, scope));
    if (found != ids.end()) return found->second;
    std::pair<std::string, std::string> part = NameText::extractProperNounPart(text, language);
    table.push_back({text, language, part.first, part.second});
    // Each id equals the row count after the push, so a row sits at index id - 1 and ids start at
    // 1, which leaves 0 for no name.
    int newId = static_cast<int>(table.size());
    ids[std::make_tuple(text, language, scope)] = newId;
    return newId;
}
