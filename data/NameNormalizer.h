#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/CommonWord.h"
#include "data/Language.h"
#include "data/StringLenComparator.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

class DBReader;

// Turns texts into accent- and case-blind keys (collation sort keys at primary
// strength) and knows the common words of names per language.
class NameNormalizer {
public:
    typedef std::set<std::string, StringLenComparator> KeySet;

    static NameNormalizer* theList;

    // Creates the one normaliser (replacing an earlier one) and has the reader feed its common words.
    static void initCommonWordsList(DBReader& reader);
    static NameNormalizer* GetNameNormalizer() { return theList; }

    NameNormalizer();
    ~NameNormalizer();
    NameNormalizer(NameNormalizer const&) = delete;
    NameNormalizer& operator=(NameNormalizer const&) = delete;

    // The key of a UTF-8 text; empty for an empty text or without a collator.
    std::string normalize(std::string const& text) const;

    void addCommonWord(int id, char letter, Language language, std::string& text);

    bool isCommonWord(std::string const& key, Language language) const;

    std::vector<CommonWord*> const& getCommonWords(Language language) const { return commonWords[language]; }
    KeySet const& getLetterSWordKeys(Language language) const { return letterSWordKeys[language]; }
    KeySet const& getOtherWordKeys(Language language) const { return otherWordKeys[language]; }
    bool hasCollator() const { return collator != nullptr; }

private:
    std::vector<CommonWord*> commonWords[LANGUAGE_COUNT];
    KeySet letterSWordKeys[LANGUAGE_COUNT];
    KeySet otherWordKeys[LANGUAGE_COUNT];
    std::unique_ptr<icu::Collator> collator;  // null when ICU could not make one
};
