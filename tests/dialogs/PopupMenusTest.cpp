#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "mainmodel/MainMapModel.h"
#include "data/Constants.h"
#include "data/Observer.h"
#include "dialogs/CustomSitesPopupMenu.h"
#include "dialogs/CustomSitesPopupMenuHandler.h"
#include "dialogs/CustomViewsPopupMenu.h"
#include "dialogs/CustomViewsPopupMenuHandler.h"
#include "dialogs/DialogLayouts.h"
#include "render/MapModel.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/KeptLog.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "views/CustomSites.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"
#include "views/Site.h"

namespace {

// The ids are kept in menu order, so a comparison checks the order of the items as well as which
// ones are present.
std::vector<int> itemIds(wxMenu const& menu) {
    std::vector<int> ids;
    for (wxMenuItem const* item : menu.GetMenuItems()) {
        ids.push_back(item->GetId());
    }
    return ids;
}

// Records each notified aspect by address. The aspects are static objects, so `count` matches them
// by identity.
class AspectCounter : public Observer {
public:
    void update(Observable*, ChangedAspect const* aspect) override { seen.push_back(aspect); }
    int count(ChangedAspect const& aspect) const { return int(std::count(seen.begin(), seen.end(), &aspect)); }
    std::vector<ChangedAspect const*> seen;
};

// A list of custom views as the manager keeps one: its own copy of a view's
// name, given to the menu, freed and made anew at every change of the views.
// The old copy is scribbled over before it goes, so that a read after the
// refill shows even without a memory checker.
class NameListStandIn : public Observer {
public:
    // Starts observing at once, so every later `OVERLAY_VIEW_CHANGED` on this model triggers a
    // refill.
    NameListStandIn(OverlayViewModel& model, std::string const& name) : name(new std::string(name)) { observe(model); }
    void update(Observable*, ChangedAspect const* aspect) override {
        if (aspect != &OverlayViewModel::OVERLAY_VIEW_CHANGED) {
            return;
        }
        // The fresh copy is taken before the old string is overwritten with '#' of the same
        // length. A menu still holding a reference to the old string would then read "###" instead
        // of the name.
        auto fresh = std::make_unique<std::string>(*name);
        name->assign(name->size(), '#');
        name = std::move(fresh);
        ++refills;
    }
    std::unique_ptr<std::string> name;
    int refills = 0;
};

// A frame standing for the main frame, with the two menu handlers pushed on
// it in the shell's order, over the small atlas's map model; a panel inside
// it is the window that shows the menus. Commands that the handlers pass on
// reach the frame itself and are counted there.
class PopupMenusTest : public SmallAtlasTest {
protected:
    // Without a display the test is skipped, or failed when a display is required. `frame` then
    // stays null, and `TearDown` relies on that.
    void SetUp() override {
        if (!GlTestSupport::displayAvailable()) {
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the menus";
            GTEST_SKIP() << "no display for the menus";
        }
        REQUIRE_OPENED_ATLAS(*atlas);
        mapModel = std::make_unique<MapModel>(*atlas->model);
        // Bookmarks added at 1500 fall in the shown century, while those at 300 fall in another
        // century.
        mapModel->year = 1500;
        main = std::make_unique<MainMapModel>(*mapModel, sites, false);
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        shower = new wxPanel(frame);
        // This binding on the frame is reached only by commands that neither pushed handler
        // consumes. `passedOn` therefore counts the commands the handlers let through.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++passedOn; });
        frame->PushEventHandler(new CustomSitesPopupMenuHandler(sites));
        // Pushed last, the views handler is the first to see each event, ahead of the bookmarks
        // handler.
        frame->PushEventHandler(new CustomViewsPopupMenuHandler(main->overlayViewModel));
    }
    void TearDown() override {
        // Both handlers are popped and deleted in the reverse order of their pushes before the
        // frame is destroyed. `main` is released afterwards.
        if (frame) {
            delete frame->PopEventHandler();
            delete frame->PopEventHandler();
            frame->Destroy();
        }
        main.reset();
    }

