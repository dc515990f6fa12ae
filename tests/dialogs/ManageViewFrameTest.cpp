/*
 * Tests the custom-view manager window as it runs over a main map model with labelling started.
 * The tests cover the list's contents and order, the Delete key, double-click, right-click menus,
 * print and bitmap export checks, and saving and loading view files. SetUp builds one ManagedMap
 * per test: a map model, the main model, a main frame with the popup-menu handler pushed on it,
 * and the shown manager. TearDown destroys it, stopping the labelling thread before the frame
 * goes. Modal dialogs are answered by ModalAnswer hooks and file choices by
 * AnsweredFilePathChooser, so nothing blocks, and tests compare what was told and requested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>

#include "mainmodel/MainMapModel.h"
#include "dialogs/CustomViewsPopupMenu.h"
#include "dialogs/CustomViewsPopupMenuHandler.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/ManageViewFrame.h"
#include "dialogs/ViewListBox.h"
#include "render/MapModel.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/KeptLog.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/AnsweredFilePathChooser.h"
#include "tests/support/TempDirectory.h"
#include "views/CustomSites.h"
#include "views/GenericView.h"
#include "views/Label.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"
#include "views/OverlayViewObserver.h"
#include "views/Site.h"

namespace {

// Returns each list entry's label as UTF-8, in list order; an empty list gives an empty vector.
std::vector<std::string> items(wxListBox const& list) {
    std::vector<std::string> result;
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        result.push_back(std::string(list.GetString(i).utf8_str()));
    }
    return result;
}

// Indices of all selected entries as GetSelections reports them, so several may come back from a
// multi-selection list.
std::vector<int> selections(wxListBox const& list) {
    wxArrayInt chosen;
    list.GetSelections(chosen);
    return std::vector<int>(chosen.begin(), chosen.end());
}

// Clears first and then adds each index; the tests rely on SetSelection adding to the selection,
// so the result is exactly the given set, and an empty vector leaves nothing selected.
void select(wxListBox& list, std::vector<int> const& chosen) {
    list.DeselectAll();
    for (int i : chosen) {
        list.SetSelection(i);
    }
}

// What message boxes said, each answered with OK (Yes to a question); any
// other dialog is cancelled.
struct Told {
    // The dialog's title.
    std::string caption;
    // The message of a message box; empty for any other dialog.
    std::string text;
    // Compares both fields, so EXPECT_EQ on vectors of Told checks captions and texts in order.
    bool operator==(Told const& other) const { return caption == other.caption && text == other.text; }
};
// Lets gtest print mismatching Told values and lets tests stream the first told message into a
// failure text.
std::ostream& operator<<(std::ostream& out, Told const& told) {
    return out << "[" << told.caption << ": " << told.text << "]";
}

// Answers every modal dialog for as long as it lives and records what each one said in told.
class MessageAnswer {
public:
    MessageAnswer()
        : hook([this](wxDialog& dialog) {
              // Null for dialogs that are not message boxes; they are still recorded, with an
              // empty text.
              auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
              told.push_back({std::string(dialog.GetTitle().utf8_str()),
                              box ? std::string(box->GetMessage().utf8_str()) : std::string()});
              if (!box) return wxID_CANCEL;  // never print from a test
              return box->GetMessageDialogStyle() & wxYES_NO ? wxID_YES : wxID_OK;
          }) {}
    // One entry per dialog, in the order they appeared.
    std::vector<Told> told;

private:
    // Declared after told, so told is built before the hook can fire and outlives it on
    // destruction.
    ModalAnswer hook;
};

// A frame standing for the main frame over a main map model of its own, with
// the labelling worker running and the custom-view menu handler pushed on it,
// and the manager made as the shell makes it, shown. Commands that the
// handler passes on reach the frame itself and are counted there.
struct ManagedMap {
    // The order matters: the map model must exist before the main model that refers to it, and
    // labelling must be started before the manager is made over the main model.
    explicit ManagedMap(OpenedAtlasFixture& atlas) {
        // Labels are measured with the fonts of the main context, as in the application.
        GlTestSupport::makeCurrent();
        // A map model of its own, made from the atlas's model, so changes to year or zoom stay in
        // this instance.
        map = std::make_unique<MapModel>(*atlas.model);
        // The main map's year; export and print tests check that it is still 1500 afterwards.
        map->year = 1500;
        main = std::make_unique<MainMapModel>(*map, sites);
        // Starts the labelling worker; the destructor stops it through the view manager.
        main->overlayViewModel.startLabelization();
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        // Counts menu commands that get past the pushed handler to the frame's own binding; a
        // handled command leaves this at 0.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++passedOn; });
        // Pushed handlers see the frame's events before the frame's own bindings do.
        frame->PushEventHandler(new CustomViewsPopupMenuHandler(main->overlayViewModel));
        manager = new ManageViewFrame(frame, ORVANTIS_MANAGE_VIEW_FRAME_ID, "Manage custom views", wxPoint(50, 50),
                                      wxSize(600, 230), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, *main, sites,
                                      atlas.colours);
        manager->Show();
    }
    // Stops the labelling thread first, while the models it works on still exist. The pushed
    // handler is popped before the frame is deleted and freed here, since PopEventHandler hands it
    // back. The main model is reset only after the frame, so the manager, which was given *main,
    // is gone before it.
    ~ManagedMap() {
        main->viewManager.stopLabelizationThread();
        delete frame->PopEventHandler();
        delete frame;  // with the manager, its child
        main.reset();
    }

    // A labelled custom view of width x height pixels at upp, centred on the
    // map's middle, in that year; its identity.
    std::string const* makeView(std::string const& name, int year, int width = 400, int height = 300,
                                 double upp = 2000.0) {
        MapModel settings(*map);
        settings.year = year;
        settings.ctx.setDeviceSize(width, height);
        UnitRectangle const& bounds = settings.ctx.bounds;
        settings.ctx.setZoomUpp(UnitVector(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2), upp, true);
        main->createNewView(name, &settings);
        return main->viewManager.getCustomView(name);
    }
    // The manager's own list, the one that refills on every change to the views.
    ViewListBox& list() { return *manager->viewList; }
    // Builds a button event carrying the button as its object and sends it through that button's
    // handler, as a real click would.
    void press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(manager->FindWindow(id));
        manager->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
    // Selects the named views in the list.
    void selectNames(std::vector<std::string> const& names) {
        list().DeselectAll();
        for (std::string const& name : names) {
            for (unsigned i = 0; i < list().GetCount(); ++i) {
                if (*list().clientNames[i] == name) list().SetSelection(int(i));
            }
        }
    }
    // Presses the button with the file chooser answering path (empty:
    // cancelled) and the first filter; the requests made.
    std::vector<FilePathRequest> pressAnswering(int id, std::string const& path) {
        AnsweredFilePathChooser chooser(
            [&](FilePathRequest const&) { return FilePathChoice{wxString::FromUTF8(path.c_str()), 0}; });
        press(id);
        return chooser.requests;
    }
    // Null while the named view has no labelled form, as for a view made while the map hides its
    // labels.
    LabelizedView* labelled(std::string const& name) const {
        return main->viewManager.getCustomLabelizedView(*map, name);
    }
    // Copies the names in the order the view manager keeps them.
    std::vector<std::string> viewNames() const {
        auto const& names = main->viewManager.getExistingViews();
        return std::vector<std::string>(names.begin(), names.end());
    }

    // Declared before map and main, so it is destroyed after them; the main model is built over
    // these sites.
    CustomSites sites;
    std::unique_ptr<MapModel> map;
    std::unique_ptr<MainMapModel> main;
    wxFrame* frame = nullptr;
    ManageViewFrame* manager = nullptr;
    // Menu commands that reached the frame past the pushed handler.
    int passedOn = 0;
};

class ManageViewFrameTest : public SmallAtlasTest {
protected:
    // Without a display, GTEST_FAIL or GTEST_SKIP ends SetUp, and the test body does not run.
    void SetUp() override {
        if (!GlTestSupport::displayAvailable()) {
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the manager";
            GTEST_SKIP() << "no display for the manager";
        }
        REQUIRE_OPENED_ATLAS(*atlas);
        managed = std::make_unique<ManagedMap>(*atlas);
    }
    // Destroys the manager, frame and models at the end of each test; for a skipped test managed
    // is still empty and the reset does nothing.
    void TearDown() override { managed.reset(); }

    std::unique_ptr<ManagedMap> managed;
};

// A list that records the menus it would pop up instead of showing them.
class RecordingViewListBox : public ViewListBox {
public:
    using ViewListBox::ViewListBox;
    // Names of the menus showMenu was asked to pop up, in order.
    std::vector<std::string> menus;

protected:
    // Records the menu's view name in place of showing the menu, so a test can check which view a
    // right-click opened.
    void showMenu(CustomViewsPopupMenu& menu) override { menus.push_back(*menu.name); }
};

}  // namespace

// The list sorts names by bytes: uppercase "Zeta" comes before "beta", and the UTF-8 name starting
// with byte 0xC3 comes last. The view made for year 0 is shown as year 1.
TEST_F(ManageViewFrameTest, ListsViewsInByteOrderWithTheirYearsAndFollowsEveryChange) {
    ManagedMap& m = *managed;
    ASSERT_NE(m.makeView("beta", 1500), nullptr);
    ASSERT_NE(m.makeView("Zeta", 0), nullptr);
    ASSERT_NE(m.makeView("\xc3\x84ra", 300), nullptr);  // "Ära": after every ASCII name
    EXPECT_EQ(items(m.list()), (std::vector<std::string>{"Zeta [year 1]", "beta [year 1500]", "\xc3\x84ra [year 300]"}));
    ASSERT_EQ(m.list().clientNames.size(), 3u);
    // Each entry's client data points at its view's name string.
    EXPECT_EQ(*static_cast<std::string*>(m.list().GetClientData(2)), "\xc3\x84ra");

    // Hidden, the list still follows; each refill clears the selection.
    m.press(ID_MANAGE_VIEW_CLOSE_BUTTON);
    // The close button only hides the manager.
    EXPECT_FALSE(m.manager->IsShown());
    select(m.list(), {0, 1});
    // A rename through the overlay model refills the hidden list, and the earlier selection of
    // entries 0 and 1 is lost.
    ASSERT_TRUE(m.main->overlayViewModel.renameView("beta", "alpha"));
    EXPECT_EQ(items(m.list()), (std::vector<std::string>{"Zeta [year 1]", "alpha [year 1500]", "\xc3\x84ra [year 300]"}));
    EXPECT_TRUE(selections(m.list()).empty());

    // The close box hides as well; shown again it is the same window.
    m.manager->Show();
    m.manager->Close();
    // Closing by the close box must not queue the frame for deletion, or the later Show would
    // touch a destroyed window.
    ASSERT_FALSE(wxPendingDelete.Member(m.manager)) << "only hidden, never destroyed by the user";
    EXPECT_FALSE(m.manager->IsShown());
    m.manager->Show();
    EXPECT_EQ(m.list().GetCount(), 3u);
    // The list asks for at least 200 by 400 pixels.
    EXPECT_EQ(m.list().GetMinSize(), wxSize(200, 400));
    EXPECT_EQ(m.manager->FindWindow(ID_MANAGE_VIEW_PRINT_BUTTON)->GetToolTipText(), "Print selected view");
    EXPECT_EQ(m.manager->FindWindow(ID_MANAGE_VIEW_CLOSE_BUTTON)->GetToolTipText(), "");
}

TEST_F(ManageViewFrameTest, DeleteKeyDeletesEverySelectedViewAndPassesOtherKeysOn) {
    ManagedMap& m = *managed;
    for (char const* name : {"a", "b", "c", "d", "e"}) {
        ASSERT_NE(m.makeView(name, 1500), nullptr) << name;
    }
    // The last view made is current, so deleting "e" must drop the current view.
    ASSERT_EQ(*m.main->overlayViewModel.currentView, "e");
    // Another client of the view manager holds "c": it cannot go now.
    struct Holder : OverlayViewObserver {
        void update() override {}
    } holder;
    // While an observer holds "c", the view manager refuses to delete it.
    m.main->viewManager.registerObserver(&holder, *m.map, m.main->viewManager.getCustomView("c"));
    // Selects a, c, d and e: entries 0, 2, 3 and 4 of the sorted list.
    select(m.list(), {0, 2, 3, 4});

    wxKeyEvent other(wxEVT_KEY_DOWN);
    other.m_keyCode = 'x';
    // Any key other than Delete is left unhandled, so ProcessEvent returns false and nothing is
    // deleted.
    EXPECT_FALSE(m.list().GetEventHandler()->ProcessEvent(other)) << "passed on";
    EXPECT_EQ(m.viewNames().size(), 5u);

    KeptLog log;
    CollectingDiagnosticSink diagnostics;
    wxKeyEvent del(wxEVT_KEY_DOWN);
    del.m_keyCode = WXK_DELETE;
    // Each selected view is tried in turn: a goes, c is refused with one logged error and a
    // diagnostic, and d and e still go. That leaves b and c and clears the current view.
    EXPECT_TRUE(m.list().GetEventHandler()->ProcessEvent(del));
    EXPECT_EQ(log.errors, std::vector<std::string>{"An error occurred while deleting a custom view!"});
    EXPECT_TRUE(diagnostics.contains("Try to delete used custom view: c"));
    EXPECT_EQ(m.viewNames(), (std::vector<std::string>{"b", "c"})) << "the views after the refused one went too";
    EXPECT_EQ(items(m.list()), (std::vector<std::string>{"b [year 1500]", "c [year 1500]"}));
    EXPECT_EQ(m.main->overlayViewModel.currentView, nullptr) << "the current view went: back to the automatic view";
    // Unregistered before teardown, since holder lives only in this test body.
    m.main->viewManager.unregisterObserver(&holder);

    // Nothing selected: nothing happens.
    m.list().DeselectAll();
    // The Delete key is still consumed with nothing selected.
    EXPECT_TRUE(m.list().GetEventHandler()->ProcessEvent(del));
    EXPECT_EQ(m.viewNames(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(ManageViewFrameTest, DoubleClickMakesTheViewCurrentAtItsYear) {
    ManagedMap& m = *managed;
    std::string const* old = m.makeView("Alt", 300);
    ASSERT_NE(m.makeView("Neu", 1500), nullptr);
    ASSERT_EQ(m.map->year, 1500);
    wxCommandEvent click(wxEVT_LISTBOX_DCLICK, ORVANTIS_MANAGE_VIEW_LIST_ID);
    click.SetEventObject(&m.list());
    // Entry 0 is "Alt" in the sorted list; the event carries its client data as a real
    // double-click would.
    click.SetInt(0);
    click.SetClientData(m.list().GetClientData(0));
    m.list().GetEventHandler()->ProcessEvent(click);
    // The clicked view becomes current and the main map moves to that view's year, 300.
    EXPECT_EQ(m.main->overlayViewModel.currentView, old);
    EXPECT_EQ(m.map->year, 300);
    EXPECT_EQ(items(m.list()).size(), 2u);
}

TEST_F(ManageViewFrameTest, MenuCommandsFromTheListReachTheHandlerOnTheMainFrame) {
    ManagedMap& m = *managed;
    ASSERT_NE(m.makeView("Alt", 1500), nullptr);
    ASSERT_NE(m.makeView("Neu", 1500), nullptr);
    // A menu for entry 0, "Alt", as a right-click would build it.
    CustomViewsPopupMenu menu(*m.list().clientNames[0]);
    wxCommandEvent command(wxEVT_MENU, ORVANTIS_VIEW_MENU_DELETE_ID);
    command.SetEventObject(&menu);
    // The delete command sent to the list is handled by the custom-view handler pushed on the main
    // frame: "Alt" is deleted, and the frame's own binding never sees the command.
    m.list().GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(m.viewNames(), std::vector<std::string>{"Neu"});
    EXPECT_EQ(m.passedOn, 0);
}

TEST_F(ManageViewFrameTest, RightClickSelectsOnlyTheItemUnderTheMouseAndOpensItsMenu) {
    ManagedMap& m = *managed;
    for (char const* name : {"a", "b", "c"}) {
        ASSERT_NE(m.makeView(name, 1500), nullptr) << name;
    }
    // A separate frame lets the recording subclass stand in for the manager's list over the same
    // main model; Yield lets it lay out so HitTest can find rows.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(300, 300));
    auto* list = new RecordingViewListBox(frame, ORVANTIS_MANAGE_VIEW_LIST_ID, wxDefaultPosition, wxSize(300, 300),
                                          *m.main);
    frame->Show();
    wxTheApp->Yield(true);
    select(*list, {0, 2});
    int const rowHeight = list->GetCharHeight();
    auto rightClick = [&](int y) {
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.m_x = 10;
        press.m_y = y;
        press.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(press);
    };
    // With three rows in 300 pixels, y 280 lies below every item, so no menu opens and the
    // selection stays as it was.
    rightClick(280);  // below the last item
    EXPECT_TRUE(list->menus.empty());
    EXPECT_EQ(selections(*list), (std::vector<int>{0, 2}));

    int itemY = -1;
    // Probes in steps of half a row plus one so no row is skipped; with 16-pixel rows the step is
    // 9.
    for (int y = 1; y < 280 && itemY < 0; y += rowHeight / 2 + 1) {
        if (list->HitTest(wxPoint(10, y)) == 1) itemY = y;
    }
    ASSERT_GE(itemY, 0) << "the second item is on screen";
    // A right-click on a row replaces the whole selection with that row and opens the menu for its
    // view.
    rightClick(itemY);
    EXPECT_EQ(list->menus, std::vector<std::string>{"b"});
    EXPECT_EQ(selections(*list), std::vector<int>{1});
    // Deletes the list with its frame.
    delete frame;
}

TEST_F(ManageViewFrameTest, PrintAndExportNeedExactlyOneSelectedView) {
    ManagedMap& m = *managed;
    ASSERT_NE(m.makeView("a", 1500), nullptr);
    ASSERT_NE(m.makeView("b", 1500), nullptr);
    struct Case {
        int button;
        std::vector<int> chosen;
        Told expected;
    };
    // Each button and selection pair must produce exactly one message box with that caption and
    // text.
    Case const cases[] = {
        {ID_MANAGE_VIEW_PRINT_BUTTON, {}, {"No selected custom view", "Please select a custom view to print!"}},
        {ID_MANAGE_VIEW_PRINT_BUTTON, {0, 1},
         {"Too many selected custom view", "Please select only one custom view to print!"}},
        {ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, {}, {"No selected custom view", "Please select a custom view to export!"}},
        {ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, {0, 1},
         {"Too many selected custom view", "Please select only one custom view to export!"}},
    };
    for (Case const& c : cases) {
        select(m.list(), c.chosen);
        // A new MessageAnswer for each case, so told holds only that case's messages.
        MessageAnswer answer;
        m.press(c.button);
        EXPECT_EQ(answer.told, std::vector<Told>{c.expected});
    }
}

namespace {

// Reads the whole file as bytes; a missing file gives an empty string.
std::string contents(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates or truncates the file; the temporary stream is flushed and closed at the end of the
// statement.
void writeFile(std::string const& path, std::string const& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Equal to the 6 significant digits that view files keep.
::testing::AssertionResult sixDigits(double expected, double actual) {
    // The tolerance is relative: for an expected 1500 it allows 0.0075 either way, and for an
    // expected 0 only exact equality passes.
    if (std::fabs(expected - actual) <= 5e-6 * std::fabs(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " to 6 digits";
}

// Texts of the view's labels whose class character equals kind, taken at the view's own zoom.
std::vector<std::string> labelTexts(LabelizedView const& view, char kind) {
    std::vector<std::string> texts;
    for (Label const* label : view.view.labels) {
        if (label->getClassCharIdentifier() == kind) texts.push_back(label->getText(view.getZoomUpp()));
    }
    return texts;
}

// The limit named here is checked by the refusal test: a view 8000 pixels wide is refused and one
// 6999 wide is exported.
Told const TOO_BIG{"Image size too big",
                   "Image width and height must both be lower than 7000 pixels. Please increase zoom level or shrink "
                   "view area."};
Told const NOT_LABELLED{"Custom view not labelled",
                        "This custom view has no labels yet and cannot be printed or exported."};

}  // namespace

TEST_F(ManageViewFrameTest, ExportWritesTheViewUprightAtItsPixelSizeWhateverTheMainMapShows) {
    ManagedMap& m = *managed;
    TempDirectory dir;
    // A view whose size, zoom and year all differ from the main map's, so the export must render
    // with the view's own settings.
    ASSERT_NE(m.makeView("K\xc3\xbcste", 300, 800, 600, 1500.0), nullptr);
    ASSERT_NE(m.makeView("Jetzt", 1500), nullptr);
    double const mainUpp = m.map->ctx.upp;
    m.selectNames({"K\xc3\xbcste"});
    MessageAnswer answer;
    // A name without extension gets the chosen filter's.
    std::vector<FilePathRequest> requests = m.pressAnswering(ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, dir.file("bild"));
    EXPECT_TRUE(answer.told.empty()) << answer.told.front();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].message, "Export view");
    // The chooser proposes the view's name with the filter's extension.
    EXPECT_EQ(requests[0].defaultFile, wxString::FromUTF8("K\xc3\xbcste.png"));
    EXPECT_EQ(requests[0].parent, m.manager);

    wxImage image(wxString::FromUTF8(dir.file("bild.png").c_str()), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 800);
    EXPECT_EQ(image.GetHeight(), 600);
    // Upright: the scale bar's black and white is at the bottom left.
    auto dark = [&](int x0, int y0) {
        int count = 0;
        for (int y = y0; y < y0 + 60; ++y) {
            for (int x = x0; x < x0 + 200; ++x) count += image.GetRed(x, y) < 40 && image.GetGreen(x, y) < 40;
        }
        return count;
    };
    // The bottom-left block must hold more than twice the dark pixels of the top-left block plus
    // 50; an image written upside down would fail.
    EXPECT_GT(dark(40, 600 - 80), 2 * dark(40, 20) + 50);
    EXPECT_EQ(m.map->year, 1500) << "the main map is left alone";
    EXPECT_EQ(m.map->ctx.upp, mainUpp);
}

TEST_F(ManageViewFrameTest, PrintAndExportRefuseViewsThatCannotBeRendered) {
    ManagedMap& m = *managed;
    TempDirectory dir;
    // Only "Breit" is over the 7000-pixel limit; "Knapp" is one pixel under it.
    ASSERT_NE(m.makeView("Breit", 1500, 8000, 300, 200.0), nullptr);
    ASSERT_NE(m.makeView("Knapp", 1500, 6999, 300, 200.0), nullptr);
    ASSERT_NE(m.labelled("Breit"), nullptr);
    // Made and shown while the main map hides its labels: never labelled.
    m.map->setDisplayLayerVisible(DISPLAY_LAYER_LABELS, false);
    // Made with no settings while the main map hides labels, so it never gets a labelled form.
    m.main->createNewView("Leer", nullptr);
    ASSERT_EQ(m.labelled("Leer"), nullptr);
    m.selectNames({"Breit", "Knapp"});
    m.pressAnswering(ID_MANAGE_VIEW_EXPORT_BUTTON, dir.file("views.tcv"));

    // The views read back are held to the limits of new ones.
    ManagedMap fresh(*atlas);
    fresh.pressAnswering(ID_MANAGE_VIEW_IMPORT_BUTTON, dir.file("views.tcv"));
    ASSERT_EQ(fresh.viewNames(), (std::vector<std::string>{"Breit", "Knapp"}));
    struct Case {
        ManagedMap* map;
        char const* view;
        int button;
        std::vector<Told> told;
        size_t requests;
    };
    Case const cases[] = {
        {&fresh, "Breit", ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, {TOO_BIG}, 0},
        {&fresh, "Breit", ID_MANAGE_VIEW_PRINT_BUTTON, {TOO_BIG}, 0},
        {&m, "Leer", ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, {NOT_LABELLED}, 0},
        {&m, "Leer", ID_MANAGE_VIEW_PRINT_BUTTON, {NOT_LABELLED}, 0},
        {&fresh, "Knapp", ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, {}, 1},
    };
    for (Case const& c : cases) {
        c.map->selectNames({c.view});
        MessageAnswer answer;
        EXPECT_EQ(c.map->pressAnswering(c.button, dir.file("knapp.png")).size(), c.requests) << c.view;
        EXPECT_EQ(answer.told, c.told) << c.view;
    }
    // Only the last case wrote knapp.png, at the view's full pixel size.
    wxImage image(wxString::FromUTF8(dir.file("knapp.png").c_str()), wxBITMAP_TYPE_PNG);
    EXPECT_EQ(image.GetWidth(), 6999);
    EXPECT_EQ(image.GetHeight(), 300);
}

TEST_F(ManageViewFrameTest, PrintCancelledInItsDialogShowsNothingAndLeavesTheMainMap) {
    ManagedMap& m = *managed;
    ASSERT_NE(m.makeView("Alt", 300), nullptr);
    ASSERT_NE(m.makeView("Neu", 1500, 500, 500, 3000.0), nullptr);
    double const mainUpp = m.map->ctx.upp;
    m.selectNames({"Alt"});
    std::vector<std::string> titles;
    {
        // Every dialog is cancelled, and titles must be copied out before the hook goes out of
        // scope.
        ModalAnswer cancel([&](wxDialog&) { return wxID_CANCEL; });
        m.press(ID_MANAGE_VIEW_PRINT_BUTTON);
        titles = cancel.titles;
    }
    // Only the print dialog appeared: no message box follows the cancel.
    EXPECT_EQ(titles.size(), 1u) << "only the print dialog";
    EXPECT_EQ(m.map->year, 1500);
    EXPECT_EQ(m.map->ctx.upp, mainUpp);
}

TEST_F(ManageViewFrameTest, SavedViewsLoadIntoAFreshManagerWithTheirAreasBookmarksAndLabels) {
    ManagedMap& m = *managed;
    TempDirectory dir;
    std::string const coast = "K\xc3\xbcste";
    std::string const* coastView = m.makeView(coast, 1500, 600, 400, 1800.0);
    ASSERT_NE(coastView, nullptr);
    UnitRectangle const area = *m.main->viewManager.getCustomViewArea(coast);
    // A site placed a third across and a quarter down the view's area, so its position can be
    // checked after loading.
    UnitVector const place(area.x + area.width / 3, area.y + area.height / 4);
    m.sites.addSite(1500, coastView, "Hafen", place, SYMBOL_SQUARE, false, 9, OrvantisRGBColor(0.2f, 0.4f, 0.6f));
    m.main->overlayViewModel.addCustomLabel(UnitVector(area.x + area.width / 2, area.y + area.height / 2),
                                            "Mein Ort", FtFontType(2), OrvantisRGBColor(1.0f, 0.0f, 0.0f), 14);
    ASSERT_NE(m.makeView("Bergland", 300, 300, 500, 2500.0), nullptr);
    ASSERT_NE(m.makeView("Rest", 1500), nullptr);

    m.selectNames({coast, "Bergland"});
    MessageAnswer answer;
    // Two views are saved under a path without an extension; the saved file must gain ".tcv".
    std::vector<FilePathRequest> saved = m.pressAnswering(ID_MANAGE_VIEW_EXPORT_BUTTON, dir.file("views"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].message, "Save custom views");
    EXPECT_EQ(saved[0].defaultFile, "") << "no default name for two views";
    EXPECT_EQ(dir.names(), std::vector<std::string>{"views.tcv"}) << "no temporary file stays";
    ASSERT_TRUE(wxFileName::Exists(dir.file("views.tcv"))) << "the extension is added";

    ManagedMap fresh(*atlas);
    std::vector<FilePathRequest> loaded = fresh.pressAnswering(ID_MANAGE_VIEW_IMPORT_BUTTON, dir.file("views.tcv"));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].message, "Load custom views");
    EXPECT_TRUE(answer.told.empty()) << answer.told.front();
    // The fresh manager lists the loaded views sorted, each with its own year.
    EXPECT_EQ(items(fresh.list()), (std::vector<std::string>{"Bergland [year 300]", "K\xc3\xbcste [year 1500]"}));

    for (std::string const& name : {coast, std::string("Bergland")}) {
        UnitRectangle const* before = m.main->viewManager.getCustomViewArea(name);
        UnitRectangle const* after = fresh.main->viewManager.getCustomViewArea(name);
        ASSERT_NE(after, nullptr) << name;
        EXPECT_TRUE(sixDigits(before->x, after->x)) << name;
        EXPECT_TRUE(sixDigits(before->y, after->y)) << name;
        EXPECT_TRUE(sixDigits(before->width, after->width)) << name;
        EXPECT_TRUE(sixDigits(before->height, after->height)) << name;
        EXPECT_TRUE(sixDigits(m.main->viewManager.getCustomViewZoomUpp(name),
                              fresh.main->viewManager.getCustomViewZoomUpp(name)));
        LabelizedView const* original = m.labelled(name);
        LabelizedView const* read = fresh.labelled(name);
        // Loaded views must come back labelled, or they could not be printed or exported.
        ASSERT_NE(read, nullptr) << name << ": read labelled, ready to print";
        EXPECT_EQ(read->getDisplayedNames().size(), original->getDisplayedNames().size()) << name;
        EXPECT_TRUE(sixDigits(original->getViewArea().width, read->getViewArea().width)) << name;
    }
    EXPECT_EQ(labelTexts(*fresh.labelled(coast), 'm'), labelTexts(*m.labelled(coast), 'm'));
    EXPECT_FALSE(labelTexts(*m.labelled(coast), 'm').empty()) << "the custom label is there";

    ASSERT_EQ(fresh.sites.yearSites[15].size(), 1u);
    Site const& site = *fresh.sites.yearSites[15][0];
    EXPECT_EQ(site.name, "Hafen");
    // The loaded site must point at the fresh manager's view of that name, not at the original
    // one.
    EXPECT_EQ(site.customView, fresh.main->viewManager.getCustomView(coast));
    EXPECT_TRUE(sixDigits(place.x, site.location.x));
    EXPECT_TRUE(sixDigits(place.y, site.location.y));
    EXPECT_EQ(site.symbol, SYMBOL_SQUARE);
    EXPECT_EQ(site.size, 9);
    EXPECT_FLOAT_EQ(site.color.blue, 0.6f);
}

TEST_F(ManageViewFrameTest, SaveNeedsASelectionAsksBeforeReplacingAndTellsAFailureNamingTheFile) {
    ManagedMap& m = *managed;
    TempDirectory dir;
    ASSERT_NE(m.makeView("Ort", 1500), nullptr);
    {
        m.list().DeselectAll();
        MessageAnswer answer;
        // With no selection, the save is refused by a message box before any file chooser opens.
        EXPECT_TRUE(m.pressAnswering(ID_MANAGE_VIEW_EXPORT_BUTTON, dir.file("x.tcv")).empty());
        EXPECT_EQ(answer.told, (std::vector<Told>{{"No selected custom view", "Please select a custom view to save!"}}));
    }
    std::string const path = dir.file("old.tcv");
    // An existing file whose contents show whether the save replaced it.
    writeFile(path, "kept");
    m.selectNames({"Ort"});
    struct Case {
        int answer;
        bool replaced;
    };
    // Answering No to the replace question must leave the file alone, and Yes must overwrite it.
    for (Case const& c : {Case{wxID_NO, false}, Case{wxID_YES, true}}) {
        ModalAnswer question([&](wxDialog& dialog) {
            EXPECT_NE(dynamic_cast<wxMessageDialog&>(dialog).GetMessage().Find("old.tcv"), wxNOT_FOUND);
            return c.answer;
        });
        std::vector<FilePathRequest> requests = m.pressAnswering(ID_MANAGE_VIEW_EXPORT_BUTTON, path);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].defaultFile, "Ort.tcv") << "one view: its name";
        EXPECT_EQ(question.titles, std::vector<std::string>{"Save custom views"});
        EXPECT_EQ(contents(path) != "kept", c.replaced);
        // Selects the view again before the next case.
        m.selectNames({"Ort"});
    }

    // A path in a directory that does not exist, so the file cannot be written.
    std::string const unwritable = dir.file("missing/views.tcv");
    CollectingDiagnosticSink diagnostics;
    MessageAnswer answer;
    m.pressAnswering(ID_MANAGE_VIEW_EXPORT_BUTTON, unwritable);
    // The failure is reported both as a diagnostic and as a message box naming the file.
    EXPECT_TRUE(diagnostics.contains("ERROR: Custom views not saved: cannot write " + unwritable));
    EXPECT_EQ(answer.told,
              (std::vector<Told>{{"Save custom views", "The custom views could not be saved to this file:\n" + unwritable}}));
}

TEST_F(ManageViewFrameTest, LoadSkipsNamesInUseAndStopsAtTheFirstDamage) {
    ManagedMap& m = *managed;
    TempDirectory dir;
    ASSERT_NE(m.makeView("Alpha", 1500), nullptr);
    ASSERT_NE(m.makeView("Beta", 300), nullptr);
    // Made last, so Gamma is current and Alpha and Beta can be deleted between cases.
    ASSERT_NE(m.makeView("Gamma", 1500), nullptr);  // current: the others can go
    m.selectNames({"Alpha"});
    m.pressAnswering(ID_MANAGE_VIEW_EXPORT_BUTTON, dir.file("alpha.tcv"));
    m.selectNames({"Alpha", "Beta"});
    m.pressAnswering(ID_MANAGE_VIEW_EXPORT_BUTTON, dir.file("both.tcv"));
    std::string const both = contents(dir.file("both.tcv"));
    std::size_t const first = contents(dir.file("alpha.tcv")).size();
    ASSERT_GT(both.size(), first);
    // Cuts the two-view file halfway through what the second view adds; if the one-view file is
    // 1000 bytes and the two-view file 2100, the cut is at byte 1550.
    writeFile(dir.file("cut.tcv"), both.substr(0, first + (both.size() - first) / 2));
    writeFile(dir.file("other.tcv"), "not a view file\n");
    // As a hand edit leaves it: white space after the last view ends the file.
    writeFile(dir.file("blank-tail.tcv"), both + "\n \t\r\n\n");

    std::string const damaged =
        "This file is damaged or holds no custom views; the custom views before the damage were loaded:\n";
    struct Case {
        char const* what;
        std::vector<std::string> remove;
        std::string file;
        std::vector<std::string> names;
        std::vector<Told> told;
    };
    // The cases run in order on the same model, and each starts from the views the previous one
    // left. The first reports both existing names; the second removes Beta and loads it back. The
    // cut file loads Alpha before the damage, the other file and the missing file load nothing,
    // and the last case loads both with no message.
    Case const cases[] = {
        {"names in use", {}, "both.tcv", {"Alpha", "Beta", "Gamma"},
         {{"Load custom views",
           "These custom views were not loaded, since custom views of the same names exist:\nAlpha\nBeta"}}},
        {"one name in use", {"Beta"}, "both.tcv", {"Alpha", "Beta", "Gamma"},
         {{"Load custom views", "These custom views were not loaded, since custom views of the same names exist:\nAlpha"}}},
        {"cut in the second view", {"Alpha", "Beta"}, "cut.tcv", {"Alpha", "Gamma"},
         {{"Load custom views", damaged + dir.file("cut.tcv")}}},
        {"no view file", {}, "other.tcv", {"Alpha", "Gamma"}, {{"Load custom views", damaged + dir.file("other.tcv")}}},
        {"missing", {}, "missing.tcv", {"Alpha", "Gamma"},
         {{"Load custom views", "This file could not be opened:\n" + dir.file("missing.tcv")}}},
        {"white space after the last view", {"Alpha"}, "blank-tail.tcv", {"Alpha", "Beta", "Gamma"}, {}},
    };
    for (Case const& c : cases) {
        // Deletes these views before loading, so their names are free again.
        for (std::string const& name : c.remove) {
            ASSERT_TRUE(m.main->overlayViewModel.deleteView(name)) << c.what << ": " << name;
        }
        CollectingDiagnosticSink diagnostics;
        MessageAnswer answer;
        m.pressAnswering(ID_MANAGE_VIEW_IMPORT_BUTTON, dir.file(c.file));
        EXPECT_EQ(m.viewNames(), c.names) << c.what;
        EXPECT_EQ(answer.told, c.told) << c.what;
    }
    // The test expects these site slots to be empty after all the refused and damaged loads.
    EXPECT_EQ(m.sites.yearSites[3].size() + m.sites.yearSites[15].size(), 0u) << "nothing of a refused view stays";
}
