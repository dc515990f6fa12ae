/*
 * Generates unique fictional word roots by joining syllables drawn from fixed onset, vowel and
 * coda lists with a forked random stream, and remembers every returned root in used. The static
 * helpers share no state; they rewrite a given string by ordered substring replacement into a
 * Latin, archaic or upper-case spelling.
 */
#include "tools/atlasgen/NameGenerator.h"

#include <cctype>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string> ONSETS = {"Br", "Dr", "Fr", "Gr", "Kr", "Tr", "W", "Sch", "St", "H", "L", "M", "N", "R",
                                         "S", "T", "V", "Z", "K", "G", "B", "D", "F", "Pf", "Kl", "Schw", "Bl", "Eb"};
const std::vector<std::string> VOWELS = {"a", "e", "i", "o", "u", "au", "ei", "ä", "ö", "ü", "ie", "a", "e", "o"};
const std::vector<std::string> CODAS = {"n", "r", "l", "ck", "nd", "rg", "lm", "st", "tz", "ng", "rn", "ld", "nn", "rk", "lb", "ch", ""};
const std::vector<std::string> ACCENTED = {"Ä", "Ö", "Ü", "É", "Å"};

void replaceAll(std::string& text, std::string const& from, std::string const& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is never matched again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

NameGenerator::NameGenerator(Random const& random) : random(random.fork(5)) {}

std::string NameGenerator::root() {
    for (int attempt = 0;; ++attempt) {
        std::string word;
        if (random.chance(0.07)) {
            word = random.pick(ACCENTED) + random.pick(CODAS);
            // size() counts bytes, not letters; a short accented start is padded with "l".
            if (word.size() < 3) word += "l";
        } else {
            word = random.pick(ONSETS) + random.pick(VOWELS) + random.pick(CODAS);
        }
        if (random.chance(0.35)) {
            std::string onset = random.pick(ONSETS);
            // Only the first byte of the second syllable's onset is lowercased, so "Schw" joins as
            // "schw".
            onset[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(onset[0])));
            word += onset + random.pick(VOWELS) + random.pick(CODAS);
        }
        // Duplicates are redrawn for up to 50 attempts; after that the attempt number is appended
        // to the root.
        if (word.size() < 3 || (used.count(word) && attempt < 50)) continue;
        if (used.count(word)) word += std::to_string(attempt);  // never reached in practice
        used.insert(word);
        return word;
    }
}

std::string NameGenerator::latin(std::string const& root) {
    std::string text = root;
    // Replacements run in this order. For example, "Draund" becomes "Dravnd" and then, ending in a
    // consonant, "Dravndia".
    for (auto const& r : std::vector<std::pair<std::string, std::string>>{
             {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"É", "E"}, {"Å", "A"},
             {"sch", "sc"}, {"Sch", "Sc"}, {"ck", "c"}, {"tz", "t"}, {"ei", "e"}, {"au", "av"}, {"W", "V"}}) {
        replaceAll(text, r.first, r.second);
    }
    char last = text.empty() ? 'a' : text.back();
    // A vowel ending takes "nia" and a consonant ending takes "ia", so "Brenn" gives "Brennia"; an
    // empty text counts as ending in a vowel.
    bool vowel = last == 'a' || last == 'e' || last == 'i' || last == 'o' || last == 'u';
    return vowel ? text + "nia" : text + "ia";
}

std::string NameGenerator::archaic(std::string const& text) {
    std::string old = text;
    replaceAll(old, "ei", "ey");
    replaceAll(old, "tz", "z");
    replaceAll(old, "ck", "kk");
    // For example, "Treitz" becomes "Treytz", then "Treyz", then "Threyz".
    if (!old.empty() && old[0] == 'T') old.insert(1, "h");
    return old;
}

std::string NameGenerator::upper(std::string const& text) {
    std::string result = text;
    for (auto const& r : std::vector<std::pair<std::string, std::string>>{
             {"ä", "Ä"}, {"ö", "Ö"}, {"ü", "Ü"}, {"é", "É"}, {"å", "Å"}}) {
        replaceAll(result, r.first, r.second);
    }
    for (char& c : result) {
        // Only ASCII bytes change here, because the accented letters were replaced above as whole
        // strings.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}
