/*
 * Turns UTF-8 texts into ICU collation sort keys at primary strength, and stores the common words
 * of names per language. initCommonWordsList builds the single shared normaliser and has the
 * database reader feed it through addCommonWord. Until that runs, theList stays null.
 * addCommonWord splits each word text into pieces and files the key of each piece in one of two
 * key sets for its language. isCommonWord looks a key up in both of those sets.
 */
#include "data/NameNormalizer.h"

#include <unicode/coll.h>
#include <unicode/putil.h>
#include <unicode/unistr.h>

#include "core/Diagnostics.h"
#include "data/DBReader.h"

NameNormalizer* NameNormalizer::theList = nullptr;

void NameNormalizer::initCommonWordsList(DBReader& reader) {
    NameNormalizer* normalizer = new NameNormalizer();
    // The earlier normaliser and its CommonWord objects are destroyed here, so CommonWord pointers
    // taken from it must not be used afterwards.
    delete theList;
    theList = normalizer;
    reader.readCommonWords(*normalizer);
}

NameNormalizer::NameNormalizer() {
    // Makes ICU look for its data files in the current working directory.
    u_setDataDirectory(".");
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> created(icu::Collator::createInstance(icu::Locale::getEnglish(), status));
    // On failure the collator stays null, hasCollator is false, and normalize returns an empty key
    // for every text.
    if (U_FAILURE(status)) {
        DiagnosticLine(DiagnosticLevel::Error) << "Error with Collator::createInstance:" << u_errorName(status);
        return;
    }
    collator = std::move(created);
    // Primary strength ignores differences of accent and case, so such spellings of one word share
    // a key.
    collator->setStrength(icu::Collator::PRIMARY);
}

NameNormalizer::~NameNormalizer() {
    for (auto& words : commonWords) {
        for (CommonWord* word : words) delete word;
    }
}

std::string NameNormalizer::normalize(std::string const& text) const {
    if (text.empty() || !collator) {
        return std::string();
    }
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    // Ten bytes of room per input byte. getSortKey returns the length it needs, and the retry
    // below uses that length when the room was too small.
    std::string buffer(text.size() * 10, '\0');
    int32_t length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(&buffer[0]),
                                          static_cast<int32_t>(buffer.size()));
    if (length > static_cast<int32_t>(buffer.size())) {
        // Longer than the usual room: ask again with the size the collator needs.
        buffer.assign(length, '\0');
        length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(&buffer[0]), length);
    }
    // ICU ends a sort key with a zero byte, so cutting at the first zero keeps the key without its
    // terminator. With no zero found, at most the reported length is kept.
    size_t end = buffer.find('\0');
    if (end == std::string::npos) end = std::min<size_t>(buffer.size(), std::max(length, 0));
    buffer.resize(end);
    return buffer;
}

void NameNormalizer::addCommonWord(int id, char letter, Language language, std::string& text) {
    // A language outside the table is ignored, and nothing is stored.
    if (language < 0 || language >= LANGUAGE_COUNT) return;
    // The CommonWord keeps the key of the whole text, including anything after a ';'.
    commonWords[language].push_back(new CommonWord(id, letter, language, normalize(text)));
    // An empty text is still stored as a CommonWord but adds no keys.
    if (text.empty()) return;
    KeySet& keys = letter == 's' ? letterSWordKeys[language] : otherWordKeys[language];
    // Only the text before the first ';' is split into keys.
    std::string words = text.substr(0, text.find(';'));
    size_t start = 0;
    // Pieces are cut at spaces, commas and hyphens, and empty pieces between two separators are
    // skipped. Example "de la": "de" is cut at 2, start becomes 3, "la" ends at 5, start becomes 6
    // > 5 and the loop stops.
    while (start <= words.size()) {
        size_t end = words.find_first_of(" ,-", start);
        if (end == std::string::npos) end = words.size();
        if (end > start) keys.insert(normalize(words.substr(start, end - start)));
        start = end + 1;
    }
}

// key must already be a normalised key, as normalize returns it.
bool NameNormalizer::isCommonWord(std::string const& key, Language language) const {
    if (language < 0 || language >= LANGUAGE_COUNT) return false;
    return letterSWordKeys[language].count(key) > 0 || otherWordKeys[language].count(key) > 0;
}
