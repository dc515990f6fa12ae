#pragma once

#include <set>
#include <string>

#include "tools/atlasgen/Random.h"

// German-flavoured fictional word roots built from syllables, never twice the same,
// and the spelling rules that turn a root into its older, Latin or capital forms.
class NameGenerator {
public:
    explicit NameGenerator(Random const& random);

    // A new capitalised root such as "Brenn" or "Falkwal"; some begin with an accented letter.
    std::string root();
    // Latin form of a root: umlauts spelt out, ending in a vowel.
    static std::string latin(std::string const& root);
    // Spelling of a German form before the year 1200 ("ey" for "ei", "th" for "t" ...).
    static std::string archaic(std::string const& text);
    // Upper case of ASCII letters and of the German and French accented letters used here.
    static std::string upper(std::string const& text);

private:
    Random random;
    std::set<std::string> used;
};
