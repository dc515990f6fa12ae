/*
 * Checks the in-memory political model without a database. It covers which objects a territory
 * reports to a visitor at each level, descriptions and object ids, long names with the short form
 * cut out, name inheritance of provinces from holder and owner, and province registration with
 * dioceses and supranational territories. It also checks the year slices of entities and cities.
 * Territories are created with new and given their entity or parent in the constructor, which
 * links them in, and the tests keep only raw pointers. NamedModel builds ShortName and LongName
 * pairs on a growing text table that it registers globally.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/LongName.h"
#include "data/PeopleTerritory.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/SupranationalTerritory.h"
#include "data/YearCity.h"

namespace {

// Records every visit as a letter and the object id.
struct Journal : PoliticalDataVisitor {
    void visitProvinceTerritory(ProvinceTerritory const& t) override { add("P", t.getId()); }
    void visitDioceseTerritory(DioceseTerritory const& t) override { add("D", t.getId()); }
    void visitEntityTerritory(DefinedEntityTerritory const& t) override { add("E", t.getId()); }
    void visitPeopleTerritory(PeopleTerritory const& t) override { add("A", t.getId()); }
    void visitSupranationalTerritory(SupranationalTerritory const& t) override { add("U", t.getId()); }
    void visitYearCity(YearCity const&) override { add("Y", ""); }
    void visitEntity(PoliticalEntity const&) override { add("N", ""); }
    void visitCity(City const&) override { add("C", ""); }
    // Each entry is the kind letter followed by the object id, so "Ee0000000007" is the entity
    // territory of entity 7.
    void add(std::string const& kind, std::string const& id) { entries.push_back(kind + id); }
    std::vector<std::string> entries;
};

// A table of name texts and the names built on it, alive for one test.
class NamedModel : public ::testing::Test {
protected:
    void SetUp() override {
        // Entry 0 is a default record, so the first name made lands at index 1.
        initTexts();
        texts.resize(1);
        Name::setNames(nullptr, 0);
    }
    void TearDown() override { Name::setNames(nullptr, 0); }

    // A long name whose short form is shortText; the table grows as names are made.
    LongName* name(std::string const& shortText, std::string const& longText, Language language = 2) {
        // Each call adds two records and then registers the table again. push_back may reallocate
        // the vector and move the records, leaving an older registered pointer dangling. The first
        // call grows the table to 3 entries, with the short form at 1 and the long form at 2.
        texts.push_back(NameText());
        texts.back().setText(shortText, language, shortText, shortText);
        texts.push_back(NameText());
        texts.back().setText(longText, language, longText, longText);
        Name::setNames(texts.data(), static_cast<int>(texts.size()));
        int shortIndex = static_cast<int>(texts.size()) - 2;
        // The fixture vectors own the names, which stay alive until the test ends.
        shorts.emplace_back(new ShortName(shortIndex, language));
        longs.emplace_back(new LongName(shortIndex + 1, language, shorts.back().get()));
        return longs.back().get();
    }

    std::vector<NameText> texts;
    std::vector<std::unique_ptr<ShortName>> shorts;
    std::vector<std::unique_ptr<LongName>> longs;
};

TEST_F(NamedModel, AcceptVisitsByLevel) {
    // Entity 7 gets a defined territory with two dioceses, entity 8 a people territory and entity
    // 9 a supranational one.
    PoliticalEntity state(7), people(8), union_(9);
    auto* territory = new DefinedEntityTerritory(1300, state, -2);
    new DioceseTerritory(1300, state, 0, *territory, false);
    new DioceseTerritory(1300, state, 1, *territory, false);
    auto* tribe = new PeopleTerritory(1300, people, 1);
    auto* supra = new SupranationalTerritory(1300, union_, -1);

    struct Case {
        int level;
        std::vector<std::string> expected;
    } cases[] = {
        {2, {}},
        {3, {"Dd0000000007_0000000000", "Dd0000000007_0000000001"}},
        {1, {"Ee0000000007"}},
        {-1, {"Ee0000000007", "Aa0000000008", "Uu0000000009"}},
        {5, {"Aa0000000008"}},
        {10, {"Uu0000000009"}},
    };
    // Per the cases, level 3 reaches the dioceses, level 1 the defined territory, level 5 the
    // people territory and level 10 the supranational one. Level 2 reaches nothing here, and -1
    // reaches the main territories.
    for (Case const& c : cases) {
        Journal journal;
        territory->accept(journal, c.level);
        tribe->accept(journal, c.level);
        supra->accept(journal, c.level);
        std::vector<std::string> expected = c.expected;
        if (c.level == -1) expected.pop_back();  // supranational only at level 10
        EXPECT_EQ(expected, journal.entries) << "level " << c.level;
    }
    Journal parts;
    // The holder part adds nothing at level 1, while a diocese called directly reports itself at
    // level 10.
    territory->getHoldedTerritory()->accept(parts, 1);
    territory->getDioceses()[0]->accept(parts, 10);
    EXPECT_EQ(std::vector<std::string>{"Dd0000000007_0000000000"}, parts.entries);
}

TEST_F(NamedModel, DescriptionsAndIds) {
    PoliticalEntity state(42), holder(43);
    auto* territory = new DefinedEntityTerritory(0, state, -2);
    // With no diocese or province, the territory and its holder part describe themselves as a
    // dependent state. Once a diocese and a province are attached, the territory is a sovereign
    // state.
    EXPECT_EQ("dependent state in 1", territory->getDescription());
    EXPECT_EQ("dependent state in 1", territory->getHoldedTerritory()->getDescription());
    auto* diocese = new DioceseTerritory(0, state, 3, *territory, false);
    auto* province = new ProvinceTerritory(0, state, 17, *territory, diocese, nullptr, nullptr, nullptr);
    EXPECT_EQ("sovereign state in 1", territory->getDescription());
    EXPECT_EQ("1st level division in 1", diocese->getDescription());
    EXPECT_EQ("2nd level division in 1", province->getDescription());
    EXPECT_EQ("sovereign state", state.getDescription());
    // Ids pad entity and division numbers to ten digits. h, n and o mark the holder part, the
    // non-held sovereign part and the held sovereign part.
    EXPECT_EQ("p0000000042_0000000017", province->getId());
    EXPECT_EQ("h0000000042", territory->getHoldedTerritory()->getId());
    EXPECT_EQ("n0000000042", territory->getNonHoldedSovereignEntityTerritory()->getId());
    EXPECT_EQ("o0000000042", territory->getHoldedSovereignEntityTerritory()->getId());
}

TEST_F(NamedModel, TransformedLongName) {
    struct Case {
        const char* shortText;
        const char* longText;
        const char* expected;
    } cases[] = {
        {"France", "Kingdom of France", "Kingdom of "},
        {"Milan", "Duchy of Milan and Mantua", "Duchy of , and Mantua"},
        {"France", "France Kingdom", " Kingdom"},
        {"Florence", "Republic of Venice", "Republic of Venice"},
        {"France", "France", ""},
        {"France", "Francevilles of France", "Francevilles of France"},
    };
    // A short form at the end is cut, leaving "Kingdom of ", and one in the middle gives way to a
    // comma. At the start, only the rest stays. A long name without the short form, or with it
    // first inside a longer word, is unchanged, and one equal to the short form becomes empty.
    for (Case const& c : cases) {
        PoliticalEntity entity(1);
        auto* territory = new DefinedEntityTerritory(1300, entity, -2);
        territory->addName(2, name(c.shortText, c.longText));
        EXPECT_EQ(c.expected, territory->getDefaultTransformedLongName()) << c.longText;
        // The holder part reports the same transformed name as its territory.
        EXPECT_EQ(c.expected, territory->getHoldedTerritory()->getDefaultTransformedLongName());
    }
    // A name added in another language still recomputes from the default one.
    PoliticalEntity entity(2);
    auto* territory = new DefinedEntityTerritory(300, entity, -2);
    territory->addName(3, name("Roma", "Imperium Roma", 3));
    territory->addName(0, name("Rome", "Empire of Rome", 0));
    // "Imperium " comes from the language-3 name added first, not from the language-0 name added
    // after it.
    EXPECT_EQ("Imperium ", territory->getDefaultTransformedLongName());
}

TEST_F(NamedModel, ProvinceNamesFallBackToHolderThenOwner) {
    PoliticalEntity owner(1), holder(2);
    auto* ownerTerritory = new DefinedEntityTerritory(1300, owner, -2);
    auto* holderTerritory = new DefinedEntityTerritory(1300, holder, -2);
    ownerTerritory->addName(2, name("Ostmark", "Reich Ostmark"));
    holderTerritory->addName(2, name("Westmark", "Reich Westmark"));

    auto* plain = new ProvinceTerritory(1300, owner, 0, *ownerTerritory, nullptr, nullptr, nullptr, nullptr);
    // Without a holder the province takes the owner's name, and hasName stays false because it has
    // no name of its own.
    EXPECT_EQ(ownerTerritory->getName(2), plain->getName(2));
    EXPECT_TRUE(plain->inheritsShortName(2));
    EXPECT_TRUE(plain->inheritsOwnerShortName(2));
    EXPECT_FALSE(plain->hasName(2));

    auto* held = new ProvinceTerritory(1300, owner, 1, *ownerTerritory, nullptr, holderTerritory, nullptr, nullptr);
    // With a holder, the province takes the holder's name and no longer inherits the owner's short
    // name.
    EXPECT_EQ(holderTerritory->getName(2), held->getName(2));
    EXPECT_TRUE(held->inheritsShortName(2));
    EXPECT_FALSE(held->inheritsOwnerShortName(2));

    auto* own = new ProvinceTerritory(1300, owner, 2, *ownerTerritory, nullptr, holderTerritory, nullptr, nullptr);
    own->addName(2, name("Westmark", "Mark Westmark"));
    EXPECT_TRUE(own->inheritsShortName(2));  // repeats the holder's short name
    EXPECT_FALSE(own->inheritsOwnerShortName(2));
    // No name exists in language 1 anywhere along the chain, so the lookup gives null.
    EXPECT_EQ(nullptr, own->getName(1));

    // The holder territory reports the owner entity as its single sovereign; the owner territory
    // reports none.
    EXPECT_EQ(&owner, holderTerritory->getUniqueSovereign());
    EXPECT_EQ(nullptr, ownerTerritory->getUniqueSovereign());
    // The held province is registered in the holder's held part under its number 1, and that part
    // is of dependent type.
    EXPECT_EQ(held, holderTerritory->getHoldedTerritory()->getProvince(1));
    EXPECT_EQ(ENTITY_TYPE_DEPENDENT, holderTerritory->getHoldedTerritory()->getEntityType());
}

TEST_F(NamedModel, HierarchyRegistrationAndLookups) {
    PoliticalEntity owner(1), holder(2), union_(3);
    auto* ownerTerritory = new DefinedEntityTerritory(1300, owner, -2);
    auto* holderTerritory = new DefinedEntityTerritory(1300, holder, -2);
    auto* supra = new SupranationalTerritory(1300, union_, -1);
    auto* diocese = new DioceseTerritory(1300, owner, 0, *ownerTerritory, false);
    auto* holderDiocese = new DioceseTerritory(1300, holder, 0, *holderTerritory, true);
    auto* first = new ProvinceTerritory(1300, owner, 5, *ownerTerritory, diocese, holderTerritory, holderDiocese, supra);
    // twin reuses number 5 with no diocese, holder or supranational link, and the province
    // registered first under 5 stays.
    auto* twin = new ProvinceTerritory(1300, owner, 5, *ownerTerritory, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(first, ownerTerritory->getProvince(5));
    EXPECT_NE(twin, ownerTerritory->getProvince(5));
    EXPECT_EQ(nullptr, ownerTerritory->getProvince(6));
    // first appears once in the owner diocese, once in the held list of the holder diocese and
    // once in the supranational territory.
    EXPECT_EQ(1u, diocese->getProvinces().size());
    EXPECT_EQ(1u, holderDiocese->getHoldedProvinces().size());
    EXPECT_EQ(1u, supra->getProvinces().size());
    EXPECT_EQ(&holder, first->getHolder());
    EXPECT_TRUE(holderDiocese->isHolded());
}

TEST(PoliticalEntityTest, MainTerritoryBySliceAndReplacement) {
    PoliticalEntity entity(5);
    auto* first = new PeopleTerritory(1300, entity, 1);
    // The 1300 territory answers for 1350 too. A second territory made for the same year replaces
    // the first, and years outside the range give null.
    EXPECT_EQ(first, entity.getMainTerritory(1350));
    auto* second = new DefinedEntityTerritory(1300, entity, -2);  // deletes the first
    EXPECT_EQ(second, entity.getMainTerritory(1300));
    EXPECT_EQ(nullptr, entity.getMainTerritory(1400));
    EXPECT_EQ(nullptr, entity.getMainTerritory(-100));
    EXPECT_EQ(nullptr, entity.getMainTerritory(2100));
}

TEST(CityTest, IdsYearCitiesAndDescriptions) {
    initTexts();
    City located(123, nullptr);
    // With no location the area is -1, and the id pads the number with spaces.
    EXPECT_EQ("c       123", located.getId());
    EXPECT_EQ(-1, located.getArea());
    auto* ancient = new YearCity(0, 3, &located);
    ancient->addToOwnerCity();
    auto* classic = new YearCity(500, 2, &located);
    classic->addToOwnerCity();
    // For year 5 the flag true gives the year-500 record and false gives the year-0 record.
    EXPECT_EQ(classic, located.getYearData(5, true));
    EXPECT_EQ(ancient, located.getYearData(5, false));
    EXPECT_EQ("city in 1", ancient->getDescription());
    EXPECT_EQ("city", located.getDescription());
    auto* replacing = new YearCity(500, 4, &located);
    replacing->addToOwnerCity();
    // A record added for a year that already has one takes its place.
    EXPECT_EQ(replacing, located.getYearData(500, false));
    EXPECT_EQ(nullptr, replacing->getDefaultName());
}

}  // namespace
