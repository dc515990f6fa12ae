// The custom-view manager behind "Manage custom views" and the view-creation
// window behind "Customize view".

#include <wx/window.h>
#include <wx/weakref.h>

#include "dialogs/ManageViewFrame.h"
#include "dialogs/ViewCreationFrame.h"
#include "dialogs/ViewInfoPane.h"
#include "render/MapModel.h"
#include "shell/MyFrame.h"
#include "shell/ShellIds.h"
#include "tests/shell/ShellFixture.h"

// Closing the manager only hides it: the same window comes back on the next command, and only
// quitting destroys it.
TEST_F(ShellTest, ManageCustomViewsShowsTheSameWindowAfterItWasClosed) {
    ASSERT_TRUE(start());
    command(ORVANTIS_MENU_MANAGE_VIEWS_ID);
    ManageViewFrame* manager = app->getManageViewFrame();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(ORVANTIS_MANAGE_VIEW_FRAME_ID, manager->GetId());
    EXPECT_EQ(wxGetTranslation("Manage custom views"), manager->GetTitle());
    EXPECT_TRUE(manager->IsShown());
    // Waits until the window is really on screen and lets it settle before closing it.
    pumpUntil([manager] { return manager->IsShownOnScreen(); }, 2000);
    pump(300);
    manager->Close();
    pump(100);
    EXPECT_FALSE(manager->IsShown());
    command(ORVANTIS_MENU_MANAGE_VIEWS_ID);
    EXPECT_EQ(manager, app->getManageViewFrame());
    EXPECT_TRUE(manager->IsShown());

    // The weak reference turns null once the window is destroyed, which the check after quit
    // relies on.
    wxWeakRef<wxWindow> window(manager);
    quit();
    EXPECT_FALSE(window);
}

// "Customize view" on the current-view bar: one window while it is shown; once
// hidden, a new one over the main map's state of that moment.
TEST_F(ShellTest, CustomizeViewOpensOneCreationWindowAndANewOneAfterItWasClosed) {
    ASSERT_TRUE(start());
    wxWindow* button = app->getFrame()->FindWindow(ORVANTIS_CUSTOMIZE_VIEW_ID);
    ASSERT_NE(nullptr, button);
    // Sends the button event to the button's own handler, as a click does.
    auto click = [button] {
        wxCommandEvent event(wxEVT_BUTTON, ORVANTIS_CUSTOMIZE_VIEW_ID);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    click();
    ViewCreationFrame* first = app->getViewCreationFrame();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(ORVANTIS_VIEW_CREATION_FRAME_ID, first->GetId());
    EXPECT_EQ(wxGetTranslation("View creation"), first->GetTitle());
    EXPECT_TRUE(first->IsShown());
    pumpUntil([first] { return first->IsShownOnScreen(); }, 2000);
    // A click while the window is shown keeps the same window.
    click();
    EXPECT_EQ(first, app->getViewCreationFrame());

    wxWeakRef<wxWindow> old(first);
    first->Hide();
    app->getMapModel()->setYear(1500);
    click();
    pump(100);
    // The old window is gone only after events were pumped.
    EXPECT_FALSE(old);
    ViewCreationFrame* second = app->getViewCreationFrame();
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->IsShown());

    wxWeakRef<wxWindow> window(second);
    quit();
    EXPECT_FALSE(window);
}
