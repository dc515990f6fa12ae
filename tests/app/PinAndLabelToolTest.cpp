/*
 * Exercises the pin and label tools of the main map. ScriptedDialogs replaces the tool's dialogs:
 * it answers the site dialog with a fixed text and size, and it records the titles, the data first
 * shown and each menu request. The fixture selects the pin tool once the window is up. The last
 * test switches back to the view's own dialogs and answers the real modal dialogs through
 * ModalAnswer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "mainmodel/MainMapModel.h"
#include "app/MapToolDialogs.h"
#include "data/Constants.h"
#include "dialogs/DialogLayouts.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/ModalAnswer.h"
#include "views/Label.h"
#include "views/OverlayViewModel.h"
#include "views/Site.h"

namespace {

// Answers the tools' dialogs as a user would, and records what they were shown.
class ScriptedDialogs : public MapToolDialogs {
public:
    // Keeps the title and a copy of the data as it was shown, then overwrites text and size as a
    // user would type them; answer chooses OK or cancel.
    bool editSite(wxString const& title, SiteDialogData& data) override {
        titles.push_back(std::string(title.utf8_str()));
        shownSite = data;
        data.text = wxString::FromUTF8("Hafen");
        data.size = 9;
        return answer;
    }
    // The label dialog is always cancelled here.
    bool editCustomLabel(double, std::vector<Label const*> const&, LabelDialogData&) override { return false; }
    void showSiteMenu(wxWindow&, Site const& site, int year, std::string const* customView) override {
        menus.push_back(&site);
        menuYear = year;
        menuView = customView;
    }

    bool answer = true;
    std::vector<std::string> titles;
    SiteDialogData shownSite{};
    std::vector<Site const*> menus;
    int menuYear = -1;
    // Starts non-null so that a test can tell showSiteMenu was really passed null.
    std::string const* menuView = reinterpret_cast<std::string const*>(1);
};

class PinAndLabelToolTest : public MapWindowTest {
protected:
    // When the base setup left no view, nothing more can be set up, so SetUp returns early.
    void SetUp() override {
        MapWindowTest::SetUp();
        if (!view) {
            return;
        }
        view->mouseTool.setDialogs(&dialogs);
        // Icon index 3: 20 + 111 + 15 = 146, the pin tool.
        click(20 + 3 * 37 + 15, 35);
        ASSERT_EQ(view->mouseTool.currentTool, MainMapMouseControllerTool::PIN);
    }
    ScriptedDialogs dialogs;
};

TEST_F(PinAndLabelToolTest, DoubleClickCreatesABookmarkThroughTheDialogUnlessCancelled) {
    // Bookmarks are kept per century: 1300 / 100 = slice 13.
    int slice = model->year / 100;
    UnitVector point = mapPoint(330, 280);
    dialogs.answer = false;
    doubleClick(300, 260);
    EXPECT_TRUE(sites.yearSites[slice].empty()) << "cancelled";
    // Apart in time and place, so that the toolkit sees no triple click.
    pump(600);
    dialogs.answer = true;
    doubleClick(330, 280);
    ASSERT_EQ(dialogs.titles, (std::vector<std::string>{"Create bookmark", "Create bookmark"}));
    // The dialog opens empty: no text, symbol 0, size 4 and the custom site colour.
    EXPECT_EQ(dialogs.shownSite.text, wxString());
    EXPECT_EQ(dialogs.shownSite.symbol, SymbolType(0));
    EXPECT_EQ(dialogs.shownSite.size, 4);
    EXPECT_EQ(dialogs.shownSite.colour.red, CUSTOM_SITE_COLOR.red);
    ASSERT_EQ(sites.yearSites[slice].size(), 1u);
    Site const& site = *sites.yearSites[slice][0];
    EXPECT_EQ(site.name, "Hafen");
    EXPECT_EQ(site.size, 9);
    EXPECT_TRUE(site.drawArrow);
    EXPECT_EQ(site.customView, nullptr);
    // The bookmark lies at the double-clicked point within a pixel.
    EXPECT_NEAR(site.location.x, point.x, model->ctx.upp);
    EXPECT_NEAR(site.location.y, point.y, model->ctx.upp);
}

TEST_F(PinAndLabelToolTest, BookmarksAreDraggedAndTheirMenuOpensOnRightPress) {
    int slice = model->year / 100;
    sites.addSite(model->year, nullptr, "Furt", mapPoint(400, 300), SymbolType(0), true, 6, CUSTOM_SITE_COLOR);
    model->notify(&MapModel::MAP_STYLE_CHANGED);
    // A right press away from any bookmark opens no menu.
    rightClick(600, 450);
    EXPECT_TRUE(dialogs.menus.empty()) << "no bookmark there";
    rightClick(400, 300);
    ASSERT_EQ(dialogs.menus.size(), 1u);
    EXPECT_EQ(dialogs.menus[0], sites.yearSites[slice][0]);
    EXPECT_EQ(dialogs.menuYear, model->year);
    // In the automatic view the menu is given no custom view.
    EXPECT_EQ(dialogs.menuView, nullptr);

    double x = model->ctx.x;
    UnitVector target = mapPoint(460, 340);
    // Dragging from the bookmark moves the bookmark and leaves the map unpanned.
    drag(400, 300, 460, 340);
    Site const& site = *sites.yearSites[slice][0];
    EXPECT_NEAR(site.location.x, target.x, model->ctx.upp);
    EXPECT_NEAR(site.location.y, target.y, model->ctx.upp);
    EXPECT_EQ(model->ctx.x, x) << "the map stays";
    EXPECT_EQ(view->mouseTool.state, MainMapMouseControllerTool::IDLE);
}

TEST_F(PinAndLabelToolTest, TheLabelToolIsOfferedInACustomViewOnly) {
    // Creating a custom view makes icon 4, the label tool, both hit and selectable.
    view->mainMapModel.createNewView("Umland", nullptr);
    ASSERT_NE(view->mainMapModel.overlayViewModel.currentView, nullptr);
    pump(50);
    int labelIcon = 20 + 4 * 37 + 15;
    EXPECT_EQ(view->mouseTool.hit(labelIcon, 35, false), int(MainMapMouseControllerTool::LABEL));
    click(labelIcon, 35);
    EXPECT_EQ(view->mouseTool.currentTool, MainMapMouseControllerTool::LABEL);
    // Back to the automatic view: the information tool, not the hand.
    view->mainMapModel.selectView(nullptr);
    pump(50);
    EXPECT_EQ(view->mainMapModel.overlayViewModel.currentView, nullptr);
    EXPECT_EQ(view->mouseTool.currentTool, MainMapMouseControllerTool::INFORMATION);
}

TEST_F(PinAndLabelToolTest, ThePinAndLabelToolsOpenTheRealDialogs) {
    // From here on the view's real dialogs open, answered by ModalAnswer.
    view->mouseTool.setDialogs(&view->toolDialogs);
    int slice = model->year / 100;
    {
        // Checks the empty text and default size 4, types a name and confirms.
        ModalAnswer answer([](wxDialog& dialog) {
            auto& text = dynamic_cast<wxTextCtrl&>(*dialog.FindWindow(ORVANTIS_SITE_DIALOG_TEXT_ID));
            EXPECT_EQ(text.GetValue(), "");
            EXPECT_EQ(dynamic_cast<wxSpinCtrl&>(*dialog.FindWindow(ORVANTIS_SITE_DIALOG_SIZE_ID)).GetValue(), 4);
            text.SetValue("Hafen");
            return wxID_OK;
        });
        doubleClick(330, 280);
        EXPECT_EQ(answer.titles, std::vector<std::string>{"Create bookmark"});
    }
    ASSERT_EQ(sites.yearSites[slice].size(), 1u);
    EXPECT_EQ(sites.yearSites[slice][0]->name, "Hafen");

    view->mainMapModel.createNewView("Umland", nullptr);
    ASSERT_NE(view->mainMapModel.overlayViewModel.currentView, nullptr);
    pump(50);
    click(20 + 4 * 37 + 15, 35);
    ASSERT_EQ(view->mouseTool.currentTool, MainMapMouseControllerTool::LABEL);
    // Counted before the dialog so that the list it proposes can be compared with it.
    size_t neighbours = view->mainMapModel.getNeighbourLabels(PixelVector(500, 300)).size();
    unsigned proposals = 0;
    {
        ModalAnswer answer([&](wxDialog& dialog) {
            proposals = dynamic_cast<wxListBox&>(*dialog.FindWindow(ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID)).GetCount();
            EXPECT_EQ(dynamic_cast<wxSpinCtrl&>(*dialog.FindWindow(ORVANTIS_NAME_DIALOG_SIZE_ID)).GetValue(), 12);
            dynamic_cast<wxTextCtrl&>(*dialog.FindWindow(ORVANTIS_NAME_DIALOG_TEXT_ID)).SetValue("Marke");
            return wxID_OK;
        });
        // A pause so that the double click does not join the earlier click on the icon.
        pump(600);
        doubleClick(500, 300);
        EXPECT_EQ(answer.titles, std::vector<std::string>{"Create custom label"});
    }
    EXPECT_GE(proposals, neighbours) << "each neighbour label is proposed";
    // The custom label is looked up at the same pixel it was created at.
    LabelCustomPositionDescriptor placed = view->mainMapModel.getCustomLabel(PixelVector(500, 300));
    ASSERT_NE(placed.first, nullptr) << "the custom label is where it was asked for";
    EXPECT_EQ(placed.first->getText(1.0), "Marke");
}

}  // namespace
