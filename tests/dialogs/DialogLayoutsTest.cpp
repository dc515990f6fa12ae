/*
 * Checks the dialog layout builders on a bare panel in a frame that is never shown. The control
 * ids must form one numbered series from 20000, and each builder must return its top sizer with
 * its windows in a fixed order. itemIds flattens a sizer into the ids of its windows, so a whole
 * layout compares in one expectation. The builders' two flags are checked only through their
 * effects: whether the sizer is installed on the panel, and whether a control already on the panel
 * is taken into the layout. Without a display each test skips, or fails when a display is
 * required.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "dialogs/DialogLayouts.h"
#include "tests/support/GlTestSupport.h"

namespace {

// The windows a sizer holds, in order, by id.
std::vector<int> itemIds(wxSizer const& sizer) {
    std::vector<int> ids;
    for (wxSizerItem const* item : sizer.GetChildren()) {
        // Spacers and nested sizers have no window and record 0, so index i in the vector still
        // matches GetItem(i).
        ids.push_back(item->IsWindow() ? item->GetWindow()->GetId() : 0);
    }
    return ids;
}

class DialogLayoutsTest : public testing::Test {
protected:
    void SetUp() override {
        if (!GlTestSupport::displayAvailable()) {
            // GTEST_FAIL returns from SetUp, so when a display is required the skip below is never
            // reached.
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the layouts";
            GTEST_SKIP() << "no display for the layouts";
        }
        frame = new wxFrame(nullptr, wxID_ANY, "layouts");
        panel = new wxPanel(frame);
    }
    void TearDown() override {
        // frame stays null when SetUp skipped. Destroy takes down the panel and every control the
        // builders created on it, so the tests never delete windows themselves.
        if (frame) frame->Destroy();
    }
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(DialogLayoutsTest, IdsAreOneSeriesFrom20000) {
    struct Case {
        int id;
        int value;
    };
    // Each case pairs an id constant with its expected number, so a shift anywhere in the series
    // fails with the number it should have.
    for (Case c : {Case{ID_TEXT, 20000}, Case{ORVANTIS_NAME_DIALOG_COLOR_ID, 20004}, Case{ID_LINE, 20005},
                   Case{ORVANTIS_VIEW_CREATION_ZOOMLVL_ID, 20011}, Case{ORVANTIS_VIEW_CREATION_PREVIEWMAP_ID, 20013},
                   Case{ORVANTIS_NAMES_LIST_CLOSE_ID, 20017}, Case{ORVANTIS_MANAGE_VIEW_LIST_ID, 20020},
                   Case{ID_MANAGE_VIEW_CLOSE_BUTTON, 20025},
                   Case{ORVANTIS_VIEW_CREATION_FONT_SIZE_RADIO_BOX_ID, 20030},
                   Case{ORVANTIS_SITE_DIALOG_TEXT_ID, 20045}, Case{ORVANTIS_SITE_DIALOG_COLOR_ID, 20048}}) {
        EXPECT_EQ(c.id, c.value);
    }
}

TEST_F(DialogLayoutsTest, ManagerPlacesTheExistingListAheadOfItsButtons) {
    // The list exists on the panel before the builder runs, so the builder can find it by id and
    // take it in as the first item.
    new wxListBox(panel, ORVANTIS_MANAGE_VIEW_LIST_ID);
    wxSizer* top = manageViewDialog(panel, false, true);
    EXPECT_EQ(panel->GetSizer(), top);
    EXPECT_EQ(itemIds(*top),
              (std::vector<int>{ORVANTIS_MANAGE_VIEW_LIST_ID, ID_MANAGE_VIEW_PRINT_BUTTON,
                                ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, ID_MANAGE_VIEW_EXPORT_BUTTON,
                                ID_MANAGE_VIEW_IMPORT_BUTTON, ID_LINE, ID_MANAGE_VIEW_CLOSE_BUTTON}));
    // Proportion 1 lets the list grow with the panel.
    EXPECT_EQ(top->GetItem(size_t(0))->GetProportion(), 1);
    EXPECT_EQ(dynamic_cast<wxButton*>(panel->FindWindow(ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON))->GetLabel(),
              "Export as image");
    // Item 6 is the close button, after the list, four buttons and the line.
    EXPECT_FALSE(top->GetItem(size_t(6))->GetFlag() & wxGROW) << "Close keeps its width";
}

TEST_F(DialogLayoutsTest, NamesListWithoutItsTreeSkipsItAndUnsetSizerStaysTheCallers) {
    // No tree was created on this panel, so position 0 holds a non-window item (id 0) and the
    // close button follows it.
    wxSizer* top = namesListDialog(panel, true, false);
    EXPECT_EQ(panel->GetSizer(), nullptr) << "not installed";
    EXPECT_EQ(itemIds(*top), (std::vector<int>{0, ORVANTIS_NAMES_LIST_CLOSE_ID})) << "the missing tree skipped";
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(panel->FindWindow(ORVANTIS_NAMES_LIST_SEARCHTXT_ID)), nullptr);
    // The sizer was not installed, so nothing owns it but the test.
    delete top;

    // A second panel keeps the controls made by the first call from being found by id here.
    wxPanel* other = new wxPanel(frame);
    new wxTreeCtrl(other, ORVANTIS_NAMES_LIST_TREE_ID);
    wxSizer* placed = namesListDialog(other, false, true);
    EXPECT_EQ(itemIds(*placed)[0], ORVANTIS_NAMES_LIST_TREE_ID);
    EXPECT_EQ(placed->GetItem(size_t(0))->GetProportion(), 2);
}

}  // namespace
