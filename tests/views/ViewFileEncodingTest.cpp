// Both view-file encodings, byte for byte, from one table of primitives; each
// row is written, compared with the expected bytes, and read back. The table
// runs in the classic and in the German C locale with the same bytes.

#include <clocale>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/OrvantisRGBColor.h"
#include "core/RGBAColor.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"
#include "views/BinaryOrvantisReader.h"
#include "views/OrvantisIO.h"
#include "views/BinaryOrvantisWriter.h"
#include "views/TextOrvantisReader.h"
#include "views/TextOrvantisWriter.h"

namespace {

// Lowest byte first: le32(7) is the bytes 07 00 00 00. The expected binary bytes are built from
// these.
std::string le32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// The same for 64 bits, eight bytes lowest first.
std::string le64(std::uint64_t v) {
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// Copies the double's bits out with memcpy and lays them down lowest byte first, so the expected
// bytes do not depend on the host's byte order.
std::string binDouble(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return le64(bits);
}

// The float counterpart, four bytes.
std::string binFloat(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return le32(bits);
}

// Builds the string from an explicit length, so zero bytes inside survive; a literal alone would
// stop at the first zero.
std::string bytes(char const* data, std::size_t n) { return std::string(data, n); }

// One row of the table: a trace name, the writes, the text and binary bytes both writers must
// give, and a check that reads them back.
struct EncodingCase {
    char const* name;
    std::function<void(OrvantisWriter&)> write;
    std::string text;
    std::string binary;
    // Reads the values back; text is true for the text reader, whose numbers
    // come back rounded to 6 significant digits.
    std::function<void(OrvantisReader&, bool text)> check;
};

std::vector<EncodingCase> const& encodingCases() {
    // A function-local static, built on first use and shared by both locale runs.
    static const std::vector<EncodingCase> cases = {
        {"empty string then int",
         [](OrvantisWriter& w) {
             // An empty string still writes its length. Text gives s0 and an empty line; binary
             // gives a zero length word and then one terminating zero byte.
             w.writeString("k", "");
             w.writeInt("k", 7);
         },
         "s0\n\ni7\n", le32(0) + std::string(1, '\0') + le32(7),
         [](OrvantisReader& r, bool) {
             // s starts non-empty, so the read must overwrite it with the empty string.
             std::string s = "x";
             int i = 0;
             r.readString(s);
             r.readInt(i);
             EXPECT_EQ(s, "");
             EXPECT_EQ(i, 7);
         }},
        {"string with newline",
         [](OrvantisWriter& w) { w.writeString("k", "a\nb"); },
         "s3\na\nb\n", le32(3) + "a\nb" + std::string(1, '\0'),
         [](OrvantisReader& r, bool) {
             // Text puts the length on its own line, so the newline inside the value is read as
             // content and not as the end of a line. Binary adds a zero byte after the three
             // characters.
             std::string s;
             r.readString(s);
             EXPECT_EQ(s, "a\nb");
         }},
        {"string with zero byte keeps its place",
         [](OrvantisWriter& w) {
             // Five bytes with a zero in the middle; bytes() keeps all five.
             w.writeString("k", bytes("ab\0cd", 5));
             w.writeInt("k", -3);
         },
         bytes("s5\nab\0cd\ni-3\n", 13), le32(5) + bytes("ab\0cd\0", 6) + le32(static_cast<std::uint32_t>(-3)),
         [](OrvantisReader& r, bool) {
             // Both encodings write all five bytes, yet the read gives back only "ab", stopping at
             // the zero byte. The reader still moves past the whole value, since the int after it
             // reads as -3.
             std::string s;
             int i = 0;
             r.readString(s);
             r.readInt(i);
             EXPECT_EQ(s, "ab");
             EXPECT_EQ(i, -3);
         }},
        {"ints",
         [](OrvantisWriter& w) {
             // Zero, a negative value and the largest int. Binary stores -42 as its bit pattern
             // through the unsigned cast.
             w.writeInt("k", 0);
             w.writeInt("k", -42);
             w.writeInt("k", 2147483647);
         },
         "i0\ni-42\ni2147483647\n", le32(0) + le32(static_cast<std::uint32_t>(-42)) + le32(0x7FFFFFFF),
         [](OrvantisReader& r, bool) {
             // a starts at 1, so a read of 0 shows.
             int a = 1, b = 0, c = 0;
             r.readInt(a);
             r.readInt(b);
             r.readInt(c);
             EXPECT_EQ(a, 0);
             EXPECT_EQ(b, -42);
             EXPECT_EQ(c, 2147483647);
         }},
        {"number forms",
         [](OrvantisWriter& w) {
             // Text keeps 6 significant digits: 1234.5678 becomes 1234.57, 1234567.891 becomes
             // 1.23457e+06, 0.0000123 becomes 1.23e-05, and whole numbers drop their point. Binary
             // keeps the exact bits.
             for (double d : {0.5, 1234.5678, 123456.0, 1234567.891, 0.0000123, -1.0, 2.0}) w.writeDouble("k", d);
             w.writeFloat("k", 0.1f);
         },
         "d0.5\nd1234.57\nd123456\nd1.23457e+06\nd1.23e-05\nd-1\nd2\nf0.1\n",
         binDouble(0.5) + binDouble(1234.5678) + binDouble(123456.0) + binDouble(1234567.891) +
             binDouble(0.0000123) + binDouble(-1.0) + binDouble(2.0) + binFloat(0.1f),
         [](OrvantisReader& r, bool text) {
             // Text reads give the rounded column, e.g. 1.23457e+06 reads back as 1234570; binary
             // reads give the written values exactly.
             double const written[] = {0.5, 1234.5678, 123456.0, 1234567.891, 0.0000123, -1.0, 2.0};
             double const rounded[] = {0.5, 1234.57, 123456.0, 1234570.0, 0.0000123, -1.0, 2.0};
             for (int i = 0; i < 7; ++i) {
                 double d = 99.0;
                 r.readDouble(d);
                 EXPECT_EQ(d, text ? rounded[i] : written[i]) << i;
             }
             // 0.1f comes back equal in both encodings: the text 0.1 read as a float is the same
             // float.
             float f = 0.0f;
             r.readFloat(f);
             EXPECT_EQ(f, 0.1f);
         }},
        {"boolean and char",
         [](OrvantisWriter& w) {
             // Text writes booleans as 1 and 0 and the char as itself; binary gives one byte for
             // each.
             w.writeBoolean("k", true);
             w.writeBoolean("k", false);
             w.writeChar("k", 't');
         },
         "b1\nb0\nct\n", std::string("\1\0t", 3),
         [](OrvantisReader& r, bool) {
             bool a = false, b = true;
             char c = 0;
             r.readBoolean(a);
             r.readBoolean(b);
             r.readChar(c);
             EXPECT_TRUE(a);
             EXPECT_FALSE(b);
             EXPECT_EQ(c, 't');
         }},
        {"colours with and without alpha",
         [](OrvantisWriter& w) {
             // In text, each colour writes a count of 3, three floats, and its alpha on its own f
             // line: -1 for the colour without alpha and 0.3 for the RGBA one. Binary writes a
             // zero word and three floats, with no alpha.
             w.writeOrvantisColor("k", OrvantisRGBColor(0.2f, 0.4f, 0.6f));
             w.writeOrvantisColor("k", RGBAColor(1.0f, 0.5f, 0.0f, 0.3f));
         },
         "w3\n0.2\n0.4\n0.6\nf-1\nw3\n1\n0.5\n0\nf0.3\n",
         le32(0) + binFloat(0.2f) + binFloat(0.4f) + binFloat(0.6f) + le32(0) + binFloat(1.0f) + binFloat(0.5f) +
             binFloat(0.0f),
         [](OrvantisReader& r, bool) {
             OrvantisRGBColor plain;
             // translucent starts with alpha 0.8, which shows that the read leaves the
             // destination's alpha alone.
             RGBAColor translucent(0, 0, 0, 0.8f);
             r.readOrvantisColor(plain);
             r.readOrvantisColor(translucent);
             EXPECT_EQ(plain.red, 0.2f);
             EXPECT_EQ(plain.green, 0.4f);
             EXPECT_EQ(plain.blue, 0.6f);
             EXPECT_EQ(plain.alphaValue(), -1.0f);
             EXPECT_EQ(translucent.red, 1.0f);
             EXPECT_EQ(translucent.green, 0.5f);
             // The destination keeps its own alpha: the stored one is dropped.
             EXPECT_EQ(translucent.alphaValue(), 0.8f);
         }},
        {"optional values",
         [](OrvantisWriter& w) {
             // An absent optional writes only its flag. A present one writes the flag and then its
             // contents, here a vector as two doubles. End calls write nothing in either encoding.
             w.beginWriteOptional("k", false);
             w.endWriteOptional();
             w.beginWriteOptional("k", true);
             w.writeUnitVector("k", UnitVector(1.0, -2.0));
             w.endWriteOptional();
         },
         "o0\no1\nd1\nd-2\n", le32(0) + le32(1) + binDouble(1.0) + binDouble(-2.0),
         [](OrvantisReader& r, bool) {
             // Reads pair begin and end as the writes did, even when the value is absent.
             EXPECT_FALSE(r.beginReadOptional());
             r.endReadOptional();
             ASSERT_TRUE(r.beginReadOptional());
             UnitVector v;
             r.readUnitVector(v);
             r.endReadOptional();
             EXPECT_EQ(v.x, 1.0);
             EXPECT_EQ(v.y, -2.0);
         }},
        {"lists, rectangle and enumerations",
         [](OrvantisWriter& w) {
             // A list writes only its count and then its items, with no end marker: l0 alone for
             // the empty list.
             w.beginWriteList("k", 0);
             w.endWriteList();
             w.beginWriteList("k", 2);
             // The width 8058268 is written in text as 8.05827e+06 and so reads back as 8058270;
             // binary keeps 8058268.
             w.writeUnitRectangle("k", UnitRectangle(-2240000.0, 2000000.0, 8058268.0, 0.5));
             // Enumerations go out as plain ints: i lines in text, 32-bit words in binary.
             w.writeSymbolType("k", SYMBOL_CROSS);
             w.endWriteList();
             w.writeFontSizeMode("k", FONT_SIZE_BIG);
             w.writeFtFontType("k", FT_ARIAL_BOLD);
             w.writeLabelsLayer("k", LABELS_SEAS);
         },
         "l0\nl2\nd-2.24e+06\nd2e+06\nd8.05827e+06\nd0.5\ni3\ni2\ni5\ni14\n",
         le32(0) + le32(2) + binDouble(-2240000.0) + binDouble(2000000.0) + binDouble(8058268.0) + binDouble(0.5) +
             le32(3) + le32(2) + le32(5) + le32(14),
         [](OrvantisReader& r, bool text) {
             // Every variable starts at a value other than the written one, so each read must
             // overwrite it.
             EXPECT_EQ(r.beginReadList(), 0);
             r.endReadList();
             EXPECT_EQ(r.beginReadList(), 2);
             UnitRectangle rect;
             r.readUnitRectangle(rect);
             SymbolType symbol = SYMBOL_CIRCLE;
             r.readSymbolType(symbol);
             r.endReadList();
             FontSizeMode mode = FONT_SIZE_SMALL;
             FtFontType font = FT_TIMES;
             LabelsLayer layer = LABELS_PROVINCES;
             r.readFontSizeMode(mode);
             r.readFtFontType(font);
             r.readLabelsLayer(layer);
             EXPECT_EQ(rect.x, -2240000.0);
             EXPECT_EQ(rect.width, text ? 8058270.0 : 8058268.0);
             EXPECT_EQ(rect.height, 0.5);
             EXPECT_EQ(symbol, SYMBOL_CROSS);
             EXPECT_EQ(mode, FONT_SIZE_BIG);
             EXPECT_EQ(font, FT_ARIAL_BOLD);
             EXPECT_EQ(layer, LABELS_SEAS);
         }},
        {"arrays",
         [](OrvantisWriter& w) {
             // Sixteen booleans with only the first and last true, so both ends of the array are
             // checked.
             int const ints[] = {1, -2};
             double const doubles[] = {0.5, 2.5};
             float const floats[] = {0.25f};
             bool bools[16] = {};
             bools[0] = bools[15] = true;
             // Text writes each array as a letter with its count, then one value per line. Binary
             // writes only the values, with no count and one byte per boolean.
             w.writeIntArray("k", ints, 2);
             w.writeDoubleArray("k", doubles, 2);
             w.writeFloatArray("k", floats, 1);
             w.writeBooleanArray("k", bools, 16);
         },
         "z2\n1\n-2\ny2\n0.5\n2.5\nw1\n0.25\nu16\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n1\n",
         le32(1) + le32(static_cast<std::uint32_t>(-2)) + binDouble(0.5) + binDouble(2.5) + binFloat(0.25f) +
             std::string("\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1", 16),
         [](OrvantisReader& r, bool) {
             // The caller gives the element counts; binary has none in the file to use.
             int ints[2] = {};
             double doubles[2] = {};
             float floats[1] = {};
             bool bools[16] = {};
             r.readIntArray(ints, 2);
             r.readDoubleArray(doubles, 2);
             r.readFloatArray(floats, 1);
             r.readBooleanArray(bools, 16);
             EXPECT_EQ(ints[1], -2);
             EXPECT_EQ(doubles[1], 2.5);
             EXPECT_EQ(floats[0], 0.25f);
             EXPECT_TRUE(bools[0]);
             EXPECT_FALSE(bools[1]);
             EXPECT_TRUE(bools[15]);
         }},
    };
    return cases;
}

// The C numeric locale for one test, restored afterwards. The C++ global
// locale is never touched.
class NumericLocale {
public:
    // The current name is copied into a string before the change, because the pointer setlocale
    // returns may be overwritten by the next call.
    explicit NumericLocale(char const* name) : previous(std::setlocale(LC_NUMERIC, nullptr)) {
        applied = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // The destructor runs even when an ASSERT ends the test early, so later tests get the previous
    // locale back.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous.c_str()); }
    // False when the requested locale is not available.
    bool applied;

private:
    std::string previous;
};

// Parameterised by the LC_NUMERIC locale name to run under.
class ViewFileEncodingTest : public ::testing::TestWithParam<char const*> {};

TEST_P(ViewFileEncodingTest, EveryPrimitiveHasItsBytesAndReadsBack) {
    // Only the C numeric locale changes. The writers and readers must give the same bytes with a
    // decimal comma in force.
    NumericLocale locale(GetParam());
    ASSERT_TRUE(locale.applied) << "locale " << GetParam() << " is not installed (tools/setup.sh makes it)";
    // Under a locale other than C, snprintf must really print 0.5 as 0,5; otherwise the run would
    // not exercise the comma case.
    if (std::string(GetParam()) != "C") {
        char probe[16];
        std::snprintf(probe, sizeof probe, "%g", 0.5);
        ASSERT_STREQ(probe, "0,5") << "the locale under test must use a decimal comma";
    }
    // For each row: write it in both encodings, compare the bytes, then read each encoding back
    // and require no failure and no input left over.
    for (EncodingCase const& c : encodingCases()) {
        SCOPED_TRACE(c.name);
        std::ostringstream text;
        TextOrvantisWriter textWriter(text);
        c.write(textWriter);
        EXPECT_EQ(text.str(), c.text);

        std::ostringstream binary;
        BinaryOrvantisWriter binaryWriter(binary);
        c.write(binaryWriter);
        EXPECT_EQ(binary.str(), c.binary);

        // Reads start from the expected bytes, not from the writers' output, so the read checks
        // stand even when a write comparison failed.
        std::istringstream textInput(c.text);
        TextOrvantisReader textReader(textInput);
        // true tells the check to expect the rounded numbers of the text encoding.
        c.check(textReader, true);
        EXPECT_FALSE(textReader.hasFailed());
        // canRead false means the check used up every byte.
        EXPECT_FALSE(textReader.canRead()) << "text left over";

        std::istringstream binaryInput(c.binary);
        BinaryOrvantisReader binaryReader(binaryInput);
        c.check(binaryReader, false);
        EXPECT_FALSE(binaryReader.hasFailed());
        EXPECT_FALSE(binaryReader.canRead()) << "bytes left over";
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ViewFileEncodingTest, ::testing::Values("C", "de_DE.UTF-8"));

// Damaged values. A structural fault fails the stream for good; a value read
// whole but outside its type is refused and the next value still reads.
enum class Outcome { Failed, RefusedThenInt5 };

// text chooses the reader. outcome says whether the fault fails the stream or only refuses this
// value, with the int 5 after it still readable.
struct DamagedValue {
    char const* name;
    bool text;
    std::string input;
    std::function<void(OrvantisReader&)> read;
    Outcome outcome;
};

TEST(ViewFileReaderTest, DamagedValuesFailOrAreRefused) {
    // Each lambda also checks the value that a bad read leaves behind: an empty string, 0.0, 0, an
    // empty list, false, SYMBOL_BORDERED_CIRCLE or FT_TIMES.
    auto string = [](OrvantisReader& r) {
        std::string s;
        r.readString(s);
        EXPECT_EQ(s, "");
    };
    auto number = [](OrvantisReader& r) {
        double d = 1.0;
        r.readDouble(d);
        EXPECT_EQ(d, 0.0);
    };
    auto integer = [](OrvantisReader& r) {
        int i = 1;
        r.readInt(i);
        EXPECT_EQ(i, 0);
    };
    auto list = [](OrvantisReader& r) { EXPECT_EQ(r.beginReadList(), 0); };
    auto boolean = [](OrvantisReader& r) {
        bool b = true;
        r.readBoolean(b);
        EXPECT_FALSE(b);
    };
    auto symbol = [](OrvantisReader& r) {
        SymbolType t = SYMBOL_CROSS;
        r.readSymbolType(t);
        EXPECT_EQ(t, SYMBOL_BORDERED_CIRCLE);
    };
    auto font = [](OrvantisReader& r) {
        FtFontType f = FT_ARIAL;
        r.readFtFontType(f);
        EXPECT_EQ(f, FT_TIMES);
    };
    // No value check here: only the reader's state after the NaN second coordinate matters.
    auto vector = [](OrvantisReader& r) {
        UnitVector v(1, 1);
        r.readUnitVector(v);
    };
    std::string const nan = binDouble(std::numeric_limits<double>::quiet_NaN());
    // Lengths and counts that are negative, too large or cut short fail the stream, as do ints
    // that do not parse whole or fit. NaN, infinities, booleans other than 0 or 1, and enum values
    // outside their range are refused.
    std::vector<DamagedValue> const cases = {
        {"negative string length", true, "s-1\nab\n", string, Outcome::Failed},
        {"huge string length", true, "s2000000000\nab\n", string, Outcome::Failed},
        {"string cut short", true, "s10\nab\n", string, Outcome::Failed},
        {"string without its newline", true, "s2\nab", string, Outcome::Failed},
        {"value line without newline", true, "i3", integer, Outcome::Failed},
        {"not a number", true, "ix\n", integer, Outcome::Failed},
        {"number with junk", true, "i12x\n", integer, Outcome::Failed},
        {"int out of range", true, "i99999999999\n", integer, Outcome::Failed},
        {"missing value", true, "d\n", number, Outcome::Failed},
        {"negative list count", true, "l-1\n", list, Outcome::Failed},
        {"huge list count", true, "l2147483647\n", list, Outcome::Failed},
        {"NaN", true, "dnan\ni5\n", number, Outcome::RefusedThenInt5},
        {"infinity", true, "d-inf\ni5\n", number, Outcome::RefusedThenInt5},
        {"boolean 2", true, "b2\ni5\n", boolean, Outcome::RefusedThenInt5},
        {"symbol out of range", true, "i7\ni5\n", symbol, Outcome::RefusedThenInt5},
        {"negative font", true, "i-1\ni5\n", font, Outcome::RefusedThenInt5},
        {"binary negative string length", false, le32(0xFFFFFFFF) + "ab", string, Outcome::Failed},
        {"binary huge string length", false, le32(0x7FFFFFFF) + "ab", string, Outcome::Failed},
        {"binary string without terminator", false, le32(2) + "abX" + le32(5), string, Outcome::Failed},
        {"binary cut int", false, std::string("\1\0", 2), integer, Outcome::Failed},
        {"binary negative list count", false, le32(0xFFFFFFFE), list, Outcome::Failed},
        {"binary NaN", false, nan + le32(5), number, Outcome::RefusedThenInt5},
        {"binary NaN in a vector", false, binDouble(1.0) + nan + le32(5), vector, Outcome::RefusedThenInt5},
        {"binary boolean 2", false, std::string("\2", 1) + le32(5), boolean, Outcome::RefusedThenInt5},
        {"binary font 6", false, le32(6) + le32(5), font, Outcome::RefusedThenInt5},
    };
    for (DamagedValue const& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream input(c.input);
        std::unique_ptr<OrvantisReader> reader;
        if (c.text) {
            reader = std::make_unique<TextOrvantisReader>(input);
        } else {
            reader = std::make_unique<BinaryOrvantisReader>(input);
        }
        c.read(*reader);
        // Both outcomes first set the failed state.
        EXPECT_TRUE(reader->hasFailed());
        int next = 0;
        // A failed stream ignores clearRefusal, has nothing left to read, and gives 0 for any
        // later int.
        if (c.outcome == Outcome::Failed) {
            EXPECT_FALSE(reader->canRead());
            reader->clearRefusal();
            EXPECT_TRUE(reader->hasFailed()) << "a failed stream stays failed";
            reader->readInt(next);
            EXPECT_EQ(next, 0);
        } else {
            // After a refusal, clearRefusal restores the reader, and the next value, 5, reads
            // normally.
            reader->clearRefusal();
            EXPECT_FALSE(reader->hasFailed());
            reader->readInt(next);
            EXPECT_EQ(next, 5);
            EXPECT_FALSE(reader->hasFailed());
        }
    }
}

// The u3 count in the file is not checked: the caller's two values are read and the count is
// ignored. o2 after them reads as absent without failing, and the input then ends cleanly.
TEST(ViewFileReaderTest, TextArrayCountInFileIsNotUsedAndOptionalTwoIsAbsent) {
    std::istringstream input("u3\n1\n0\no2\n");
    TextOrvantisReader reader(input);
    bool values[2] = {false, true};
    reader.readBooleanArray(values, 2);
    EXPECT_TRUE(values[0]);
    EXPECT_FALSE(values[1]);
    EXPECT_FALSE(reader.beginReadOptional());
    EXPECT_FALSE(reader.hasFailed());
    EXPECT_FALSE(reader.canRead());
}

}  // namespace

namespace {

// From the cases: text input starting with a readable i line gives version 2. A 32-bit
// little-endian value of 0, 1300 or 2000 gives 1, while 1250 or 2100 do not. Empty input, a bare
// or unparsable i line, and other bytes give -1.
TEST(CustomViewFileVersionTest, FirstBytesTellTheEncoding) {
    struct Case {
        std::string head;
        int version;
    };
    std::vector<Case> const cases = {
        {"i1300\ns4\nTrip\n", 2}, {"i0\n", 2},       {le32(1300) + "abc", 1}, {le32(0), 1},
        {le32(2000), 1},          {le32(1250), -1},   {le32(2100), -1},        {"", -1},
        {"ix\n", -1},             {"\x89PNG\r\n", -1}, {"i", -1},
    };
    for (Case const& c : cases) {
        std::istringstream in(c.head);
        EXPECT_EQ(c.version, OrvantisIO::customViewFileVersion(in)) << c.head;
        // The probe must leave the stream at position 0 for the real reader.
        EXPECT_EQ(0, in.tellg()) << "the stream stays at its start";
    }
}

}  // namespace
