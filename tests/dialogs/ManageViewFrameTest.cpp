#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>

#include "app/MainMapModel.h"
#include "dialogs/CustomViewsPopupMenu.h"
#include "dialogs/CustomViewsPopupMenuHandler.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/ManageViewFrame.h"
#include "dialogs/ViewListBox.h"
#include "render/MapModel.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "views/CustomSites.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"

namespace {

std::vector<std::string> items(wxListBox const& list) {
    std::vector<std::string> result;
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        result.push_back(std::string(list.GetString(i).utf8_str()));
    }
    return result;
}

std::vector<int> selections(wxListBox const& list) {
    wxArrayInt chosen;
    list.GetSelections(chosen);
    return std::vector<int>(chosen.begin(), chosen.end());
}

void select(wxListBox& list, std::vector<int> const& chosen) {
    list.DeselectAll();
    for (int i : chosen) {
        list.SetSelection(i);
    }
}

// The toolkit's error log, kept instead of shown.
class KeptLog : public wxLog {
public:
    KeptLog() : previous(wxLog::SetActiveTarget(this)) {}
    ~KeptLog() override { wxLog::SetActiveTarget(previous); }
    std::vector<std::string> errors;

protected:
    void DoLogRecord(wxLogLevel level, wxString const& message, wxLogRecordInfo const&) override {
        if (level == wxLOG_Error) {
            errors.push_back(std::string(message.utf8_str()));
        }
    }

private:
    wxLog* previous;
};

// What message boxes said, each answered with OK.
struct Told {
    std::string caption;
    std::string text;
    bool operator==(Told const& other) const { return caption == other.caption && text == other.text; }
};
std::ostream& operator<<(std::ostream& out, Told const& told) {
    return out << "[" << told.caption << ": " << told.text << "]";
}

class MessageAnswer {
public:
    MessageAnswer()
        : hook([this](wxDialog& dialog) {
              auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
              told.push_back({std::string(dialog.GetTitle().utf8_str()),
                              box ? std::string(box->GetMessage().utf8_str()) : std::string()});
              return box && (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
          }) {}
    std::vector<Told> told;

private:
    ModalAnswer hook;
};

// A frame standing for the main frame over a main map model of its own, with
// the labelling worker running and the custom-view menu handler pushed on it,
// and the manager made as the shell makes it, shown. Commands that the
// handler passes on reach the frame itself and are counted there.
struct ManagedMap {
    explicit ManagedMap(OpenedAtlasFixture& atlas) {
        map = std::make_unique<MapModel>(*atlas.model);
        map->year = 1500;
        main = std::make_unique<MainMapModel>(*map, sites);
        main->overlayViewModel.startLabelization();
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++passedOn; });
        frame->PushEventHandler(new CustomViewsPopupMenuHandler(main->overlayViewModel));
        manager = new ManageViewFrame(frame, ORVANTIS_MANAGE_VIEW_FRAME_ID, "Manage custom views", wxPoint(50, 50),
                                      wxSize(600, 230), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, *main, sites,
                                      atlas.colours);
        manager->Show();
    }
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
    ViewListBox& list() { return *manager->viewList; }
    void press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(manager->FindWindow(id));
        manager->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
    std::vector<std::string> viewNames() const {
        auto const& names = main->viewManager.getExistingViews();
        return std::vector<std::string>(names.begin(), names.end());
    }

    CustomSites sites;
    std::unique_ptr<MapModel> map;
    std::unique_ptr<MainMapModel> main;
    wxFrame* frame = nullptr;
    ManageViewFrame* manager = nullptr;
    int passedOn = 0;
};

class ManageViewFrameTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        if (!GlTestSupport::displayAvailable()) {
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the manager";
            GTEST_SKIP() << "no display for the manager";
        }
        REQUIRE_OPENED_ATLAS(*atlas);
        managed = std::make_unique<ManagedMap>(*atlas);
    }
    void TearDown() override { managed.reset(); }

    std::unique_ptr<ManagedMap> managed;
};

// A list that records the menus it would pop up instead of showing them.
class RecordingViewListBox : public ViewListBox {
public:
    using ViewListBox::ViewListBox;
    std::vector<std::string> menus;

protected:
    void showMenu(CustomViewsPopupMenu& menu) override { menus.push_back(*menu.name); }
};

}  // namespace

