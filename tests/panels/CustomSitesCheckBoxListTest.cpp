#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/MainMapModel.h"
#include "core/UnitRectangle.h"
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
        model.reset(new MapModel(*atlas->model));
        model->year = 1300;
        mainModel.reset(new MainMapModel(*model, sites, false));
        frame = new wxFrame(nullptr, wxID_ANY, "bookmarks", wxPoint(40, 40), wxSize(300, 300));
        list = new CustomSitesCheckBoxList(frame, wxDefaultPosition, wxSize(300, 300), *mainModel, sites);
        frame->Show();
        pump(50);
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        pump(20);
        mainModel.reset();
    }
    static void pump(int milliseconds) {
        wxStopWatch watch;
        do {
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        } while (watch.Time() < milliseconds);
    }
    Site* add(int year, std::string name, std::string const* view = nullptr) {
        return sites.addSite(year, view, name, UnitVector(1000000 + year, 4000000), SYMBOL_BORDERED_CIRCLE, true, 4, OrvantisRGBColor());
    }
    std::vector<std::string> items() const {
        std::vector<std::string> texts;
        for (unsigned i = 0; i < list->GetCount(); ++i) texts.push_back(list->GetString(i).ToStdString(wxConvUTF8));
        return texts;
    }
    std::string const* customView(std::string const& name) {
        UnitRectangle area(1000000, 1000000, 500000, 400000);
        return mainModel->viewManager.createCustomView(1300, name, area, 1000.0);
    }

    CustomSites sites;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<MainMapModel> mainModel;
    wxFrame* frame = nullptr;
    CustomSitesCheckBoxList* list = nullptr;
};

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
    EXPECT_EQ(sites.removedYearSites[13].back(), b);
    EXPECT_EQ(items(), (std::vector<std::string>{"C [year: 1300]"}));
}

// Real keys through the toolkit: only Delete with a selection is taken, every
// other key reaches the control.
TEST_F(BookmarksListTest, KeysTheListDoesNotUseReachTheControl) {
    add(1300, "A");
    add(1300, "B");
    add(1300, "C");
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
        frame->Raise();
        list->SetFocus();
        if (c.selectedBefore == wxNOT_FOUND) {
            list->DeselectAll();
        } else if (c.selectedBefore != KEEP) {
            list->SetSelection(c.selectedBefore);
        }
        pump(30);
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
    wxCommandEvent activate(wxEVT_LISTBOX_DCLICK, ORVANTIS_BOOKMARKS_LIST_ID);
    activate.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(activate);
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
    list->menuFactory = [&](Site const& site, int year, std::string const* view) {
        asked.push_back(site.name + "@" + std::to_string(year) + (view ? "+view" : ""));
        return std::unique_ptr<wxMenu>();
    };
    // A point on the second line, as the toolkit lays the lines out.
    pump(50);
    int y = 0;
    while (y < 300 && list->HitTest(wxPoint(10, y)) != 1) ++y;
    ASSERT_LT(y, 300);
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetEventObject(list);
    right.m_x = 10;
    right.m_y = y;
    list->GetEventHandler()->ProcessEvent(right);
    right.m_y = 280;  // below the lines
    list->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(asked, (std::vector<std::string>{"B@1300"}));
    EXPECT_EQ(list->GetSelection(), 1);
}

}  // namespace
