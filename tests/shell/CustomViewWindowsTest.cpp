// The custom-view manager behind "Manage custom views".

#include <wx/window.h>
#include <wx/weakref.h>

#include "dialogs/ManageViewFrame.h"
#include "shell/MyFrame.h"
#include "shell/ShellIds.h"
#include "tests/shell/ShellFixture.h"

TEST_F(ShellTest, ManageCustomViewsShowsTheSameWindowAfterItWasClosed) {
    ASSERT_TRUE(start());
    command(ORVANTIS_MENU_MANAGE_VIEWS_ID);
    ManageViewFrame* manager = app->getManageViewFrame();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(ORVANTIS_MANAGE_VIEW_FRAME_ID, manager->GetId());
    EXPECT_EQ(wxGetTranslation("Manage custom views"), manager->GetTitle());
    EXPECT_TRUE(manager->IsShown());
    pumpUntil([manager] { return manager->IsShownOnScreen(); }, 2000);
    pump(300);
    manager->Close();
    pump(100);
    EXPECT_FALSE(manager->IsShown());
    command(ORVANTIS_MENU_MANAGE_VIEWS_ID);
    EXPECT_EQ(manager, app->getManageViewFrame());
    EXPECT_TRUE(manager->IsShown());

    wxWeakRef<wxWindow> window(manager);
    quit();
    EXPECT_FALSE(window);
}
