/*
 * Tests the bookmarks list by building a real, shown frame and driving it the way a user would.
 * The fixture copies the small atlas's map model at year 1300, wraps it in a MainMapModel with a
 * CustomSites store, and pumps events so the toolkit lays the list out. Tests add bookmarks
 * through the store and read the list's lines back. They send it synthetic events or real keys
 * from wxUIActionSimulator, then check the store, the map's year and view, and the selection.
 * Menus come from the list's menuFactory, which tests replace so they can record or inspect menus
 * without any popping up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "mainmodel/MainMapModel.h"
#include "core/UnitRectangle.h"
#include "dialogs/CustomSitesPopupMenu.h"
#include "dialogs/CustomSitesPopupMenuHandler.h"
#include "panels/CustomSitesCheckBoxList.h"
#include "render/MapModel.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "views/CustomSites.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"
#include "views/Site.h"

namespace {

// The bookmarks list in a shown frame over the small atlas's map at year 1300,
// with the interaction model of the main map (no labelling worker).
class BookmarksListTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        // The atlas model is copied, so the shared model keeps its year and view. The year is
        // written directly because nothing observes the copy yet.
        model.reset(new MapModel(*atlas->model));
        model->year = 1300;
        mainModel.reset(new MainMapModel(*model, sites, false));
        frame = new wxFrame(nullptr, wxID_ANY, "bookmarks", wxPoint(40, 40), wxSize(300, 300));
        list = new CustomSitesCheckBoxList(frame, wxDefaultPosition, wxSize(300, 300), *mainModel, sites);
        frame->Show();
        // Lets the frame be realised before tests use HitTest, focus or simulated keys.
        pump(50);
    }
    void TearDown() override {
        // Destroy only schedules deletion, so the pump lets the frame and list go first. The list
        // is built on *mainModel, which is reset only afterwards.
        if (frame) frame->Destroy();
        pump(20);
        mainModel.reset();
    }
    // Yields at least once and keeps yielding for the given time, sleeping 1 ms between rounds.
    // Yield(true) does nothing if a yield is already running.
    static void pump(int milliseconds) {
        wxStopWatch watch;
        do {
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        } while (watch.Time() < milliseconds);
    }
    // Each bookmark gets its own x (1000000 + year) on the same y. Test bookmarks are therefore
    // told apart by their location as well as their name.
    Site* add(int year, std::string name, std::string const* view = nullptr) {
        return sites.addSite(year, view, name, UnitVector(1000000 + year, 4000000), SYMBOL_BORDERED_CIRCLE, true, 4,
                             OrvantisRGBColor());
    }
    std::vector<std::string> items() const {
        std::vector<std::string> texts;
        // Every line is read back as UTF-8 so it can be compared with plain strings.
        for (unsigned i = 0; i < list->GetCount(); ++i) texts.push_back(list->GetString(i).ToStdString(wxConvUTF8));
        return texts;
    }
    // Right-clicks the given line, at a point the toolkit lays it out on.
    void rightClick(int line) {
        pump(50);
        // Scans down one pixel at a time at x = 10 until HitTest reports the line. If the line is
        // not found in the list's 300 pixels, the ASSERT returns from this helper only.
        int y = 0;
        while (y < 300 && list->HitTest(wxPoint(10, y)) != line) ++y;
        ASSERT_LT(y, 300);
        // The event goes straight to the list's handler, which reads the position from m_x and
        // m_y; the real mouse is never moved.
        wxMouseEvent right(wxEVT_RIGHT_DOWN);
        right.SetEventObject(list);
        right.m_x = 10;
        right.m_y = y;
        list->GetEventHandler()->ProcessEvent(right);
    }
    std::string const* customView(std::string const& name) {
        UnitRectangle area(1000000, 1000000, 500000, 400000);
        // The returned name pointer is the view key that add passes to the store. Tests check it
        // is not null before using it.
        return mainModel->viewManager.createCustomView(1300, name, area, 1000.0);
    }

    // Members are destroyed in reverse order. That puts mainModel before model, and both before
    // the sites store they refer to.
    CustomSites sites;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<MainMapModel> mainModel;
    wxFrame* frame = nullptr;
    CustomSitesCheckBoxList* list = nullptr;
};

// Lines follow the store's century order, then the order of adding. So Harbour (year 0, shown as
// year 1) comes first, an empty name leaves a leading space, and the view's name follows the year.
TEST_F(BookmarksListTest, ListsEveryCenturyInStoreOrderWithYearAndView) {
    std::string const* view = customView("Rhine valley");
    ASSERT_NE(view, nullptr);
    add(1300, "Mill");
    add(0, "Harbour");
    add(1300, "Ford", view);
    add(2000, "");
    EXPECT_EQ(items(), (std::vector<std::string>{"Harbour [year: 1]", "Mill [year: 1300]",
                                                 "Ford [year: 1300, Rhine valley]", " [year: 2000]"}));
    // A rename and a change of year both rebuild the list.
    sites.modifySite(*sites.yearSites[13][0], "Old mill", SYMBOL_BORDERED_CIRCLE, 4, OrvantisRGBColor());
    EXPECT_EQ(items()[1], "Old mill [year: 1300]");
    list->SetSelection(1);
    // setYear notifies the change, and the rebuild drops the selection.
    model->setYear(1400);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
}

TEST_F(BookmarksListTest, RenamedCustomViewShowsItsNewNameAndPansKeepTheSelection) {
    std::string const* view = customView("Alps");
    ASSERT_NE(view, nullptr);
    add(1300, "Pass", view);
    add(1300, "Lake");
    list->SetSelection(1);
    // The custom-view aspect also comes with every pan: no rebuild then.
    mainModel->overlayViewModel.notify(&OverlayViewModel::OVERLAY_VIEW_CHANGED);
    EXPECT_EQ(list->GetSelection(), 1);
    // The rename does rebuild the list, which now shows the view's new name.
    ASSERT_TRUE(mainModel->overlayViewModel.renameView("Alps", "High Alps"));
    EXPECT_EQ(items(), (std::vector<std::string>{"Pass [year: 1300, High Alps]", "Lake [year: 1300]"}));
}

TEST_F(BookmarksListTest, DeleteRemovesTheBookmarkTheSelectedLineShows) {
    add(1300, "A");
    Site* b = add(1300, "B");
    add(1300, "C");
    // A removal the list is not told of (as during a bulk change): line 1
    // still shows B, which is now at index 0 of the store.
    sites.notifyRemoved = false;
    sites.removeSite(*sites.yearSites[13][0]);
    sites.notifyRemoved = true;
    list->SetSelection(1);
    wxKeyEvent del(wxEVT_KEY_DOWN);
    del.m_keyCode = WXK_DELETE;
    del.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(del);
    ASSERT_EQ(sites.yearSites[13].size(), 1u);
    EXPECT_EQ(sites.yearSites[13][0]->name, "C");
    // removedYearSites keeps removed bookmarks, with the latest at the back.
    EXPECT_EQ(sites.removedYearSites[13].back(), b);
    EXPECT_EQ(items(), (std::vector<std::string>{"C [year: 1300]"}));
}

// Real keys through the toolkit: only Delete with a selection is taken, every
// other key reaches the control.
TEST_F(BookmarksListTest, KeysTheListDoesNotUseReachTheControl) {
    add(1300, "A");
    add(1300, "B");
    add(1300, "C");
    // KEEP (-2) differs from wxNOT_FOUND (-1) and from every line index. The cases run in order,
    // so a KEEP case starts where the previous key left the selection.
    int const KEEP = -2;
    struct Case {
        int selectedBefore;  // KEEP: where the keys left it
        int key;
        int selectedAfter;
        size_t bookmarksAfter;
    };
    Case const cases[] = {
        {0, WXK_DOWN, 1, 3},
        {KEEP, WXK_DOWN, 2, 3},
        {KEEP, WXK_UP, 1, 3},
        {wxNOT_FOUND, WXK_DELETE, wxNOT_FOUND, 3},
        {1, WXK_DELETE, wxNOT_FOUND, 2},
    };
    wxUIActionSimulator simulator;
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from line " << c.selectedBefore);
        // Simulated keys go to the focused window of the active frame, so the frame is raised and
        // the list focused before each key.
        frame->Raise();
        list->SetFocus();
        if (c.selectedBefore == wxNOT_FOUND) {
            list->DeselectAll();
        } else if (c.selectedBefore != KEEP) {
            list->SetSelection(c.selectedBefore);
        }
        pump(30);
        // Without focus the keys would go elsewhere and every later expectation would be
        // meaningless.
        ASSERT_TRUE(list->HasFocus());
        simulator.Char(c.key);
        pump(60);
        EXPECT_EQ(list->GetSelection(), c.selectedAfter);
        EXPECT_EQ(sites.yearSites[13].size(), c.bookmarksAfter);
    }
}

TEST_F(BookmarksListTest, DoubleClickBringsTheMapToTheBookmarksCenturyAndView) {
    std::string const* view = customView("Delta");
    ASSERT_NE(view, nullptr);
    Site* general = add(800, "Ford");
    add(1300, "Mouth", view);
    list->SetSelection(0);
    // The event carries the list's window id, as the toolkit's own double-click event would.
    wxCommandEvent activate(wxEVT_LISTBOX_DCLICK, ORVANTIS_BOOKMARKS_LIST_ID);
    activate.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(activate);
    // Activating a bookmark with no view sets the map to its year and clears the current view. It
    // also centres the map on the bookmark's x, within one unit.
    EXPECT_EQ(model->year, 800);
    EXPECT_EQ(mainModel->overlayViewModel.currentView, nullptr);
    EXPECT_NEAR(model->ctx.getCenter().x, general->location.x, 1.0);
    // The list was rebuilt by the year change; the custom view's bookmark is line 1.
    list->SetSelection(1);
    list->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(model->year, 1300);
    EXPECT_EQ(mainModel->overlayViewModel.currentView, view);
}

TEST_F(BookmarksListTest, RightClickSelectsTheLineAndAsksForItsMenu) {
    add(1300, "A");
    add(1300, "B");
    std::vector<std::string> asked;
    // The factory records each call as name@year, plus "+view" when a view is passed. It returns
    // no menu, so nothing pops up.
    list->menuFactory = [&](Site const& site, int year, std::string const* view) {
        asked.push_back(site.name + "@" + std::to_string(year) + (view ? "+view" : ""));
        return std::unique_ptr<wxMenu>();
    };
    rightClick(1);
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetEventObject(list);
    right.m_x = 10;
    right.m_y = 280;  // below the lines
    list->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(asked, (std::vector<std::string>{"B@1300"}));
    EXPECT_EQ(list->GetSelection(), 1);
}

// The list starts with the dialogs' bookmark menu: the one a right click opens
// is made for the line's bookmark, the map's year and its current view.
TEST_F(BookmarksListTest, RightClickMakesTheBookmarkMenuForTheMapsCenturyAndView) {
    std::string const* view = customView("Delta");
    ASSERT_NE(view, nullptr);
    struct Case {
        int bookmarkYear;
        bool bookmarkInView;
        bool mapInView;
        std::vector<int> items;
    };
    std::vector<int> const modifyDelete{ORVANTIS_SITE_MENU_MODIFY_ID, ORVANTIS_SITE_MENU_DELETE_ID};
    std::vector<int> const copyModifyDelete{ORVANTIS_SITE_MENU_COPY_TO_CURRENT_ID, ORVANTIS_SITE_MENU_MODIFY_ID,
                                            ORVANTIS_SITE_MENU_DELETE_ID};
    Case const cases[] = {
        {1300, false, false, modifyDelete},    {800, false, false, copyModifyDelete}, {1300, true, true, modifyDelete},
        {1300, false, true, copyModifyDelete}, {1300, true, false, copyModifyDelete},
    };
    // The real factory is kept so each case can wrap it and inspect the menu it makes.
    BookmarkMenuFactory const real = list->menuFactory;
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "bookmark of " << c.bookmarkYear << (c.bookmarkInView ? " in" : " outside")
                                        << " the view, map " << (c.mapInView ? "in" : "outside") << " it");
        while (!sites.yearSites[8].empty()) sites.removeSite(*sites.yearSites[8][0]);
        while (!sites.yearSites[13].empty()) sites.removeSite(*sites.yearSites[13][0]);
        Site* site = add(c.bookmarkYear, "Mouth", c.bookmarkInView ? view : nullptr);
        mainModel->selectView(c.mapInView ? view : nullptr);
        std::vector<int> ids;
        CustomSitesPopupMenu const* made = nullptr;
        list->menuFactory = [&](Site const& s, int year, std::string const* current) {
            std::unique_ptr<wxMenu> menu = real(s, year, current);
            made = dynamic_cast<CustomSitesPopupMenu*>(menu.get());
            if (made) {
                EXPECT_EQ(made->site, site);
                // The menu carries the map's year, 1300, even for the bookmark of 800, and the
                // map's view, not the bookmark's.
                EXPECT_EQ(made->year, 1300);
                EXPECT_EQ(made->view, c.mapInView ? view : nullptr);
                for (wxMenuItem const* item : made->GetMenuItems()) ids.push_back(item->GetId());
            }
            return std::unique_ptr<wxMenu>();  // nothing pops up
        };
        rightClick(0);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(ids, c.items);
    }
}

// The whole path with the real menu up: a right click opens it, "Delete" is
// chosen with the keyboard, and the handler on the frame removes the bookmark.
TEST_F(BookmarksListTest, DeleteChosenInTheOpenedMenuRemovesTheLinesBookmark) {
    add(1300, "A");
    Site* b = add(1300, "B");
    CustomSitesPopupMenuHandler handler(sites);
    // The handler is pushed on the frame, so the Delete command the menu sends is handled there.
    frame->PushEventHandler(&handler);
    wxUIActionSimulator simulator;
    int opened = 0;
    wxTimer choose;
    // Runs once, 200 ms after the menu opens, giving it time to take keyboard focus.
    choose.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The menu holds "Modify" then "Delete".
        simulator.Char(WXK_DOWN);
        simulator.Char(WXK_DOWN);
        simulator.Char(WXK_RETURN);
    });
    // Should the keys go astray, Escape closes the menu so the test cannot hang.
    wxTimer rescue;
    rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { simulator.Char(WXK_ESCAPE); });
    list->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        // Only the first opening starts the timers; opened counts openings so the test can check
        // there was exactly one.
        if (opened++ == 0) {
            choose.StartOnce(200);
            rescue.Start(3000);
        }
        // Skip lets the menu-open event go on to its normal handling.
        event.Skip();
    });
    frame->Raise();
    rightClick(1);
    // Once rightClick returns the menu is closed, so no Escape may follow.
    rescue.Stop();
    pump(50);
    // The handler lives on the stack, so it is popped before it goes out of scope.
    frame->PopEventHandler();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(sites.yearSites[13].size(), 1u);
    EXPECT_EQ(sites.yearSites[13][0]->name, "A");
    EXPECT_EQ(sites.removedYearSites[13].back(), b);
    EXPECT_EQ(items(), (std::vector<std::string>{"A [year: 1300]"}));
}

}  // namespace