    // What the menu sends for the chosen item, from the window that showed it.
    void choose(wxMenu& menu, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&menu);
        // The event starts at the panel. Command events propagate to the parent, so it reaches the
        // frame's pushed handlers with the menu as its object.
        shower->GetEventHandler()->ProcessEvent(event);
    }
    void sendWithObject(wxObject* object, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(object);
        shower->GetEventHandler()->ProcessEvent(event);
    }
    // The new view's identity: the address of its name.
    std::string const* createView(std::string const& name) {
        // `createNewView` makes the new view current. The pointer is returned only if the current
        // view really carries that name, and null otherwise.
        main->createNewView(name, nullptr);
        std::string const* view = main->overlayViewModel.currentView;
        return view && *view == name ? view : nullptr;
    }
    std::vector<std::string> viewNames() const {
        auto const& names = main->viewManager.getExistingViews();
        return std::vector<std::string>(names.begin(), names.end());
    }

    CustomSites sites;
    std::unique_ptr<MapModel> mapModel;
    std::unique_ptr<MainMapModel> main;
    wxFrame* frame = nullptr;
    wxPanel* shower = nullptr;
    int passedOn = 0;
};

// Copy is offered only when the bookmark's century or view differs from the one shown. A general
// bookmark (null view) counts as differing once a custom view is shown, and a view bookmark counts
// as differing in the automatic view.
TEST_F(PopupMenusTest, BookmarkMenuOffersCopyOnlyForAnotherCenturyOrView) {
    std::string const* view = createView("Umland");
    ASSERT_NE(view, nullptr);
    std::vector<int> const both = {ORVANTIS_SITE_MENU_MODIFY_ID, ORVANTIS_SITE_MENU_DELETE_ID};
    std::vector<int> const withCopy = {ORVANTIS_SITE_MENU_COPY_TO_CURRENT_ID, ORVANTIS_SITE_MENU_MODIFY_ID,
                                       ORVANTIS_SITE_MENU_DELETE_ID};
    Site* general = sites.addSite(1500, nullptr, "a", UnitVector(0, 0), SYMBOL_CIRCLE, true, 4, CUSTOM_SITE_COLOR);
    Site* inView = sites.addSite(1500, view, "b", UnitVector(0, 0), SYMBOL_CIRCLE, true, 4, CUSTOM_SITE_COLOR);
    struct Case {
        char const* what;
        Site const* site;
        int year;
        std::string const* view;
        std::vector<int> expected;
    };
    for (Case const& c : {Case{"shown century and view", general, 1500, nullptr, both},
                          Case{"another century", general, 300, nullptr, withCopy},
                          Case{"general bookmark in a custom view", general, 1500, view, withCopy},
                          Case{"view bookmark in the automatic view", inView, 1500, nullptr, withCopy},
                          Case{"view bookmark in its view", inView, 1500, view, both}}) {
        CustomSitesPopupMenu menu(*c.site, c.year, c.view);
        EXPECT_EQ(itemIds(menu), c.expected) << c.what;
        EXPECT_EQ(menu.site, c.site);
    }
    CustomSitesPopupMenu menu(*general, 300, nullptr);
    // The label is read without mnemonics or accelerators.
    EXPECT_EQ(menu.FindItem(ORVANTIS_SITE_MENU_COPY_TO_CURRENT_ID)->GetItemLabelText(), "Copy on current map");
}

TEST_F(PopupMenusTest, CopyOnCurrentMapAddsANewBookmarkAndKeepsTheOld) {
    Site* old = sites.addSite(300, nullptr, "Furt", UnitVector(12.5, -3.0), SYMBOL_SQUARE, false, 7,
                              OrvantisRGBColor(0.2f, 0.4f, 0.6f));
    CustomSitesPopupMenu menu(*old, 1500, nullptr);
    // The handler must consume the command (`passedOn` stays 0). `yearSites` is indexed by
    // century: 300 lands at index 3 and 1500 at index 15.
    choose(menu, ORVANTIS_SITE_MENU_COPY_TO_CURRENT_ID);
    EXPECT_EQ(passedOn, 0);
    ASSERT_EQ(sites.yearSites[3].size(), 1u) << "the old one stays";
    ASSERT_EQ(sites.yearSites[15].size(), 1u);
    Site const& copy = *sites.yearSites[15][0];
    // The copy gets a new id, the menu's year and view, and every other field of the old bookmark.
    EXPECT_NE(copy.id, old->id);
    EXPECT_EQ(copy.year, 1500);
    EXPECT_EQ(copy.customView, nullptr);
    EXPECT_EQ(copy.name, "Furt");
    EXPECT_EQ(copy.location.x, 12.5);
    EXPECT_EQ(copy.location.y, -3.0);
    EXPECT_EQ(copy.symbol, SYMBOL_SQUARE);
    EXPECT_FALSE(copy.drawArrow);
    EXPECT_EQ(copy.size, 7);
    EXPECT_EQ(copy.color.blue, 0.6f);
}

