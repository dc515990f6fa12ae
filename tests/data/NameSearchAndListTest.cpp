/*
 * Tests name search, the names list and the names tree on one century. NamedCentury builds the
 * year 1300 by hand with a state, a dependent state, two provinces of the state (only one named),
 * and a city year. Each name is a ShortName or LongName whose texts are NameText records held in a
 * vector and installed with Name::setNames. NameSearchVisitor is run in two passes, default names
 * then variants. NamesList gathers name entries with their bearers, which feed NameTreeItem
 * ordering and, under a running wx application, a wxTreeCtrl built by buildTree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include "core/Texts.h"
#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/LongName.h"
#include "data/NameNormalizer.h"
#include "data/NameSearchVisitor.h"
#include "data/NameTreeItem.h"
#include "data/NamesList.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/YearCity.h"

namespace {

// A century (1300) with a state, a dependent state, provinces and a city, named
// through a real normaliser so that keys are those of the search.
class NamedCentury : public ::testing::Test {
protected:
    void SetUp() override {
        initTexts();
        // A real normaliser, so that the keys are those of the search; TearDown deletes it.
        NameNormalizer::theList = new NameNormalizer();
        // Variants keep pointers into texts, so the vector must not reallocate. The fixture adds
        // 13 texts, well under 64.
        texts.reserve(64);
        // Index 0 is an empty record, so the first real text gets index 1.
        texts.push_back(NameText());
        state = new DefinedEntityTerritory(1300, stateEntity, -2);
        dependent = new DefinedEntityTerritory(1300, dependentEntity, -2);
        inherited = new ProvinceTerritory(1300, stateEntity, 0, *state, nullptr, nullptr, nullptr, nullptr);
        // Only this province gets a name; the other one is left to show that an unnamed province
        // is neither found nor listed.
        own = new ProvinceTerritory(1300, stateEntity, 1, *state, nullptr, nullptr, nullptr, nullptr);
        state->addName(2, longName("Österreich", "Erzherzogtum Österreich", {"Austria", "Österreich"}));
        dependent->addName(2, longName("Ostfalen", "Ostfalen", {}));
        own->addName(2, longName("Steiermark", "Mark Steiermark", {"Stiria"}));
        yearCity = new YearCity(1300, 3, &city);
        yearCity->addToOwnerCity();
        yearCity->addName(2, shortName("Graz", {"Gradec"}));
    }
    void TearDown() override {
        for (Name* name : names) delete name;
        Name::setNames(nullptr, 0);
        delete NameNormalizer::theList;
        NameNormalizer::theList = nullptr;
    }
    // Adds a record and returns its index, for example 1 on the first call. The table is installed
    // again after every push so that Name sees the current records.
    int text(std::string const& value) {
        texts.push_back(NameText(value, 2));
        Name::setNames(texts.data(), static_cast<int>(texts.size()));
        return static_cast<int>(texts.size()) - 1;
    }
    ShortName* shortName(std::string const& value, std::vector<std::string> const& variants) {
        ShortName* name = new ShortName(text(value), 2);
        // Each variant is a pointer to its record in texts.
        for (auto const& v : variants) name->addVariant(&texts[text(v)]);
        names.push_back(name);
        return name;
    }
    LongName* longName(std::string const& shortText, std::string const& longText,
                       std::vector<std::string> const& variants) {
        // The short form of a long name carries no variants of its own.
        ShortName* shortForm = shortName(shortText, {});
        LongName* name = new LongName(text(longText), 2, shortForm);
        for (auto const& v : variants) name->addVariant(&texts[text(v)]);
        names.push_back(name);
        return name;
    }
    void visitAll(PoliticalDataVisitor& visitor) {
        // Visits the same levels for both territories, so every kind of territory reached through
        // them is seen; the city follows at level -1.
        for (int level : {2, 3, 1, 5}) {
            state->accept(visitor, level);
            dependent->accept(visitor, level);
        }
        yearCity->accept(visitor, -1);
    }
    // Two passes, default names first, as the search pane runs them.
    void search(NameSearchVisitor& visitor) {
        visitor.searchDefaultNames = true;
        visitor.searchVariants = false;
        visitAll(visitor);
        visitor.searchDefaultNames = false;
        visitor.searchVariants = true;
        visitAll(visitor);
    }

    std::vector<NameText> texts;
    std::vector<Name*> names;
    PoliticalEntity stateEntity{1}, dependentEntity{2};
    DefinedEntityTerritory* state;
    DefinedEntityTerritory* dependent;
    ProvinceTerritory* inherited;
    ProvinceTerritory* own;
    City city{7, nullptr};
    YearCity* yearCity;
};

TEST_F(NamedCentury, SearchFindsDefaultNamesBeforeVariants) {
    NameSearchVisitor visitor;
    std::string typed = "OST";
    // true means the search parameters changed.
    EXPECT_TRUE(visitor.setSearch(1300, typed, false));
    search(visitor);
    // the state by its short form (accents ignored); never the inheriting province
    // nor, outside dependencies mode, the dependent state; then the variant match
    ASSERT_EQ(2u, visitor.resultObjects.size());
    EXPECT_EQ(state, visitor.resultObjects[0]);
    EXPECT_EQ(NAME_TYPE_LONG, visitor.resultNameTypes[0]);
    EXPECT_EQ("Österreich", visitor.resultTexts[0]->text);
    EXPECT_EQ(state, visitor.resultObjects[1]);
    EXPECT_EQ(NAME_TYPE_VARIANT, visitor.resultNameTypes[1]);

    // The same year, text and mode count as no change, and the results are kept.
    EXPECT_FALSE(visitor.setSearch(1300, typed, false));
    EXPECT_EQ(2u, visitor.resultObjects.size());  // kept
    // Switching the mode is a change: the results are cleared, and a new search is needed.
    EXPECT_TRUE(visitor.setSearch(1300, typed, true));
    EXPECT_TRUE(visitor.resultObjects.empty());
    search(visitor);
    EXPECT_EQ(3u, visitor.resultObjects.size());  // the dependent state too

    // The default name "Graz" is found in the first pass, and the variant "Gradec" in the second.
    std::string city = "gra";
    visitor.setSearch(1300, city, true);
    search(visitor);
    ASSERT_EQ(2u, visitor.resultObjects.size());
    EXPECT_EQ(yearCity, visitor.resultObjects[0]);
    EXPECT_EQ("Gradec", visitor.resultTexts[1]->text);
}

TEST_F(NamedCentury, EmptySearchAndReset) {
    NameSearchVisitor visitor;
    std::string empty;
    // An empty text still counts as a change, but it starts no search.
    EXPECT_TRUE(visitor.setSearch(1300, empty, false));
    EXPECT_FALSE(visitor.searching);
    search(visitor);
    EXPECT_TRUE(visitor.resultObjects.empty());
    std::string typed = "ste";
    visitor.setSearch(1300, typed, false);
    // The search stays valid for its own year; any other year resets it, as the next checks show.
    EXPECT_FALSE(visitor.resetSearchIfInvalid(1300, false));
    EXPECT_TRUE(visitor.resetSearchIfInvalid(1400, false));
    EXPECT_EQ(-1, visitor.searchYear);
    EXPECT_FALSE(visitor.searching);
}

TEST_F(NamedCentury, NamesListEntriesAndBearers) {
    NamesList list;
    visitAll(list);
    auto const& entries = list.getNameEntries();
    // the dependent state's long form equals its short form: listed once
    ASSERT_EQ(1u, entries.count("Ostfalen"));
    EXPECT_EQ(1u, entries.at("Ostfalen")->getBearers().size());
    // a variant equal to the short form is not listed; one that differs is
    EXPECT_EQ(1u, entries.at("Österreich")->getBearers().size());  // a province without a name of its own is not listed
    EXPECT_EQ(1u, entries.count("Austria"));
    EXPECT_EQ(NAME_TYPE_VARIANT, entries.at("Austria")->getBearers()[0].second);
    EXPECT_EQ(NAME_TYPE_LONG, entries.at("Erzherzogtum Österreich")->getBearers()[0].second);
    EXPECT_EQ(1u, entries.count("Graz"));
    EXPECT_EQ(0u, entries.count("Gradec"));  // cities list their default name only

    // Descriptions give the bearer kind, the year and, for territories, the name form; an unknown
    // form type gives "unknown".
    EXPECT_EQ("city in 1300", getDescription(entries.at("Graz")->getBearers()[0]));
    EXPECT_EQ("sovereign state in 1300, short form", getDescription(entries.at("Österreich")->getBearers()[0]));
    EXPECT_EQ("2nd level division in 1300, variant", getDescription({own, NAME_TYPE_VARIANT}));
    EXPECT_EQ("2nd level division in 1300, unknown", getDescription({own, 9}));
}

TEST_F(NamedCentury, TreeItemsOrderByKeyNamesBeforeBearers) {
    NamesList list;
    visitAll(list);
    auto const& entries = list.getNameEntries();
    // Items with a name entry and no bearer.
    NameTreeItem osterreich(entries.at("Österreich"), nullptr);
    NameTreeItem steiermark(entries.at("Steiermark"), nullptr);
    // Items with a bearer and no entry.
    NameTreeItem bearer(nullptr, own);
    NameTreeItem otherBearer(nullptr, yearCity);
    // Names order by key, so "Österreich" comes before "Steiermark".
    EXPECT_LT(osterreich.compare(steiermark), 0);
    EXPECT_GT(steiermark.compare(osterreich), 0);
    EXPECT_EQ(0, osterreich.compare(osterreich));
    // A name sorts before any bearer; bearers sort by their description text.
    EXPECT_LT(steiermark.compare(bearer), 0);
    EXPECT_GT(bearer.compare(steiermark), 0);
    EXPECT_LT(bearer.compare(otherBearer), 0);  // "2nd level..." before "city in..."
    EXPECT_TRUE(osterreich.startsWith(NameNormalizer::theList->normalize("oster")));
    // A bearer item never matches, not even the empty prefix.
    EXPECT_FALSE(bearer.startsWith(""));
}

// The tree orders its items the way the names panel does.
class NamesTree : public wxTreeCtrl {
public:
    using wxTreeCtrl::wxTreeCtrl;
    int OnCompareItems(wxTreeItemId const& a, wxTreeItemId const& b) override {
        // Sorting relies on every compared item carrying NameTreeItem data.
        return static_cast<NameTreeItem*>(GetItemData(a))->compare(*static_cast<NameTreeItem*>(GetItemData(b)));
    }
};

TEST_F(NamedCentury, BuildTreeListsProperNounPartsByKey) {
    // wx is started only once per process; the statics outlive wxEntryStart, which keeps argv.
    if (!wxTheApp) {
        static int argc = 1;
        static char name[] = "tests_data";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp());
        // Needs a display.
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display (run under xvfb-run)";
    }
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "names");
    // The frame is the parent of the tree, so destroying the frame also destroys the tree.
    NamesTree* tree = new NamesTree(frame, wxID_ANY);
    NamesList list;
    visitAll(list);
    list.buildTree(*tree);
    wxTreeItemId root = tree->GetRootItem();
    EXPECT_EQ("Names", tree->GetItemText(root));
    std::vector<std::string> labels;
    wxTreeItemIdValue cookie;
    // The cookie carries the iteration state between GetFirstChild and GetNextChild.
    for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk(); item = tree->GetNextChild(root, cookie)) {
        labels.push_back(std::string(tree->GetItemText(item).utf8_str()));
        // Every top-level name has its bearers as children.
        EXPECT_TRUE(tree->ItemHasChildren(item));
    }
    // One top-level item per name entry.
    ASSERT_EQ(list.getNameEntries().size(), labels.size());
    EXPECT_EQ("Austria", labels.front());
    EXPECT_EQ("Stiria", labels.back());
    // by key, not by display text: "Österreich" sorts before "Ostfalen"
    auto at = [&](const char* label) { return std::find(labels.begin(), labels.end(), label) - labels.begin(); };
    EXPECT_LT(at("Österreich"), at("Ostfalen"));
    // Destroy rather than delete: wx deletes the frame and its tree itself.
    frame->Destroy();
}

}  // namespace
