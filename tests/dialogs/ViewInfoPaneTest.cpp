/*
 * Tests the view chooser bar, a combo box that lists the automatic view and then the custom views,
 * and moves the main map when one is picked. The fixture puts a real frame and pane over a main
 * map model, adds views through the view manager, and then calls viewsChanged so the chooser
 * rebuilds its list. choose imitates a user pick by sending the combo box's own event. Two
 * observers watch the overlay-view model: one counts change notifications, and the other renames a
 * view from inside one. Without a display the tests skip, or fail when the support code requires a
 * display.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "mainmodel/MainMapModel.h"
#include "data/Observer.h"
#include "dialogs/ViewComboBox.h"
#include "dialogs/ViewInfoPane.h"
#include "render/MapModel.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "views/CustomSites.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"

namespace {

// Counts the overlay-view changes the main map's model passes on.
class ViewChangeCounter : public Observer {
public:
    void update(Observable*, ChangedAspect const* aspect) override {
        // Aspects are compared by address, so only OVERLAY_VIEW_CHANGED counts and any other
        // aspect from the same source is ignored.
        if (aspect == &OverlayViewModel::OVERLAY_VIEW_CHANGED) ++changes;
    }
    int changes = 0;
};

// Renames a view on the first overlay-view change it sees, from inside that
// notification, as the custom-view manager may while the chooser is busy.
class RenamerOnChange : public Observer {
public:
    RenamerOnChange(OverlayViewModel& model, std::string from, std::string to)
        : model(model), from(std::move(from)), to(std::move(to)) {
        // Registers at construction, so it sees each change notification sent from then on.
        observe(model);
    }
    void update(Observable*, ChangedAspect const* aspect) override {
        if (aspect == &OverlayViewModel::OVERLAY_VIEW_CHANGED && !done) {
            // The flag is set before renaming because the rename sends its own change
            // notification, which re-enters update; without the flag that would rename again.
            done = true;
            renamed = model.renameView(from, to);
        }
    }
    OverlayViewModel& model;
    std::string from, to;
    bool done = false;
    bool renamed = false;
};

// The chooser bar in a frame over the small atlas's map model at year 1500,
// with a main map model whose labelling worker does not run.
class ViewInfoPaneTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        if (!GlTestSupport::displayAvailable()) {
            // GTEST_FAIL returns from SetUp, so the skip below is reached only when a display is
            // not required.
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the view chooser";
            GTEST_SKIP() << "no display for the view chooser";
        }
        REQUIRE_OPENED_ATLAS(*atlas);
        mapModel = std::make_unique<MapModel>(*atlas->model);
        mapModel->year = 1500;
        main = std::make_unique<MainMapModel>(*mapModel, sites, false);
        frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(500, 60));
        pane = new ViewInfoPane(frame, wxID_ANY, wxPoint(0, 0), wxSize(-1, 25), wxNO_BORDER, *main);
        frame->Show();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        main.reset();
    }

    void addView(std::string const& name, int year, UnitRectangle const& area, double upp = 1000.0) {
        main->viewManager.createCustomView(year, name, area, upp);
    }
    void addView(std::string const& name, int year) {
        RenderingContext const& ctx = mapModel->ctx;
        // The area starts at the context's origin with half its width and height, and uses the
        // default 1000 units per pixel.
        addView(name, year, UnitRectangle(ctx.x, ctx.y, ctx.width / 2, ctx.height / 2));
    }
    void viewsChanged() { main->overlayViewModel.notify(&OverlayViewModel::OVERLAY_VIEW_CHANGED); }

    std::vector<wxString> items() const {
        std::vector<wxString> texts;
        for (unsigned i = 0; i < pane->comboBox->GetCount(); ++i) texts.push_back(pane->comboBox->GetString(i));
        return texts;
    }
    // The user picks item i, as the combo box reports it.
    void choose(int item) {
        ViewComboBox* box = pane->comboBox;
        // SetSelection sends no event by itself, so the combobox event is built by hand and sent
        // to the box's handler.
        box->SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        // The handler reads the item from the event's int; with wxNOT_FOUND it gets -1.
        event.SetInt(item);
        box->GetEventHandler()->ProcessEvent(event);
    }
    std::string current() const {
        std::string const* view = main->overlayViewModel.currentView;
        // A null current view means the automatic view.
        return view ? *view : std::string("(automatic)");
    }

    CustomSites sites;
    std::unique_ptr<MapModel> mapModel;
    std::unique_ptr<MainMapModel> main;
    wxFrame* frame = nullptr;
    ViewInfoPane* pane = nullptr;
};

TEST_F(ViewInfoPaneTest, ListsTheAutomaticViewThenCustomViewsInByteOrderWithTheirYears) {
    EXPECT_EQ(items(), std::vector<wxString>{"*automatic*"});
    EXPECT_EQ(pane->comboBox->GetSelection(), 0);
    EXPECT_EQ(pane->comboBox->GetId(), ORVANTIS_VIEW_COMBO_ID);
    EXPECT_NE(pane->FindWindow(ORVANTIS_CUSTOMIZE_VIEW_ID), nullptr);

    addView("beta", 300);
    addView("Beta", 1800);
    addView("Alpha", 1800);
    // Year 0 is listed as "year 1", as the expected list shows.
    addView("Null", 0);
    addView("Rom \xc3\xbc", 1500);
    viewsChanged();
    // Byte order puts the capitals 'A', 'B', 'N' and 'R' before the lowercase 'b', so "Beta" comes
    // before "beta", and the UTF-8 name sorts by its bytes.
    std::vector<wxString> expected = {"*automatic*", "Alpha [year 1800]", "Beta [year 1800]", "Null [year 1]",
                                      wxString::FromUTF8("Rom \xc3\xbc [year 1500]"), "beta [year 300]"};
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(pane->comboBox->GetSelection(), 0);
    // Client names hold one entry per custom view and none for the automatic item, so item 4 maps
    // to clientNames[3].
    ASSERT_EQ(pane->comboBox->clientNames.size(), 5u);
    EXPECT_EQ(pane->comboBox->GetClientData(4), pane->comboBox->clientNames[3].get());
    EXPECT_EQ(*pane->comboBox->clientNames[3], "Rom \xc3\xbc");
}

TEST_F(ViewInfoPaneTest, ChoosingMovesTheMapToTheViewAndTheListFollowsTheModel) {
    addView("Rom", 300);
    addView("Wien", 1500);
    viewsChanged();
    ViewChangeCounter counter;
    counter.observe(*main);

    struct Step {
        char const* what;
        int item;
        char const* current;
        int year;
        bool changed;  // an overlay-view change passed on
    } const steps[] = {
        {"a view of another century", 1, "Rom", 300, true},
        {"the view already current", 1, "Rom", 300, false},
        {"the automatic view", 0, "(automatic)", 300, true},
        {"a view of this century", 2, "Wien", 1500, true},
        {"no selection reads as the automatic view", wxNOT_FOUND, "(automatic)", 1500, true},
    };
    for (Step const& s : steps) {
        // Reset before each step, so a step is judged only by its own notifications.
        counter.changes = 0;
        UnitVector before = mapModel->ctx.getCenter();
        choose(s.item);
        EXPECT_EQ(current(), s.current) << s.what;
        EXPECT_EQ(mapModel->year, s.year) << s.what;
        EXPECT_EQ(counter.changes > 0, s.changed) << s.what;
        // The selection is rebuilt from the model, so it is derived from the expected current
        // view: "Rom" is item 1, "Wien" is item 2, and anything else is item 0.
        int shown = std::string(s.current) == "Rom" ? 1 : std::string(s.current) == "Wien" ? 2 : 0;
        EXPECT_EQ(pane->comboBox->GetSelection(), shown) << s.what << ": the model's state, rebuilt";
        // Covers item 0 and wxNOT_FOUND, both of which read as the automatic view.
        if (s.item <= 0) {
            EXPECT_EQ(mapModel->ctx.getCenter().x, before.x) << "the automatic view leaves the map where it is";
        }
    }
}

TEST_F(ViewInfoPaneTest, DeletingRenamingAndChangingTheYearRebuildTheList) {
    addView("Alt", 1500);
    addView("Rom", 300);
    viewsChanged();
    choose(1);
    ASSERT_EQ(current(), "Alt");

    ASSERT_TRUE(main->overlayViewModel.renameView("Alt", "Neu"));
    EXPECT_EQ(items(), (std::vector<wxString>{"*automatic*", "Neu [year 1500]", "Rom [year 300]"}));
    // The rename sorts "Neu" into the same place as "Alt", so index 1 still points at the current
    // view.
    EXPECT_EQ(pane->comboBox->GetSelection(), 1) << "the renamed view stays current";

    ASSERT_TRUE(main->overlayViewModel.deleteView("Neu"));
    EXPECT_EQ(items(), (std::vector<wxString>{"*automatic*", "Rom [year 300]"}));
    EXPECT_EQ(pane->comboBox->GetSelection(), 0) << "deleting the current view brings back the automatic view";

    choose(1);
    ASSERT_EQ(current(), "Rom");
    mapModel->setYear(1500);
    EXPECT_EQ(current(), "(automatic)") << "a custom view of another century is left on a change of year";
    EXPECT_EQ(pane->comboBox->GetSelection(), 0);
}

TEST_F(ViewInfoPaneTest, ChoosingWhileTheChangeRenamesTheViewKeepsNoStaleName) {
    addView("Alt", 1500);
    addView("Andere", 1500);
    viewsChanged();
    // It renames inside the selection's notification, after the chooser has
    // rebuilt its list once; the rename rebuilds it again.
    RenamerOnChange renamer(main->overlayViewModel, "Alt", "Neu");
    // Item 1 is "Alt"; the rename inside the notification turns it into "Neu", which sorts after
    // "Andere" and so ends up at index 2.
    choose(1);
    EXPECT_TRUE(renamer.renamed);
    EXPECT_EQ(current(), "Neu");
    EXPECT_EQ(items(), (std::vector<wxString>{"*automatic*", "Andere [year 1500]", "Neu [year 1500]"}));
    EXPECT_EQ(pane->comboBox->GetSelection(), 2);
    // Item 1 is now "Andere"; choosing it shows that the item's client name comes from the latest
    // rebuild, not from the list as it was before the rename.
    choose(1);
    EXPECT_EQ(current(), "Andere");
}

}  // namespace