TEST_F(PopupMenusTest, ModifyGoesThroughTheDialogAndDeleteAsksNothing) {
    Site* site = sites.addSite(1500, nullptr, "Furt", UnitVector(1, 2), SYMBOL_SQUARE, true, 7, CUSTOM_SITE_COLOR);
    AspectCounter counter;
    counter.observe(sites);
    CustomSitesPopupMenu menu(*site, 1500, nullptr);
    {
        // The dialog's name is changed before Cancel is returned. This checks that Cancel discards
        // edits already made in the dialog.
        ModalAnswer cancel([](wxDialog& dialog) {
            dynamic_cast<wxTextCtrl&>(*dialog.FindWindow(ORVANTIS_SITE_DIALOG_TEXT_ID)).SetValue("Hafen");
            return wxID_CANCEL;
        });
        choose(menu, ORVANTIS_SITE_MENU_MODIFY_ID);
        EXPECT_EQ(cancel.titles, std::vector<std::string>{"Modify bookmark"});
    }
    EXPECT_EQ(site->name, "Furt");
    EXPECT_TRUE(counter.seen.empty()) << "Cancel changes nothing";
    {
        // OK must find the dialog preset with the current name. Only the name and size are changed
        // here, so symbol and location must survive unchanged, and exactly one
        // `CUSTOM_SITE_CHANGED` must follow.
        ModalAnswer ok([](wxDialog& dialog) {
            auto& text = dynamic_cast<wxTextCtrl&>(*dialog.FindWindow(ORVANTIS_SITE_DIALOG_TEXT_ID));
            EXPECT_EQ(text.GetValue(), "Furt") << "preset";
            text.SetValue("Hafen");
            dynamic_cast<wxSpinCtrl&>(*dialog.FindWindow(ORVANTIS_SITE_DIALOG_SIZE_ID)).SetValue(12);
            return wxID_OK;
        });
        choose(menu, ORVANTIS_SITE_MENU_MODIFY_ID);
    }
    EXPECT_EQ(site->name, "Hafen");
    EXPECT_EQ(site->size, 12);
    EXPECT_EQ(site->symbol, SYMBOL_SQUARE);
    EXPECT_EQ(site->location.y, 2.0) << "the place stays";
    EXPECT_EQ(counter.count(CustomSites::CUSTOM_SITE_CHANGED), 1);

    // No `ModalAnswer` is active here, so delete must act without showing a dialog. It sends one
    // `CUSTOM_SITE_REMOVED`.
    choose(menu, ORVANTIS_SITE_MENU_DELETE_ID);
    EXPECT_TRUE(sites.yearSites[15].empty());
    EXPECT_EQ(counter.count(CustomSites::CUSTOM_SITE_REMOVED), 1);
    EXPECT_EQ(passedOn, 0);
}

TEST_F(PopupMenusTest, CommandsFromAnythingElseArePassedOn) {
    Site* site = sites.addSite(1500, nullptr, "Furt", UnitVector(1, 2), SYMBOL_SQUARE, true, 7, CUSTOM_SITE_COLOR);
    ASSERT_NE(createView("Umland"), nullptr);
    wxMenu plain;
    // The view menu is built from the first name in the manager's list.
    CustomViewsPopupMenu viewMenu(*main->viewManager.getExistingViews().begin());
    CustomSitesPopupMenu siteMenu(*site, 1500, nullptr);
    struct Case {
        wxObject* object;
        int id;
    };
    // Each case pairs an id with an object its handler does not own: no object, a plain menu, or
    // the other kind of popup menu. All six must reach the frame unhandled, and no bookmark or
    // view may change.
    Case const cases[] = {
        {nullptr, ORVANTIS_SITE_MENU_DELETE_ID},
        {&plain, ORVANTIS_SITE_MENU_MODIFY_ID},
        {&viewMenu, ORVANTIS_SITE_MENU_COPY_TO_CURRENT_ID},
        {&plain, ORVANTIS_VIEW_MENU_DELETE_ID},
        {&siteMenu, ORVANTIS_VIEW_MENU_RENAME_ID},
        {nullptr, ORVANTIS_VIEW_MENU_DELETE_ID},
    };
    for (Case const& c : cases) {
        sendWithObject(c.object, c.id);
    }
    EXPECT_EQ(passedOn, int(std::size(cases)));
    EXPECT_EQ(sites.yearSites[15].size(), 1u);
    EXPECT_EQ(viewNames(), std::vector<std::string>{"Umland"});
}

