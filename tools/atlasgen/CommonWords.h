#pragma once

#include <string>
#include <vector>

class NameNormalizer;

// The qualifier words of names in the four languages (0 French-like, 1 English-like,
// 2 German, 3 Latin): what the common_word tables hold and the normaliser learns.
class CommonWords {
public:
    struct Word {
        int id;
        char letter;     // 's' for words of seas and waters
        int type;
        std::string texts[4];  // empty: none in that language
    };

    static std::vector<Word> const& all();
    static std::vector<int> types();
    // Feeds every word to the normaliser as the atlas reader does: by type, then languages 0 to 3.
    static void teach(NameNormalizer& normalizer);
};