TEST_F(ManageViewFrameTest, ListsViewsInByteOrderWithTheirYearsAndFollowsEveryChange) {
    ManagedMap& m = *managed;
    ASSERT_NE(m.makeView("beta", 1500), nullptr);
    ASSERT_NE(m.makeView("Zeta", 0), nullptr);
    ASSERT_NE(m.makeView("\xc3\x84ra", 300), nullptr);  // "Ära": after every ASCII name
    EXPECT_EQ(items(m.list()), (std::vector<std::string>{"Zeta [year 1]", "beta [year 1500]", "\xc3\x84ra [year 300]"}));
    ASSERT_EQ(m.list().clientNames.size(), 3u);
    EXPECT_EQ(*static_cast<std::string*>(m.list().GetClientData(2)), "\xc3\x84ra");

    // Hidden, the list still follows; each refill clears the selection.
    m.press(ID_MANAGE_VIEW_CLOSE_BUTTON);
    EXPECT_FALSE(m.manager->IsShown());
    select(m.list(), {0, 1});
    ASSERT_TRUE(m.main->overlayViewModel.renameView("beta", "alpha"));
    EXPECT_EQ(items(m.list()), (std::vector<std::string>{"Zeta [year 1]", "alpha [year 1500]", "\xc3\x84ra [year 300]"}));
    EXPECT_TRUE(selections(m.list()).empty());

    // The close box hides as well; shown again it is the same window.
    m.manager->Show();
    m.manager->Close();
    ASSERT_FALSE(wxPendingDelete.Member(m.manager)) << "only hidden, never destroyed by the user";
    EXPECT_FALSE(m.manager->IsShown());
    m.manager->Show();
    EXPECT_EQ(m.list().GetCount(), 3u);
    EXPECT_EQ(m.list().GetMinSize(), wxSize(200, 400));
    EXPECT_EQ(m.manager->FindWindow(ID_MANAGE_VIEW_PRINT_BUTTON)->GetToolTipText(), "Print selected view");
    EXPECT_EQ(m.manager->FindWindow(ID_MANAGE_VIEW_CLOSE_BUTTON)->GetToolTipText(), "");
}

TEST_F(ManageViewFrameTest, DeleteKeyDeletesEverySelectedViewAndPassesOtherKeysOn) {
    ManagedMap& m = *managed;
    for (char const* name : {"a", "b", "c", "d"}) {
        ASSERT_NE(m.makeView(name, 1500), nullptr) << name;
    }
    ASSERT_EQ(*m.main->overlayViewModel.currentView, "d");
    select(m.list(), {0, 2, 3});

    wxKeyEvent other(wxEVT_KEY_DOWN);
    other.m_keyCode = 'x';
    EXPECT_FALSE(m.list().GetEventHandler()->ProcessEvent(other)) << "passed on";
    EXPECT_EQ(m.viewNames().size(), 4u);

    KeptLog log;
    wxKeyEvent del(wxEVT_KEY_DOWN);
    del.m_keyCode = WXK_DELETE;
    EXPECT_TRUE(m.list().GetEventHandler()->ProcessEvent(del));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(m.viewNames(), std::vector<std::string>{"b"});
    EXPECT_EQ(items(m.list()), std::vector<std::string>{"b [year 1500]"});
    EXPECT_EQ(m.main->overlayViewModel.currentView, nullptr) << "the current view went: back to the automatic view";

    // Nothing selected: nothing happens.
    m.list().DeselectAll();
    EXPECT_TRUE(m.list().GetEventHandler()->ProcessEvent(del));
    EXPECT_EQ(m.viewNames(), std::vector<std::string>{"b"});
}

TEST_F(ManageViewFrameTest, DoubleClickMakesTheViewCurrentAtItsYear) {
    ManagedMap& m = *managed;
    std::string const* old = m.makeView("Alt", 300);
    ASSERT_NE(m.makeView("Neu", 1500), nullptr);
    ASSERT_EQ(m.map->year, 1500);
    wxCommandEvent click(wxEVT_LISTBOX_DCLICK, ORVANTIS_MANAGE_VIEW_LIST_ID);
    click.SetEventObject(&m.list());
    click.SetInt(0);
    click.SetClientData(m.list().GetClientData(0));
    m.list().GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m.main->overlayViewModel.currentView, old);
    EXPECT_EQ(m.map->year, 300);
    EXPECT_EQ(items(m.list()).size(), 2u);
}

TEST_F(ManageViewFrameTest, MenuCommandsFromTheListReachTheHandlerOnTheMainFrame) {
    ManagedMap& m = *managed;
    ASSERT_NE(m.makeView("Alt", 1500), nullptr);
    ASSERT_NE(m.makeView("Neu", 1500), nullptr);
    CustomViewsPopupMenu menu(*m.list().clientNames[0]);
    wxCommandEvent command(wxEVT_MENU, ORVANTIS_VIEW_MENU_DELETE_ID);
    command.SetEventObject(&menu);
    m.list().GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(m.viewNames(), std::vector<std::string>{"Neu"});
    EXPECT_EQ(m.passedOn, 0);
}

TEST_F(ManageViewFrameTest, RightClickSelectsOnlyTheItemUnderTheMouseAndOpensItsMenu) {
    ManagedMap& m = *managed;
    for (char const* name : {"a", "b", "c"}) {
        ASSERT_NE(m.makeView(name, 1500), nullptr) << name;
    }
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
    rightClick(280);  // below the last item
    EXPECT_TRUE(list->menus.empty());
    EXPECT_EQ(selections(*list), (std::vector<int>{0, 2}));

    int itemY = -1;
    for (int y = 1; y < 280 && itemY < 0; y += rowHeight / 2 + 1) {
        if (list->HitTest(wxPoint(10, y)) == 1) itemY = y;
    }
    ASSERT_GE(itemY, 0) << "the second item is on screen";
    rightClick(itemY);
    EXPECT_EQ(list->menus, std::vector<std::string>{"b"});
    EXPECT_EQ(selections(*list), std::vector<int>{1});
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
        MessageAnswer answer;
        m.press(c.button);
        EXPECT_EQ(answer.told, std::vector<Told>{c.expected});
    }
}
