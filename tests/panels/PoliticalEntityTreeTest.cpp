/*
 * Checks the tree of a century's political entities: the order of siblings, the two listings of a
 * held province, how it follows the map selection at the level the zoom draws, right-click jumps,
 * activation, and its colour icons. findCases scans a century's state territories for the shapes
 * that the tests need. yearWith returns the first century of the small atlas that has them, so the
 * tests depend on shapes rather than on fixed ids. The fixture keeps the model, an
 * InfoPaneController, and its own colour table and dependency pairs. build sets the model's year
 * and mode before it makes the tree. setDependencies and setUpp change the model and send the
 * notification that the tree reacts to.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/PeopleTerritory.h"
#include "data/PoliticalData.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "panels/InfoPaneController.h"
#include "panels/PoliticalEntityTree.h"
#include "panels/TerritoryAppenderVisitor.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/OpenedAtlasFixture.h"

namespace {

// Collects the state territories of one century (level-1 visit).
class StateCollector : public PoliticalDataVisitor {
public:
    void visitProvinceTerritory(ProvinceTerritory const&) override {}
    void visitDioceseTerritory(DioceseTerritory const&) override {}
    // A level-1 visit yields state territories here; every other kind of visit is ignored.
    void visitEntityTerritory(DefinedEntityTerritory const& t) override { states.push_back(&t); }
    void visitPeopleTerritory(PeopleTerritory const&) override {}
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const&) override {}
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}
    std::vector<DefinedEntityTerritory const*> states;
};

// Own and held provinces both count, and a result of two or more is what "lists several provinces"
// means in Finds.
size_t provinceCount(DefinedEntityTerritory const& s) { return s.getProvinces().size() + s.getHoldedProvinces().size(); }

// The result is null when the province has no holder, or when the holder's main territory for that
// year is not a DefinedEntityTerritory.
DefinedEntityTerritory const* holderState(ProvinceTerritory const& p) {
    return p.getHolder() ? dynamic_cast<DefinedEntityTerritory const*>(p.getHolder()->getMainTerritory(p.getYear()))
                         : nullptr;
}

// Places in the small atlas that show the tree's cases, found by their shape.
struct Finds {
    int year = -1;
    ProvinceTerritory const* provinceInDiocese = nullptr;  // its state lists several provinces
    ProvinceTerritory const* provinceWithoutDiocese = nullptr;
    ProvinceTerritory const* heldTwice = nullptr;  // owner and holder both list their provinces
    DefinedEntityTerritory const* dependent = nullptr;
    DioceseTerritory const* diocese = nullptr;
};

// The !f.x guards keep the first match of each kind, so the same year always gives the same
// places.
Finds findCases(PoliticalData const& political, int year) {
    Finds f;
    f.year = year;
    StateCollector states;
    political.visitPoliticalTerritories(year, states, 1);
    for (DefinedEntityTerritory const* s : states.states) {
        // The dependent test comes before the count filter, because a state with no provinces of
        // its own and a single held one would otherwise be skipped.
        if (s->getProvinces().empty() && !s->getHoldedProvinces().empty() && !f.dependent) f.dependent = s;
        if (provinceCount(*s) < 2) continue;
        for (DioceseTerritory const* d : s->getDioceses())
            if (!f.diocese && !d->isHolded()) f.diocese = d;
        for (ProvinceTerritory const* p : s->getProvinces()) {
            DioceseTerritory const* d = p->getParentDiocese();
            if (d && !d->isHolded() && !f.provinceInDiocese) f.provinceInDiocese = p;
            if (!d && !f.provinceWithoutDiocese) f.provinceWithoutDiocese = p;
            DefinedEntityTerritory const* h = holderState(*p);
            // A province whose diocese is held is left out, so that both of its listings are plain
            // province items.
            if (h && provinceCount(*h) >= 2 && !f.heldTwice && (!d || !d->isHolded())) f.heldTwice = p;
        }
    }
    return f;
}

class PoliticalEntityTreeTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        model = std::make_unique<MapModel>(*atlas->political, *atlas->physical);
        // All possible dependency pairs go to the tree so that it has icons for every pair it may
        // draw.
        atlas->political->getAllPossibleDependencies(pairs);
        // colours is the fixture's own map, so a test may erase entries without changing the
        // atlas's table.
        colours = atlas->colours;
        frame = new wxFrame(nullptr, wxID_ANY, wxT("tree"), wxDefaultPosition, wxSize(400, 600));
        controller = std::make_unique<InfoPaneController>(*model);
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        // The tree goes with its frame; clearing the pointer only drops the stale address.
        tree = nullptr;
    }

    void build(int year, bool dependencies) {
        model->year = year;
        model->dependenciesMode = dependencies;
        tree = new PoliticalEntityTree(frame, wxDefaultPosition, wxDefaultSize, *model, colours, pairs, *controller);
    }
    // A year whose century shows every case the test needs, or -1.
    int yearWith(bool (*has)(Finds const&)) {
        // Centuries 0 to 2000 are tried in steps of 100; -1 lets the callers fail with an
        // ASSERT_GE.
        for (int year = 0; year <= 2000; year += 100)
            if (has(findCases(*atlas->political, year))) return year;
        return -1;
    }
    void setDependencies(bool on) {
        model->dependenciesMode = on;
        model->notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    }
    void setUpp(double upp) {
        model->ctx.upp = upp;
        model->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    }
    void send(wxEventType type, wxTreeItemId const& item) {
        wxTreeEvent event(type, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }
    // This is the territory of the tree's current selection, which may differ from
    // model->selectedTerritory when the tree has chosen a parent level.
    PoliticalTerritory const* selected() const { return tree->getItemTerritory(tree->GetSelection()); }
    std::vector<wxTreeItemId> children(wxTreeItemId const& parent) const {
        std::vector<wxTreeItemId> result;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
            result.push_back(c);
        return result;
    }

    CollectingDiagnosticSink diagnostics;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<InfoPaneController> controller;
    std::map<int, OrvantisRGBColor> colours;
    std::vector<std::pair<int, int>> pairs;
    wxFrame* frame = nullptr;
    PoliticalEntityTree* tree = nullptr;
};

// Rank of a sibling by kind, the order the tree lists them in.
int kindRank(PoliticalTerritory const* t) {
    switch (t->getPoliticalLevel()) {
    // Among states, one with sub-territories ranks 0 and sorts before one without, which ranks 1.
    // Supranationals, at level 5, rank 2 and come last.
    case 1: return static_cast<EntityTerritory const*>(t)->containsSubTerritories() ? 0 : 1;
    case 5: return 2;
    case 3: return 0;
    default: return 1;
    }
}

TEST_F(PoliticalEntityTreeTest, ListsTheCenturyInBothModesSortedByKindThenName) {
    int year = yearWith([](Finds const& f) { return f.dependent && f.heldTwice && f.provinceInDiocese; });
    ASSERT_GE(year, 0) << "no century of the small atlas has a dependent state and a held province";
    Finds f = findCases(*atlas->political, year);
    struct Case {
        bool dependencies;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.dependencies ? "dependencies on" : "dependencies off");
        build(year, c.dependencies);
        wxTreeItemId root = tree->GetRootItem();
        EXPECT_EQ(tree->GetItemText(root), wxT("Entities"));
        // Siblings everywhere: by kind, then case-insensitive short name, then id.
        std::vector<wxTreeItemId> pending{root};
        int items = 0;
        int listings = 0;  // items of the held province
        while (!pending.empty()) {
            wxTreeItemId parent = pending.back();
            pending.pop_back();
            std::vector<wxTreeItemId> list = children(parent);
            for (size_t i = 0; i < list.size(); ++i) {
                ++items;
                pending.push_back(list[i]);
                PoliticalTerritory const* t = tree->getItemTerritory(list[i]);
                ASSERT_NE(t, nullptr);
                if (t == f.heldTwice) ++listings;
                if (t->getPoliticalLevel() == 5) {
                    EXPECT_TRUE(tree->GetItemText(list[i]).StartsWith(wxT("*")));
                }
                // Sort order is checked only among the root's children, pairing each child with
                // the one before it.
                if (i == 0 || parent != root) continue;
                PoliticalTerritory const* before = tree->getItemTerritory(list[i - 1]);
                int rankBefore = kindRank(before), rank = kindRank(t);
                EXPECT_LE(rankBefore, rank);
                if (rankBefore == rank) {
                    // wxStricmp ignores case, so two states whose short names differ only in case
                    // are ordered by id.
                    int byName = wxStricmp(TerritoryAppenderVisitor::getShortName(before),
                                           TerritoryAppenderVisitor::getShortName(t));
                    EXPECT_TRUE(byName < 0 || (byName == 0 && before->getId() < t->getId()))
                        << tree->GetItemText(list[i - 1]) << " before " << tree->GetItemText(list[i]);
                }
            }
        }
        EXPECT_GT(items, 0);

        // A dependent state is listed, by its held part, only in dependencies mode.
        wxTreeItemId dependent = tree->getEntityItem(*f.dependent->getHoldedTerritory());
        EXPECT_EQ(dependent.IsOk(), c.dependencies);
        // The state object itself never gets an item; only its held part can be listed.
        EXPECT_FALSE(tree->getEntityItem(*f.dependent).IsOk());

        // A held province: once under its owner; under its holder too in dependencies mode.
        ProvinceTerritory const& p = *f.heldTwice;
        // In dependencies mode the held province is listed twice, once under its owner and once
        // under its holder.
        EXPECT_EQ(listings, c.dependencies ? 2 : 1);
        wxTreeItemId atOwner = tree->getProvinceItem(p, true);
        ASSERT_TRUE(atOwner.IsOk());
        EXPECT_EQ(tree->getItemTerritory(atOwner), &p);
        wxString ownerName = TerritoryAppenderVisitor::getShortName(p.getOwner()->getMainTerritory(year));
        wxString holderName = TerritoryAppenderVisitor::getShortName(holderState(p));
        wxString name = TerritoryAppenderVisitor::getShortName(&p);
        if (c.dependencies) {
            wxTreeItemId atHolder = tree->getProvinceItem(p, false);
            ASSERT_TRUE(atHolder.IsOk());
            EXPECT_NE(atHolder, atOwner);
            EXPECT_EQ(tree->GetItemText(atOwner), name + wxT(", belongs to ") + holderName);
            EXPECT_EQ(tree->GetItemText(atHolder), name + wxT(", depends on ") + ownerName);
        } else {
            EXPECT_EQ(tree->GetItemText(atOwner), name);
        }
        // Each case builds its own tree in the same frame, so the old one is destroyed first.
        tree->Destroy();
        tree = nullptr;
    }
}

TEST_F(PoliticalEntityTreeTest, FollowsTheMapSelectionAtTheLevelTheZoomDraws) {
    int year = yearWith([](Finds const& f) { return f.provinceInDiocese && f.provinceWithoutDiocese; });
    ASSERT_GE(year, 0);
    Finds f = findCases(*atlas->political, year);
    build(year, false);
    // The production tables may leave no band where dioceses show but provinces do
    // not; the test opens one so that every level is chosen.
    struct Thresholds {
        // These globals are restored when the test ends, even if an ASSERT returns early, because
        // the destructor of saved still runs.
        int diocese = DISPLAY_DIOCESE_MAX_UPP, province = DISPLAY_PROVINCE_MAX_UPP;
        ~Thresholds() {
            DISPLAY_DIOCESE_MAX_UPP = diocese;
            DISPLAY_PROVINCE_MAX_UPP = province;
        }
    } saved;
    // With 8000 and 2000, the state shows at 8000 or more, the diocese between 2000 and 7999.5,
    // and the province below 2000. A province without a diocese stays at its state until 1999.5.
    DISPLAY_DIOCESE_MAX_UPP = 8000;
    DISPLAY_PROVINCE_MAX_UPP = 2000;
    struct Case {
        double upp;
        ProvinceTerritory const* province;
        PoliticalTerritory const* expected;
    };
    ProvinceTerritory const* inDiocese = f.provinceInDiocese;
    ProvinceTerritory const* alone = f.provinceWithoutDiocese;
    Case cases[] = {
        {double(DISPLAY_DIOCESE_MAX_UPP), inDiocese, inDiocese->getParent()},
        {DISPLAY_DIOCESE_MAX_UPP - 0.5, inDiocese, inDiocese->getParentDiocese()},
        {double(DISPLAY_PROVINCE_MAX_UPP), inDiocese, inDiocese->getParentDiocese()},
        {DISPLAY_PROVINCE_MAX_UPP - 0.5, inDiocese, inDiocese},
        {double(DISPLAY_DIOCESE_MAX_UPP), alone, alone->getParent()},
        {double(DISPLAY_PROVINCE_MAX_UPP), alone, alone->getParent()},
        {DISPLAY_PROVINCE_MAX_UPP - 0.5, alone, alone},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "upp " << c.upp << ", province " << c.province->getId());
        // Each case starts from an empty tree selection, so the result below comes only from that
        // case's map selection.
        model->selectTerritory(nullptr, 2);
        EXPECT_EQ(selected(), nullptr);
        // upp is set without a notification, so only the following selectTerritory makes the tree
        // choose an item.
        model->ctx.upp = c.upp;
        model->selectTerritory(c.province, 2);
        EXPECT_EQ(selected(), c.expected);
        // The item chosen for the province never replaces it in the model.
        EXPECT_EQ(model->selectedTerritory, c.province);
    }
    // A zoom alone does not move the selection to another level.
    setUpp(DISPLAY_DIOCESE_MAX_UPP);
    // The zoom notification alone leaves the province item selected, even though the diocese
    // threshold now draws states.
    EXPECT_EQ(selected(), alone);
}

TEST_F(PoliticalEntityTreeTest, UserSelectionOfAnItemTheTreeChoseForTheMapReachesTheModel) {
    int year = yearWith([](Finds const& f) { return f.provinceInDiocese != nullptr; });
    ASSERT_GE(year, 0);
    ProvinceTerritory const* p = findCases(*atlas->political, year).provinceInDiocese;
    build(year, false);
    wxTreeItemId state = tree->getEntityItem(*p->getParent());
    ASSERT_TRUE(state.IsOk());
    // A selection made through SelectItem reaches the model as a user selection.
    tree->SelectItem(state);
    EXPECT_EQ(model->selectedTerritory, p->getParent());
    // The map selects a province while its state's item is selected: the tree
    // selects that item again, and the toolkit sends no event for it.
    model->ctx.upp = DISPLAY_DIOCESE_MAX_UPP;
    model->selectTerritory(p, 2);
    EXPECT_EQ(selected(), p->getParent());
    EXPECT_EQ(model->selectedTerritory, p);
    // A rebuild clears the tree's selection without an event; the user then picks the state.
    setDependencies(true);
    EXPECT_EQ(selected(), nullptr);
    // Selecting the same state that the tree chose before the rebuild must still be written to the
    // model.
    tree->SelectItem(tree->getEntityItem(*p->getParent()));
    EXPECT_EQ(model->selectedTerritory, p->getParent());
}

TEST_F(PoliticalEntityTreeTest, DependentStateIsSelectedOnlyInDependenciesMode) {
    int year = yearWith([](Finds const& f) { return f.dependent != nullptr; });
    ASSERT_GE(year, 0);
    DefinedEntityTerritory const* d = findCases(*atlas->political, year).dependent;
    HolderEntityTerritory const* held = d->getHoldedTerritory();
    build(year, false);
    struct Case {
        bool dependencies;
        PoliticalTerritory const* mapSelection;
        PoliticalTerritory const* expected;
    };
    Case cases[] = {
        {false, d, nullptr},
        {false, held, nullptr},
        {true, d, held},
        // The holder part itself is listed; it is never taken for the state.
        {true, held, held},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "dependencies " << c.dependencies << ", held part "
                                        << (c.mapSelection == held));
        // The mode is changed only when it differs, so the tree is rebuilt no more often than
        // needed.
        if (model->dependenciesMode != c.dependencies) setDependencies(c.dependencies);
        // Something is selected before each case, so a null result means that the tree dropped its
        // selection.
        tree->SelectItem(children(tree->GetRootItem()).front());
        model->selectTerritory(nullptr, 2);
        model->selectTerritory(c.mapSelection, 2);
        EXPECT_EQ(selected(), c.expected);
    }
}

TEST_F(PoliticalEntityTreeTest, RightClickJumpsBetweenTheTwoListingsOfAHeldProvince) {
    int year = yearWith([](Finds const& f) { return f.heldTwice && f.diocese; });
    ASSERT_GE(year, 0);
    Finds f = findCases(*atlas->political, year);
    ProvinceTerritory const* p = f.heldTwice;
    build(year, true);
    // Below the province threshold, provinces are the drawn level; upp is set directly, without
    // telling the tree.
    model->ctx.upp = DISPLAY_PROVINCE_MAX_UPP - 1;
    wxTreeItemId atOwner = tree->getProvinceItem(*p, true);
    wxTreeItemId atHolder = tree->getProvinceItem(*p, false);
    ASSERT_TRUE(atOwner.IsOk() && atHolder.IsOk());
    ASSERT_NE(atOwner, atHolder);

    // A right-click on one listing selects the other listing, and the model keeps the province
    // itself.
    send(wxEVT_TREE_ITEM_RIGHT_CLICK, atOwner);
    EXPECT_EQ(tree->GetSelection(), atHolder);
    EXPECT_EQ(model->selectedTerritory, p);
    send(wxEVT_TREE_ITEM_RIGHT_CLICK, atHolder);
    EXPECT_EQ(tree->GetSelection(), atOwner);
    EXPECT_EQ(model->selectedTerritory, p);

    // Nothing happens on a diocese, or with the mode off.
    send(wxEVT_TREE_ITEM_RIGHT_CLICK, tree->getDioceseItem(*f.diocese));
    EXPECT_EQ(tree->GetSelection(), atOwner);
    // With the mode off there is a single listing, so a right-click leaves the selection where it
    // is.
    setDependencies(false);
    wxTreeItemId listed = tree->getProvinceItem(*p, true);
    tree->SelectItem(listed);
    send(wxEVT_TREE_ITEM_RIGHT_CLICK, listed);
    EXPECT_EQ(tree->GetSelection(), listed);
}

TEST_F(PoliticalEntityTreeTest, ActivatingAStateSelectsItAndZoomsOntoIt) {
    int year = yearWith([](Finds const& f) { return f.provinceInDiocese != nullptr; });
    ASSERT_GE(year, 0);
    DefinedEntityTerritory const* state = findCases(*atlas->political, year).provinceInDiocese->getParent();
    build(year, false);
    // A scale 4000 times minUpp is far enough out that zooming onto the state must change upp.
    model->ctx.upp = model->ctx.minUpp * 4000;
    double before = model->ctx.upp;
    wxTreeItemId item = tree->getEntityItem(*state);
    send(wxEVT_TREE_ITEM_ACTIVATED, item);
    EXPECT_EQ(model->selectedTerritory, state);
    EXPECT_EQ(selected(), state);
    EXPECT_NE(model->ctx.upp, before);
}

TEST_F(PoliticalEntityTreeTest, EntityWithoutColourWarnsAndHasNoIcon) {
    int year = yearWith([](Finds const& f) { return f.provinceInDiocese != nullptr; });
    ASSERT_GE(year, 0);
    DefinedEntityTerritory const* state = findCases(*atlas->political, year).provinceInDiocese->getParent();
    int id = static_cast<int>(state->getOwner()->getEntityId());
    // Erasing the owner's colour before the build means the tree has no icon for that entity.
    colours.erase(id);
    // A pair naming an entity without colour is looked up, never added to the table.
    pairs.push_back({id, colours.begin()->first});
    size_t tableSize = colours.size();
    build(year, false);
    EXPECT_EQ(colours.size(), tableSize);
    EXPECT_EQ(colours.count(id), 0u);
    wxTreeItemId item = tree->getEntityItem(*state);
    EXPECT_EQ(tree->GetItemImage(item), -1);
    // The warning names the entity id and -1, and at least one such line must reach the fixture's
    // sink.
    std::string expected = "WARNING: No image index for " + std::to_string(id) + " , -1";
    EXPECT_GE(diagnostics.count(expected), 1) << expected;
    EXPECT_EQ(tree->getImageIndex(id, colours.begin()->first), -1);
    // Other items keep their icons.
    wxTreeItemIdValue cookie;
    wxTreeItemId other = tree->GetFirstChild(tree->GetRootItem(), cookie);
    // The first root item may belong to the same owner, so its icon is checked only when it
    // belongs to another.
    if (tree->getItemTerritory(other)->getOwner() != state->getOwner()) {
        EXPECT_GE(tree->GetItemImage(other), 0);
    }
}

TEST_F(PoliticalEntityTreeTest, IconPixels) {
    // Colour channels become bytes by truncating c × 255: 0.5 gives 127.5, which becomes 127, and
    // 0.25 gives 63.75, which becomes 63.
    colours = {{1, OrvantisRGBColor(0.5f, 0.0f, 1.0f)}, {2, OrvantisRGBColor(0.0f, 1.0f, 0.25f)}};
    pairs = {{1, 2}};
    build(0, false);
    struct Rgb {
        int r, g, b;
    };
    Rgb const c1{127, 0, 255}, c2{0, 255, 63}, black{0, 0, 0}, white{255, 255, 255};
    struct Case {
        int first, second;
        int row, column;
        Rgb expected;
    };
    Case cases[] = {
        {1, -1, 0, 0, c1},     {1, -1, 5, 5, c1},    {1, -1, 9, 9, c1},
        {-1, 1, 0, 0, black},  {-1, 1, 1, 5, black}, {-1, 1, 9, 5, black},
        {-1, 1, 2, 2, c1},     {-1, 1, 8, 8, c1},    {-1, 1, 5, 1, black},
        {1, -3, 0, 0, c1},     {1, -3, 1, 3, c1},    {1, -3, 0, 4, white},
        {1, -3, 1, 6, white},  {1, -3, 9, 5, white}, {1, -3, 5, 0, white},
        {1, -3, 4, 9, white},  {1, -3, 7, 9, c1},    {1, -3, 5, 5, white},
        {1, 2, 0, 5, c1},      {1, 2, 9, 9, c1},     {1, 2, 2, 2, c2},
        {1, 2, 8, 8, c2},      {2, -1, 3, 3, c2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "icon (" << c.first << ", " << c.second << ") row " << c.row << " column "
                                        << c.column);
        // Every icon asked for here must exist, including pairs with -1 or -3 that are not in
        // pairs.
        int index = tree->getImageIndex(c.first, c.second);
        ASSERT_GE(index, 0);
        wxImage image = tree->GetImageList()->GetBitmap(index).ConvertToImage();
        ASSERT_EQ(image.GetWidth(), 10);
        ASSERT_EQ(image.GetHeight(), 10);
        // GetRed and the others take the column first, then the row, so each case is read at
        // (column, row).
        EXPECT_EQ(image.GetRed(c.column, c.row), c.expected.r);
        EXPECT_EQ(image.GetGreen(c.column, c.row), c.expected.g);
        EXPECT_EQ(image.GetBlue(c.column, c.row), c.expected.b);
    }
}

// Lines "depth text" of every item under the root, in tree order.
void dump(wxTreeCtrl const& tree, wxTreeItemId const& parent, int depth, std::vector<std::string>& lines) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(parent, cookie); c.IsOk(); c = tree.GetNextChild(parent, cookie)) {
        lines.push_back(std::to_string(depth) + " " + tree.GetItemText(c).utf8_string());
        // Depth-first preorder: an item's own line comes before the lines of its children.
        dump(tree, c, depth + 1, lines);
    }
}

TEST_F(PoliticalEntityTreeTest, BrokenHierarchiesGiveNoItemAndMissingNamesTheNullNameText) {
    // The tree is only a container here; its atlas items are cleared before each case.
    build(1300, false);
    // Two states without names: A's first province lies in a diocese that A holds
    // from another, its second has no diocese and is held by B under a diocese
    // that is not B's.
    int const year = 1300;
    // The ids 9001 to 9003 belong to these entities only; none of them has a name, so every text
    // shows NULL NAME.
    auto a = std::make_unique<PoliticalEntity>(9001);
    auto b = std::make_unique<PoliticalEntity>(9002);
    auto c = std::make_unique<PoliticalEntity>(9003);
    auto* stateA = new DefinedEntityTerritory(year, *a, 1);
    auto* stateB = new DefinedEntityTerritory(year, *b, 1);
    auto* stateC = new DefinedEntityTerritory(year, *c, 1);
    auto* heldDiocese = new DioceseTerritory(year, *a, 1, *stateA, true);
    auto* foreignDiocese = new DioceseTerritory(year, *c, 1, *stateC, false);
    new ProvinceTerritory(year, *a, 1, *stateA, heldDiocese, nullptr, nullptr, nullptr);
    // The first province's diocese is held by A, and the second province has no diocese of its own
    // and is held by B under C's diocese.
    auto* heldByB = new ProvinceTerritory(year, *a, 2, *stateA, nullptr, stateB, foreignDiocese, nullptr);
    new ProvinceTerritory(year, *b, 1, *stateB, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        bool dependencies;
        std::vector<std::string> lines;
    };
    Case const cases[] = {
        {false, {"0 NULL NAME", "1 NULL NAME", "0 NULL NAME", "1 NULL NAME"}},
        {true,
         {"0 NULL NAME", "1 NULL NAME", "2 NULL NAME", "1 NULL NAME, belongs to NULL NAME", "0 NULL NAME",
          "1 NULL NAME"}},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.dependencies ? "dependencies on" : "dependencies off");
        // Clearing first makes the visitor's output the tree's only content, so dump sees only
        // states A and B.
        tree->DeleteAllItems();
        TerritoryAppenderVisitor visitor(tree->AddRoot(wxT("Entities")), tree, k.dependencies);
        // The visitor is driven by hand on the two states; C is reached only as the owner of the
        // foreign diocese.
        visitor.visitEntityTerritory(*stateA);
        visitor.visitEntityTerritory(*stateB);
        std::vector<std::string> lines;
        dump(*tree, tree->GetRootItem(), 0, lines);
        EXPECT_EQ(lines, k.lines);
        // The place under the holder does not exist: no item, no other item.
        EXPECT_FALSE(tree->getProvinceItem(*heldByB, false).IsOk());
        EXPECT_TRUE(tree->getProvinceItem(*heldByB, true).IsOk());
    }
    // The items are removed before the hand-made entities go out of scope at the end of the test.
    tree->DeleteAllItems();
}

}  // namespace
