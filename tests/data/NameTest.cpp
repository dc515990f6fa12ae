/*
 * Checks the name helpers: splitting a label into two lines near its middle, a byte comparison
 * that folds only ASCII letters, case-blind search inside a name, and lookups of names and
 * variants in a process-wide text table. The table tests register a five-entry array with
 * Name::setNames in SetUp and unregister it in TearDown. Names built in a test therefore resolve
 * their indexes against that array only while it is alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/LongName.h"
#include "data/Name.h"
#include "data/ShortName.h"

namespace {

struct SplitCase {
    const char* text;
    const char* expected;  // null: not split
};

class MultilineText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(MultilineText, SplitsNearTheMiddle) {
    // The test holds the returned string in a unique_ptr, and a null result means the text stays
    // on one line.
    std::unique_ptr<std::string> result(Name::createWellSizedMultineText(GetParam().text));
    if (!GetParam().expected) {
        EXPECT_EQ(nullptr, result) << GetParam().text;
    } else {
        ASSERT_NE(nullptr, result) << GetParam().text;
        EXPECT_EQ(GetParam().expected, *result);
    }
}

// In "abcd efg" (8 bytes) the space at index 4 sits on the middle, so the break replaces it. In
// "ab cdefg" the only space is 2 bytes from the middle, a quarter of the length, and the case
// expects no split. A text with no space or hyphen is left alone too.
INSTANTIATE_TEST_SUITE_P(Cases, MultilineText,
                         ::testing::Values(SplitCase{"abc def", nullptr},          // 7 bytes
                                           SplitCase{"abcd efg", "abcd\nefg"},     // space at 4
                                           SplitCase{"ab cdefg", nullptr},         // distance 0.25
                                           SplitCase{"ab cd efg", "ab cd\nefg"},   // second space wins
                                           SplitCase{"abcd ef gh", "abcd\nef gh"}, // tie: leftmost
                                           SplitCase{"abcd-efgh", "abcd-\nefgh"},  // hyphen stays
                                           SplitCase{"abcdefghi", nullptr}));

TEST(NameComparison, CmpCharFoldsAsciiOnly) {
    EXPECT_TRUE(cmpChar('A', 'a'));
    EXPECT_TRUE(cmpChar('z', 'Z'));
    EXPECT_FALSE(cmpChar('\xC4', '\xE4'));  // bytes above 0x7F must be equal
    EXPECT_TRUE(cmpChar('\xE4', '\xE4'));
    EXPECT_FALSE(cmpChar('[', '{'));
}

// "ABc" is found in "abcdef", so letter case is ignored. A pattern longer than the name fails, and
// an empty pattern matches even an empty name.
TEST(NameComparison, FindTextInName) {
    std::string search = "ABc";
    EXPECT_TRUE(Name::findTextInName("abcdef", search));
    std::string longer = "abcdefg";
    EXPECT_FALSE(Name::findTextInName("abcdef", longer));
    std::string empty;
    EXPECT_TRUE(Name::findTextInName("", empty));
    EXPECT_FALSE(Name::findTextInName("", search));
}

class NamesTable : public ::testing::Test {
protected:
    // Entry 0 keeps its default state. The keys "franc", "gall" and "frank" are what the lookups
    // below match against.
    void SetUp() override {
        table[1].setText("Francia", 2, "Francia", "franc");
        table[2].setText("Royaume de Francia", 2, "Royaume de Francia", "franc");
        table[3].setText("Gallia", 2, "Gallia", "gall");
        table[4].setText("Frankenreich", 2, "Frankenreich", "frank");
        Name::setNames(table, 5);
    }
    // The table is a fixture member freed after TearDown, so the global registration is cleared
    // and no later test resolves indexes into it.
    void TearDown() override { Name::setNames(nullptr, 0); }
    NameText table[5];
};

TEST_F(NamesTable, LongNameReportsShortFormFirst) {
    ShortName shortName(1, 2);
    LongName longName(2, 2, &shortName);
    longName.addVariant(&table[3]);
    longName.addVariant(&table[4]);
    std::string key = "fra";
    // "fra" is a prefix of the key "franc", which both the short form (entry 1) and the long form
    // (entry 2) carry; the short form's record is the one returned.
    EXPECT_EQ(&table[1], longName.compareToSimpleName(key));
    std::string variantKey = "frank";
    // "frank" is longer than "franc", so neither simple form matches, and only the variant lookup
    // finds entry 4.
    EXPECT_EQ(nullptr, longName.compareToSimpleName(variantKey));
    EXPECT_EQ(&table[4], longName.compareToVariants(variantKey));
    // Variant texts are joined with ", " in the order they were added.
    EXPECT_EQ("Gallia, Frankenreich", longName.getVariantsText());
    EXPECT_EQ("", shortName.getVariantsText());
}

TEST_F(NamesTable, EmptyKeysAndBadIndexesNeverMatch) {
    Name none(0, 2);
    Name outside(99, 2);
    std::string key = "f";
    EXPECT_EQ(nullptr, none.compareToSimpleName(key));
    EXPECT_EQ(nullptr, outside.compareToSimpleName(key));
    // An index past the registered size still yields a record, one with empty text.
    EXPECT_EQ("", outside.getName()->text);
    none.addVariant(&table[0]);
    EXPECT_EQ(nullptr, none.compareToVariants(key));
}

TEST(NameTextRecord, StartsWith) {
    NameText text;
    // With the flag true the prefix is tested against the key "hav", so "havre" fails as longer
    // than the key. With it false the prefix is tested against the third text "Havre, Le", where
    // "Havre," matches.
    text.setText("Le Havre", 2, "Havre, Le", "hav");
    EXPECT_TRUE(text.startsWith("", true));
    EXPECT_TRUE(text.startsWith("ha", true));
    EXPECT_FALSE(text.startsWith("havre", true));
    EXPECT_TRUE(text.startsWith("Havre,", false));
}

}  // namespace