// The cases share state and run in order. Only the last one, "Neu", renames the view, so each
// earlier menu is still built from a name reading "Alt". Refusals leave the names as they are: an
// empty answer and the view's own name silently, a name taken by another view with one logged
// error.
TEST_F(PopupMenusTest, RenameUsesItsCopyOfTheNameWhileTheListRefillsUnderThePrompt) {
    std::string const* view = createView("Alt");
    ASSERT_NE(createView("Andere"), nullptr);
    Site* site = sites.addSite(1500, view, "Furt", UnitVector(1, 2), SYMBOL_SQUARE, true, 7, CUSTOM_SITE_COLOR);
    NameListStandIn list(main->overlayViewModel, "Alt");
    struct Case {
        char const* what;
        int answerCode;
        char const* answer;
        std::vector<std::string> names;
        size_t errors;
    };
    Case const cases[] = {
        {"cancelled", wxID_CANCEL, "Neu", {"Alt", "Andere"}, 0},
        {"emptied", wxID_OK, "", {"Alt", "Andere"}, 0},
        {"taken by another view", wxID_OK, "Andere", {"Alt", "Andere"}, 1},
        {"its own name", wxID_OK, "Alt", {"Alt", "Andere"}, 0},
        {"a new name", wxID_OK, "Neu", {"Andere", "Neu"}, 0},
    };
    for (Case const& c : cases) {
        KeptLog log;
        // `list.name` points at the latest fresh copy, still reading "Alt" until the final case
        // renames the view.
        CustomViewsPopupMenu menu(*list.name);
        ModalAnswer prompt([&](wxDialog& dialog) {
            auto& entry = dynamic_cast<wxTextEntryDialog&>(dialog);
            EXPECT_EQ(entry.GetValue(), "Alt") << c.what;
            // A change of the views arrives while the prompt is open.
            main->overlayViewModel.notify(&OverlayViewModel::OVERLAY_VIEW_CHANGED);
            entry.SetValue(c.answer);
            return c.answerCode;
        });
        choose(menu, ORVANTIS_VIEW_MENU_RENAME_ID);
        EXPECT_EQ(prompt.titles, std::vector<std::string>{"Rename custom view"}) << c.what;
        // The expected names are in sorted order; after the rename, "Andere" precedes "Neu".
        EXPECT_EQ(viewNames(), c.names) << c.what;
        ASSERT_EQ(log.errors.size(), c.errors) << c.what;
        if (c.errors) {
            EXPECT_EQ(log.errors[0], "An error occurred while renaming a custom view!");
        }
    }
    EXPECT_EQ(*view, "Neu") << "renamed in place";
    EXPECT_EQ(site->customView, view) << "its bookmarks follow";
    EXPECT_EQ(passedOn, 0);
}

// Delete shows no prompt. It removes the current view at once, which makes the list refill.
TEST_F(PopupMenusTest, DeleteRemovesTheCurrentViewAtOnceAndReportsAnUnknownOne) {
    ASSERT_NE(createView("Alt"), nullptr);
    ASSERT_NE(main->overlayViewModel.currentView, nullptr);
    NameListStandIn list(main->overlayViewModel, "Alt");
    {
        KeptLog log;
        CustomViewsPopupMenu menu(*list.name);
        choose(menu, ORVANTIS_VIEW_MENU_DELETE_ID);
        EXPECT_TRUE(log.errors.empty());
    }
    EXPECT_GE(list.refills, 1);
    EXPECT_TRUE(viewNames().empty());
    EXPECT_EQ(main->overlayViewModel.currentView, nullptr) << "back to the automatic view";

    // `list.name` still reads "Alt", which no longer exists. A second delete must log an error
    // rather than remove anything.
    KeptLog log;
    CustomViewsPopupMenu menu(*list.name);
    choose(menu, ORVANTIS_VIEW_MENU_DELETE_ID);
    EXPECT_EQ(log.errors, std::vector<std::string>{"An error occurred while deleting a custom view!"});
}

}  // namespace
