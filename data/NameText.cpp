/*
 * Holds a name text with a reordered form that puts its proper noun first, and the normalised key
 * of that form. extractProperNounPart walks the words and sends lone dashes and common words, as
 * NameNormalizer knows them, into a qualifier string until it meets the first proper-noun word.
 * From that word on, the rest of the text is copied unchanged, and the qualifiers follow after a
 * comma. Texts built before the normaliser exists move no words and get empty keys.
 */
#include "data/NameText.h"

#include "data/NameNormalizer.h"

NameText::NameText(std::string const& text, Language language) : text(text) {
    std::pair<std::string, std::string> part = extractProperNounPart(text, language);
    properNounPart = part.first;
    searchKey = part.second;
}

// The language is not used, and no extraction happens: the fields are taken as given.
void NameText::setText(std::string const& text, Language, std::string const& properNounPart,
                       std::string const& searchKey) {
    this->text = text;
    this->properNounPart = properNounPart;
    this->searchKey = searchKey;
}

bool NameText::startsWith(std::string const& prefix, bool byKey) const {
    // byKey picks the normalised key, otherwise the proper-noun part. An empty prefix matches any
    // text.
    std::string const& field = byKey ? searchKey : properNounPart;
    return field.compare(0, prefix.size(), prefix) == 0 && field.size() >= prefix.size();
}

namespace {

const std::string ACUTE_ACCENT = "\xC2\xB4";

// Position and length of the first apostrophe, acute accent or hyphen in word.
bool findQualifierMark(std::string const& word, size_t& pos, size_t& length) {
    // The first mark found wins, scanning byte by byte. The acute accent spans more than one byte,
    // so its length is returned too.
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '\'' || word[i] == '-') {
            pos = i;
            length = 1;
            return true;
        }
        if (word.compare(i, ACUTE_ACCENT.size(), ACUTE_ACCENT) == 0) {
            pos = i;
            length = ACUTE_ACCENT.size();
            return true;
        }
    }
    return false;
}

void appendWord(std::string& part, std::string const& word) {
    if (!part.empty()) part += ' ';
    part += word;
}

}  // namespace

std::pair<std::string, std::string> NameText::extractProperNounPart(std::string const& text,
                                                                    Language language) {
    NameNormalizer const* normalizer = NameNormalizer::GetNameNormalizer();
    // Without a normaliser no word counts as common, so the text stays in its order.
    auto isCommon = [&](std::string const& word) {
        return normalizer && normalizer->isCommonWord(normalizer->normalize(word), language);
    };

    std::string properNoun;
    std::string qualifiers;
    size_t pos = 0;
    while (pos < text.size()) {
        // Runs of spaces are skipped, so they never form empty words.
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end;

        // Qualifier words are joined with single spaces, in their order of appearance.
        if (word == "-" || isCommon(word)) {
            appendWord(qualifiers, word);
            continue;
        }
        size_t mark = 0, markLength = 0;
        bool placed = true;
        // For a word with a mark, such as "d'Arc", the word is tested both with the mark ("d'")
        // and without it ("d"). If either is common, "d'" goes to the qualifiers and "Arc" starts
        // the proper noun.
        if (!findQualifierMark(word, mark, markLength)) {
            properNoun += word;
        } else {
            std::string withMark = word.substr(0, mark + markLength);
            std::string withoutMark = word.substr(0, mark);
            if (!isCommon(withMark) && !isCommon(withoutMark)) {
                properNoun += word;
            } else {
                appendWord(qualifiers, withMark);
                std::string rest = word.substr(mark + markLength);
                // A word that ends at its mark, such as "l'", places no proper noun, and scanning
                // goes on.
                if (rest.empty()) {
                    placed = false;
                } else if (isCommon(rest)) {
                    // A common rest is glued to the qualifiers without a space, and scanning goes
                    // on.
                    qualifiers += rest;
                    placed = false;
                } else {
                    properNoun += rest;
                }
            }
        }
        if (!placed) continue;
        // The first proper-noun word is placed: the rest of the text follows unchanged.
        if (pos + 1 < text.size()) {
            properNoun += ' ';
            properNoun += text.substr(pos + 1);
        }
        break;
    }

    std::string part;
    // When no proper-noun word is found, the part is the qualifiers alone.
    if (qualifiers.empty()) {
        part = properNoun;
    } else if (properNoun.empty()) {
        part = qualifiers;
    } else {
        part = properNoun + ", " + qualifiers;
    }
    std::string key = normalizer ? normalizer->normalize(part) : std::string();
    return std::make_pair(part, key);
}
