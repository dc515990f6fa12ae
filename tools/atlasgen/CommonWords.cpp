/*
 * Holds the fixed table of qualifier words with their four language texts, lists the distinct word
 * types, and replays the table into a NameNormalizer in type order. all() builds the table once,
 * and the other two functions read only from it, so ids, letters and types agree between the
 * tables and the normaliser.
 */
#include "tools/atlasgen/CommonWords.h"

#include <algorithm>
#include <set>

#include "data/NameNormalizer.h"

// Built on first call and returned by reference. Ids run 1 to 25 in table order, and an empty text
// means there is no form in that language.
std::vector<CommonWords::Word> const& CommonWords::all() {
    // Type 1 titles, 2 articles and prepositions, 3 groups of people, 4 waters, 5 prefixes.
    static const std::vector<Word> words = {
        {1, 't', 1, {"Royaume", "Kingdom", "Königreich;Kgr.", "Regnum"}},
        {2, 't', 1, {"Empire", "Empire", "Kaiserreich", "Imperium"}},
        {3, 't', 1, {"Duché", "Duchy", "Herzogtum", "Ducatus"}},
        {4, 't', 1, {"Comté", "County", "Grafschaft", "Comitatus"}},
        {5, 't', 1, {"Principauté", "Principality", "Fürstentum", "Principatus"}},
        {6, 't', 1, {"Marche", "March", "Markgrafschaft", "Marchia"}},
        {7, 't', 1, {"République", "Republic", "Republik", ""}},
        {8, 't', 1, {"Ville libre", "Free City", "Freie Reichsstadt", "Civitas libera"}},
        {9, 't', 1, {"Diocèse", "Diocese", "Bistum", "Dioecesis"}},
        {10, 't', 1, {"Province", "Province", "Provinz", "Provincia"}},
        {11, 't', 1, {"", "", "Gau", ""}},
        {12, 'a', 2, {"de", "of", "von", "de"}},
        {13, 'a', 2, {"d'", "", "d'", ""}},
        {14, 'a', 2, {"la, le, les", "the", "der, die, das", ""}},
        {15, 'g', 3, {"Peuple", "People", "Volk", "Gens"}},
        {16, 'g', 3, {"Tribu", "Tribe", "Stamm", "Tribus"}},
        {17, 'g', 3, {"Ligue", "League", "Liga", "Foedus"}},
        {18, 'g', 3, {"", "", "Bund", ""}},
        {19, 's', 4, {"Mer", "Sea", "Meer", "Mare"}},
        {20, 's', 4, {"Golfe", "Gulf", "Golf", "Sinus"}},
        {21, 's', 4, {"Baie", "Bay", "Bucht", ""}},
        {22, 's', 4, {"Lac", "Lake", "See", "Lacus"}},
        {23, 's', 4, {"Océan", "Ocean", "Ozean", "Oceanus"}},
        {24, 'p', 5, {"Haute", "Upper", "Ober", "Superior"}},
        {25, 'p', 5, {"Basse", "Lower", "Nieder", "Inferior"}},
    };
    return words;
}

std::vector<int> CommonWords::types() {
    // The set removes duplicates and sorts, so the current table yields 1, 2, 3, 4, 5.
    std::set<int> types;
    for (Word const& w : all()) types.insert(w.type);
    return std::vector<int>(types.begin(), types.end());
}

void CommonWords::teach(NameNormalizer& normalizer) {
    std::vector<Word> ordered = all();
    // stable_sort keeps id order within a type, so the feed order stays fixed even if rows of
    // different types get interleaved in the table.
    std::stable_sort(ordered.begin(), ordered.end(), [](Word const& a, Word const& b) { return a.type < b.type; });
    for (Word const& w : ordered) {
        // Empty texts are passed too, so each word makes four calls, 100 for the 25 words.
        for (int language = 0; language < 4; ++language) {
            std::string text = w.texts[language];
            normalizer.addCommonWord(w.id, w.letter, language, text);
        }
    }
}
