/*
 * Tests NameNormalizer keys and common words, and how NameText splits a name into its proper noun
 * and its leading qualifiers. The fixture installs a fresh normaliser as NameNormalizer::theList,
 * with six common words in language 2, and removes it afterwards. The static NameText helpers in
 * these tests therefore see exactly these words.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/NameNormalizer.h"
#include "data/NameText.h"

namespace {

// A normaliser with a few common words in language 2, installed as the singleton.
class NormalizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        normalizer = new NameNormalizer();
        // Installed before the words are added; TearDown deletes it and clears the pointer so no
        // later test sees a freed object.
        NameNormalizer::theList = normalizer;
        add(1, 'k', "Königreich");
        // One entry holds two words separated by a semicolon; the tests below show which of them
        // becomes a common word.
        add(2, 'h', "Herzogtum von;Herzogtümer");
        add(3, 'a', "d'");
        add(4, 's', "Sankt");
        // An empty word still counts as an entry; it is index 4 of the list, with an empty key.
        add(5, 'x', "");
        add(6, 'v', "von");
    }
    void TearDown() override {
        delete normalizer;
        NameNormalizer::theList = nullptr;
    }
    // Every word is added in language 2; language 1 stays without words.
    void add(int id, char letter, std::string text) { normalizer->addCommonWord(id, letter, 2, text); }
    // first is the display text; second is its normalised key, as the last lines of
    // ProperNounExtraction check.
    std::string properNoun(std::string const& text) { return NameText::extractProperNounPart(text, 2).first; }

    NameNormalizer* normalizer = nullptr;
};

TEST_F(NormalizerTest, KeysIgnoreCaseAndAccents) {
    // The empty name normalises to the empty key.
    EXPECT_EQ("", normalizer->normalize(""));
    EXPECT_EQ(normalizer->normalize("Köln"), normalizer->normalize("KOLN"));
    EXPECT_EQ(normalizer->normalize("Élan"), normalizer->normalize("elan"));
    EXPECT_NE(normalizer->normalize("Elan"), normalizer->normalize("Elba"));
    std::string key = normalizer->normalize("abc");
    // The key must be a plain string, with no embedded NUL.
    EXPECT_EQ(std::string::npos, key.find('\0'));
}

TEST_F(NormalizerTest, CommonWordsAreSplitAndCutAtSemicolon) {
    EXPECT_TRUE(normalizer->isCommonWord(normalizer->normalize("herzogtum"), 2));
    EXPECT_TRUE(normalizer->isCommonWord(normalizer->normalize("VON"), 2));
    EXPECT_FALSE(normalizer->isCommonWord(normalizer->normalize("Herzogtümer"), 2));
    EXPECT_FALSE(normalizer->isCommonWord(normalizer->normalize("von"), 1));
    // Only one word, "Sankt", was added with letter 's'.
    EXPECT_EQ(1u, normalizer->getLetterSWordKeys(2).size());
    // One entry per add call, six in all.
    ASSERT_EQ(6u, normalizer->getCommonWords(2).size());
    EXPECT_EQ("", normalizer->getCommonWords(2)[4]->wordKey);
}

TEST_F(NormalizerTest, ProperNounExtraction) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Königreich Bavaria", "Bavaria, Königreich"},
        {"Herzogtum von Milano und Mantua", "Milano und Mantua, Herzogtum von"},
        {"Königreich von", "Königreich von"},                 // qualifiers only
        {"Bavaria Königreich", "Bavaria Königreich"},         // later common words stay
        {"Herzogtum - von Tirol", "Tirol, Herzogtum - von"},  // lone hyphen is a qualifier
        {"d'Aosta", "Aosta, d'"},                             // common word with apostrophe
        {"Saint-Malo", "Saint-Malo"},                         // part before hyphen not common
        {"Sankt-Gallen hier", "Gallen hier, Sankt-"},
        {"", ""},
        {"   ", ""},
        {"  Königreich   Bavaria  Ost", "Bavaria  Ost, Königreich"},
    };
    // Each failure prints the input that caused it.
    for (Case const& c : cases) {
        EXPECT_EQ(c.expected, properNoun(c.text)) << c.text;
    }
    auto part = NameText::extractProperNounPart("Königreich Bavaria", 2);
    EXPECT_EQ(normalizer->normalize(part.first), part.second);
}

TEST_F(NormalizerTest, RecordFromBareText) {
    // Building a record from bare text fills in its proper noun part at once.
    NameText record("Königreich Bavaria", 2);
    EXPECT_EQ("Königreich Bavaria", record.text);
    EXPECT_EQ("Bavaria, Königreich", record.properNounPart);
    // The prefix is normalised first, because keys compare with keys.
    EXPECT_TRUE(record.startsWith(normalizer->normalize("bav"), true));
}

}  // namespace
