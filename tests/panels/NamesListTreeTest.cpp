/*
 * Checks the names tree built over every name of the small atlas. The fixture fills a NamesList
 * the way the application does, century by century, from political territories and cities. It then
 * shows the tree in a frame over a model at year 1300 with dependencies off. Tests drive the tree
 * through its incremental search, expansion and activation events, and read the tree's selection
 * together with the model's year, selection and zoom. MessageBoxAnswer stands in for any modal
 * dialog, so an activation that shows a message returns at once and its text can be checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "data/EntityTerritory.h"
#include "data/GeneralName.h"
#include "data/NameText.h"
#include "data/NameTreeItem.h"
#include "data/NamesList.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalTerritory.h"
#include "panels/NamesListTree.h"
#include "render/MapModel.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/OpenedAtlasFixture.h"

namespace {

// Answers every modal dialog with OK and keeps the message boxes' texts and
// captions.
class MessageBoxAnswer : public wxModalDialogHook {
public:
    // Registering in the constructor and unregistering in the destructor keeps the hook active for
    // exactly the life of a stack instance.
    MessageBoxAnswer() { Register(); }
    ~MessageBoxAnswer() override { Unregister(); }
    // Returning something other than wxID_NONE makes ShowModal return that value without the
    // dialog being shown, so no test waits on a user.
    int Enter(wxDialog* dialog) override {
        // Only message dialogs are recorded, which keeps messages and captions the same length
        // with matching indices.
        if (auto box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            captions.push_back(box->GetCaption());
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> messages;
    std::vector<wxString> captions;
};

// The names tree of every name of the small atlas in a shown frame, over a
// map model at year 1300.
class NamesListTreeTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        // A separate model lets each test change the year, selection and mode without touching the
        // atlas's own model.
        model.reset(new MapModel(*atlas->model));
        model->year = 1300;
        model->dependenciesMode = false;
        // As the application fills it at start-up.
        for (int year = 0; year <= 2000; year += 100) {
            for (int level : {2, 3, 1, 5}) atlas->political->visitPoliticalTerritories(year, names, level);
            for (int importance = 1; importance <= 5; ++importance) atlas->political->visitCities(year, importance, names);
        }
        frame = new wxFrame(nullptr, wxID_ANY, "names", wxPoint(40, 40), wxSize(300, 400));
        tree = new NamesListTree(frame, wxDefaultPosition, wxSize(300, 400), *model, names);
        frame->Show();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        // Yield runs the frame's deferred deletion while names and model still exist, since the
        // tree was built over both.
        wxTheApp->Yield(true);
    }
    std::string selectedText() const {
        wxTreeItemId item = tree->GetSelection();
        return item.IsOk() ? tree->GetItemText(item).ToStdString(wxConvUTF8) : std::string("(none)");
    }
    // Only the root's direct children, the name lines, are searched; an invalid id comes back when
    // no line matches, so callers can assert IsOk.
    wxTreeItemId topItem(std::string const& text) const {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            if (tree->GetItemText(item).ToStdString(wxConvUTF8) == text) return item;
        }
        return wxTreeItemId();
    }
    std::vector<std::string> children(wxTreeItemId parent) const {
        std::vector<std::string> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
             item = tree->GetNextChild(parent, cookie)) {
            texts.push_back(tree->GetItemText(item).ToStdString(wxConvUTF8));
        }
        return texts;
    }
    // Processing an activation event runs the same handler as a double-click, without needing the
    // window to have focus.
    void activate(wxTreeItemId item) {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    NamesList names;
    std::unique_ptr<MapModel> model;
    wxFrame* frame = nullptr;
    NamesListTree* tree = nullptr;
};

// Typed one character after the other, as the search field sends its text.
TEST_F(NamesListTreeTest, IncrementalSearchSelectsTheFirstNameStartingWithTheText) {
    struct Step {
        std::string text;
        std::string selected;
    };
    // An empty text selects the first name line, which is Aeria in this atlas. Each later step
    // sends the whole text typed so far.
    Step const steps[] = {
        {"", "Aeria"},
        {"a", "Aeria"},
        {"an", "Åndklilbfurt"},
        {"andklilbi", "Andklilbia"},
        // Not Latin letters of the keyboard: accents and case do not count.
        {"Å", "Aeria"},
        {"ÄR", "Ärsteyn"},
        {"é", "Ebecia"},
        {"énn", "Énnwald"},
        {"Ü", "Ueldscistia"},
        {"ÜLD", "Üldschister Land"},
        {"bl", "Blargdreirkrode"},
        {"blu", "Blungau"},
        // No name begins with it: the selection stays at the longest match.
        {"blux", "Blungau"},
        {"bluxx", "Blungau"},
        {"zzz", "Blungau"},
        {"", "Aeria"},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.text);
        tree->selectFirstStartingWith(wxString::FromUTF8(step.text));
        EXPECT_EQ(selectedText(), step.selected);
    }
    // Searching never changes the map.
    EXPECT_EQ(model->year, 1300);
    EXPECT_EQ(model->selectedTerritory, nullptr);
}

TEST_F(NamesListTreeTest, ANameUnfoldsOnceIntoItsBearersAndABearerOfAnotherCenturyIsShown) {
    wxTreeItemId aeria = topItem("Aeria");
    ASSERT_TRUE(aeria.IsOk());
    std::vector<std::string> const bearers = {
        "sovereign state in 1, short form",   "sovereign state in 100, short form",
        "sovereign state in 200, short form", "sovereign state in 300, short form",
        "sovereign state in 400, short form", "sovereign state in 500, short form"};
    // Expanding a second time must not add the bearers again, so the children below must be
    // exactly the six bearers.
    tree->Expand(aeria);
    tree->Collapse(aeria);
    tree->Expand(aeria);
    EXPECT_EQ(children(aeria), bearers);
    wxTreeItemIdValue cookie;
    wxTreeItemId second = tree->GetFirstChild(aeria, cookie);
    // The second child is the bearer of year 100, a different century from the model's 1300.
    second = tree->GetNextChild(aeria, cookie);
    auto data = static_cast<NameTreeItem const*>(tree->GetItemData(second));
    ASSERT_NE(data, nullptr);
    double upp = model->ctx.upp;
    // Activating the bearer moves the model to the bearer's year, selects the bearer, and zooms
    // in, so upp falls.
    activate(second);
    EXPECT_EQ(model->year, 100);
    EXPECT_EQ(static_cast<PoliticalObject const*>(model->selectedTerritory), data->bearerObject);
    EXPECT_LT(model->ctx.upp, upp);
    // A name line shows nothing.
    model->selectTerritory(nullptr, 2);
    activate(aeria);
    EXPECT_EQ(model->selectedTerritory, nullptr);
}

TEST_F(NamesListTreeTest, ADependentStateTurnsDependenciesOnOnceWithAMessage) {
    wxTreeItemId name = topItem("Sternstein");
    ASSERT_TRUE(name.IsOk());
    tree->Expand(name);
    wxTreeItemId dependent;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(name, cookie); item.IsOk(); item = tree->GetNextChild(name, cookie)) {
        if (tree->GetItemText(item).StartsWith("dependent state in 1300")) dependent = item;
    }
    ASSERT_TRUE(dependent.IsOk()) << "no dependent state named Sternstein in 1300";
    // In the program's language: GTK shows a box captioned with the toolkit's
    // untranslated default caption without any title.
    wxLocale german;
    // wxLOCALE_DONT_LOAD_DEFAULT skips the toolkit's own catalogue, so the German message and the
    // caption "Nachricht" must both come from the program's catalogue.
    ASSERT_TRUE(german.Init(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT));
    german.AddCatalogLookupPathPrefix(TESTS_PANELS_CATALOGUE_DIR);
    ASSERT_TRUE(german.AddCatalog("tamberin"));
    MessageBoxAnswer answer;
    activate(dependent);
    // The second activation finds dependencies already on, so it adds no second message; the size
    // check of 1 relies on this.
    activate(dependent);
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_EQ(answer.messages[0], wxString::FromUTF8("„Abhängigkeiten zeigen“ wurde eingeschaltet, damit dieser "
                                                     "abhängige Staat sichtbar ist!"));
    EXPECT_EQ(answer.captions[0], "Nachricht");
    EXPECT_TRUE(model->dependenciesMode);
    EXPECT_EQ(static_cast<PoliticalObject const*>(model->selectedTerritory),
              static_cast<NameTreeItem const*>(tree->GetItemData(dependent))->bearerObject);
}

TEST_F(NamesListTreeTest, AnObjectThatIsNeitherTerritoryNorCityIsRefused) {
    PoliticalEntity const* entity = atlas->political->getEntities().front();
    // The sink collects diagnostic lines written while it exists.
    CollectingDiagnosticSink sink;
    int year = model->year;
    // An entity is neither a territory nor a city, so the controller logs one line with the
    // entity's id and leaves the year unchanged.
    tree->controller.select(entity);
    EXPECT_EQ(sink.lines(), (std::vector<std::string>{"Bad political object " + entity->getId()}));
    EXPECT_EQ(model->year, year);
}

// Names that differ only in accents or case share a key: they follow their texts.
TEST_F(NamesListTreeTest, NamesWithEqualKeysFollowTheirTexts) {
    class SameKeyNames : public NamesList {
    public:
        explicit SameKeyNames(PoliticalObject const* bearer) {
            // Reserving all four slots first means no emplace_back reallocates, so each text
            // passed to addPoliticalObjectName keeps its address for as long as the list exists.
            texts.reserve(4);
            for (char const* text : {"Süd", "SUD", "Sud", "Sudeck"}) {
                texts.emplace_back(text, 2);
                addPoliticalObjectName(nameEntries, texts.back(), bearer, nullptr, NAME_TYPE_SHORT);
            }
        }
        std::vector<NameText> texts;
    };
    SameKeyNames same(atlas->political->getEntities().front()->getMainTerritory(1300));
    NamesListTree* other = new NamesListTree(frame, wxDefaultPosition, wxSize(300, 400), *model, same);
    std::vector<std::string> order;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = other->GetFirstChild(other->GetRootItem(), cookie); item.IsOk();
         item = other->GetNextChild(other->GetRootItem(), cookie)) {
        order.push_back(other->GetItemText(item).ToStdString(wxConvUTF8));
    }
    // "SUD", "Sud" and "Süd" share a key and are ordered by their UTF-8 bytes: 'U' is 0x55, 'u' is
    // 0x75, and the 0xC3 that starts 'ü' is higher still. "Sudeck" has a longer key and comes
    // last.
    EXPECT_EQ(order, (std::vector<std::string>{"SUD", "Sud", "Süd", "Sudeck"}));
    // The extra tree is destroyed here, before its names go out of scope at the end of the test.
    other->Destroy();
}

}  // namespace
