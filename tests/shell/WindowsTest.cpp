// The names-list window, the about box and the wheel on the main frame.

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "dialogs/DialogLayouts.h"
#include "panels/NamesListTree.h"
#include "render/MapModel.h"
#include "shell/MyFrame.h"
#include "shell/NonCloseDestroyableFrame.h"
#include "shell/ShellIds.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ModalAnswer.h"

TEST_F(ShellTest, TheNamesListWindowIsMadeOnceAndOnlyHiddenByItsCloseBoxAndButton) {
    ASSERT_TRUE(start());
    // The first command creates the names-list window.
    command(ORVANTIS_MENU_NAMES_LIST_ID);
    NonCloseDestroyableFrame* names = app->getNamesFrame();
    ASSERT_NE(nullptr, names);
    EXPECT_TRUE(names->IsShown());
    EXPECT_EQ(wxGetTranslation("Names list"), names->GetTitle());
    EXPECT_EQ(app->getFrame(), names->GetParent());
    ASSERT_NE(nullptr, app->getNamesTree());
    EXPECT_EQ(ORVANTIS_NAMES_LIST_TREE_ID, app->getNamesTree()->GetId());

    // Typing in the search field: its events travel up to the main frame's handler.
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(names->FindWindow(ORVANTIS_NAMES_LIST_SEARCHTXT_ID));
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(wxGetTranslation("Enter the beginning of a name to search in the list"),
              field->GetToolTipText());
    wxTreeItemIdValue cookie;
    wxTreeItemId child = app->getNamesTree()->GetFirstChild(app->getNamesTree()->GetRootItem(), cookie);
    ASSERT_TRUE(child.IsOk());
    // A later name, typed whole, is selected.
    for (int i = 0; i < 5 && app->getNamesTree()->GetNextSibling(child).IsOk(); ++i) {
        child = app->getNamesTree()->GetNextSibling(child);
    }
    wxString target = app->getNamesTree()->GetItemText(child);
    // SetValue emits a text event, which the short pump lets the main frame's handler process.
    field->SetValue(target);
    pump(50);
    ASSERT_TRUE(app->getNamesTree()->GetSelection().IsOk());
    EXPECT_EQ(target, app->getNamesTree()->GetItemText(app->getNamesTree()->GetSelection()));

    // The close box hides it; the command shows the same window with its text.
    names->Close();
    pump(50);
    EXPECT_FALSE(names->IsShown());
    command(ORVANTIS_MENU_NAMES_LIST_ID);
    EXPECT_EQ(names, app->getNamesFrame());
    EXPECT_TRUE(names->IsShown());
    // The search text survives hiding and showing again.
    EXPECT_EQ(target, field->GetValue());

    // The toolkit shows a frame again after its frame extents come: wait for that.
    pumpUntil([names] { return names->IsShownOnScreen(); }, 2000);
    pump(300);
    // The "Close" button hides it too.
    wxButton* close = dynamic_cast<wxButton*>(names->FindWindow(ORVANTIS_NAMES_LIST_CLOSE_ID));
    ASSERT_NE(nullptr, close);
    wxCommandEvent click(wxEVT_BUTTON, ORVANTIS_NAMES_LIST_CLOSE_ID);
    click.SetEventObject(close);
    // A synthesized click goes to the button's own handler chain, as a real click would.
    close->GetEventHandler()->ProcessEvent(click);
    pump(50);
    EXPECT_FALSE(names->IsShown());
    EXPECT_EQ(names, app->getNamesFrame());
}

TEST_F(ShellTest, TheAboutBoxShowsTheAboutImageModally) {
    ASSERT_TRUE(writePng(resources + "/doc/about.png", 40, 30));
    ASSERT_TRUE(start());
    wxSize bitmapSize;
    // The callback receives the modal dialog and returns wxID_OK as its answer. It records the
    // size of the first child's bitmap, or (0, 0) when the bitmap is invalid. If that child is not
    // a static bitmap, the size stays default-constructed.
    ModalAnswer answer([&bitmapSize](wxDialog& dialog) {
        wxWindowList const& children = dialog.GetChildren();
        if (!children.empty()) {
            if (wxStaticBitmap* bitmap = dynamic_cast<wxStaticBitmap*>(children.front())) {
                bitmapSize = bitmap->GetBitmap().IsOk() ? bitmap->GetBitmap().GetSize() : wxSize(0, 0);
            }
        }
        return wxID_OK;
    });
    command(wxID_ABOUT);
    // Exactly one modal dialog was shown.
    ASSERT_EQ(1u, answer.titles.size());
    EXPECT_EQ(std::string(wxGetTranslation("About").utf8_str()), answer.titles[0]);
    EXPECT_EQ(wxSize(40, 30), bitmapSize);
}

TEST_F(ShellTest, AWheelEventReachingTheMainFrameChangesNothing) {
    ASSERT_TRUE(start());
    MapModel& model = *app->getMapModel();
    double upp = model.ctx.upp;
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(app->getFrame());
    // Rotation equal to the delta is one wheel notch.
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    // The frame's handler chain must consume the event, and the scale stays unchanged.
    EXPECT_TRUE(app->getFrame()->GetEventHandler()->ProcessEvent(wheel));
    EXPECT_EQ(upp, model.ctx.upp);
}
