/*
 * Exercises the view creation window that the shell opens over the main map. The fixture shows a
 * main frame holding a `MainMapView` and waits until its GL context is initialised. Each opened
 * window is tracked by a weak reference and edits its own copy of a map model while sharing the
 * main view's context, renderer and main map model. The tests cover the order of checks on OK, the
 * proposed default name, the layout's order, ids and tips, the layout function run on a plain
 * panel, and how Cancel and the two kinds of close behave. Teardown destroys the surviving windows
 * first. It then stops the labelling thread, finishes rendering and releases the GL resources
 * while the context is current, and destroys the frame last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/MainMapView.h"
#include "dialogs/ControlMapPreview.h"
#include "dialogs/ControlMapView.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/ImportSettingsComboBox.h"
#include "dialogs/ViewCreationFrame.h"
#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "tests/support/EventPump.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "views/CustomSites.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"

namespace {

// The creation window has a caption and system menu, and floats over the main frame.
const long CREATION_STYLE = wxCAPTION | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxCLIP_CHILDREN;

// A shown main frame over the small atlas at year 1300 with a main map view,
// whose context, renderer, model and labelling worker the creation windows
// use, as the shell opens them.
class ViewCreationFrameTest : public SmallAtlasTest {
protected:
    // Without a display the test is skipped or failed, leaving `mainView` null so that teardown
    // skips the GL cleanup.
    void SetUp() override {
        if (!GlTestSupport::displayAvailable()) {
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the creation window";
            GTEST_SKIP() << "no display for the creation window";
        }
        REQUIRE_OPENED_ATLAS(*atlas);
        mainModel.reset(new MapModel(*atlas->model));
        mainModel->year = 1300;
        frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxDefaultSize);
        mainView = new MainMapView(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300), 0, *mainModel, sites,
                                   atlas->colours);
        wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(mainView, 0);
        frame->SetSizerAndFit(sizer);
        frame->Show();
        // Events are pumped for up to 10 seconds until the main map is shown and its GL is
        // initialised. The creation windows need that context.
        ASSERT_TRUE(pumpUntil([this] { return mainView->IsShownOnScreen() && mainView->glInitialised; }))
            << "the main map was never painted";
    }

    void TearDown() override {
        // The weak references are null for windows already destroyed, for example by a forced
        // close or an explicit `Destroy`, so no window is destroyed twice.
        for (wxWeakRef<wxWindow>& window : windows) {
            if (window) window->Destroy();
        }
        // Pumping lets the pending destroys run before the labelling thread and the GL resources
        // they may use are torn down.
        pump(20);
        if (mainView) {
            viewManager().stopLabelizationThread();
            mainView->finishRendering();
            // The GL utilities and fonts are released only if the shared context can be made
            // current on the main view.
            if (mainView->getContext()->SetCurrent(*mainView)) {
                destroyGlUtils();
                GlFontsManager::destroy();
            }
        }
        if (frame) {
            frame->Destroy();
            pump(20);
        }
    }

    static void pump(int milliseconds) { pumpEvents(milliseconds); }
    static bool pumpUntil(std::function<bool()> const& done, int timeoutMilliseconds = 10000) {
        return pumpEventsUntil(done, timeoutMilliseconds);
    }

    OverlayViewManager& viewManager() { return mainView->mainMapModel.viewManager; }

    // A creation window as "Customize view" opens it, over source (the main
    // map's model by default), shown and painted.
    ViewCreationFrame* open(MapModel* source = nullptr) {
        // The window receives the main view's context, renderer and main map model, but works on
        // its own editor copy of `source`.
        auto* window = new ViewCreationFrame(frame, ORVANTIS_VIEW_CREATION_FRAME_ID, "View creation", wxPoint(50, 50),
                                             wxSize(600, 230), CREATION_STYLE, mainView->getContext(),
                                             source ? *source : *mainModel, mainView->dataRenderer,
                                             mainView->mainMapModel);
        windows.push_back(window);
        window->Show();
        // EXPECT rather than ASSERT is used here, so the window is still returned and the calling
        // test goes on after a failed wait.
        EXPECT_TRUE(pumpUntil([window] {
            return window->controlMapPreview && window->controlMapPreview->glInitialised;
        })) << "the creation window's canvases were never painted";
        return window;
    }

    static wxTextCtrl* nameField(ViewCreationFrame* window) {
        return wxDynamicCast(window->FindWindow(ORVANTIS_VIEW_CREATION_TITLE_ID), wxTextCtrl);
    }
    // If the field is missing or is not a text control, "(missing)" is returned. A comparison then
    // fails cleanly instead of dereferencing null.
    static wxString fieldText(ViewCreationFrame* window, int id) {
        wxTextCtrl* field = wxDynamicCast(window->FindWindow(id), wxTextCtrl);
        return field ? field->GetValue() : wxString("(missing)");
    }
    // A click on OK or Cancel, as the button sends it.
    static void press(ViewCreationFrame* window, int buttonId) {
        // The event goes straight to the button's handler with the button as its object, the same
        // as a click would send.
        wxWindow* button = window->FindWindow(buttonId);
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, buttonId);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // The editor's image size, at the finest zoom so that any size fits the bounds.
    static void setImageSize(ViewCreationFrame* window, int width, int height) {
        MapModel& editor = window->mapModel;
        // The zoom is set before the device size, so that sizes such as 8000 pixels are not cut
        // down by the zoom's bounds. The two notifications let the window refresh its image width
        // and height fields.
        editor.ctx.setZoomUpp(200.0, true);
        editor.ctx.setDeviceSize(width, height);
        editor.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
        editor.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
    }
    void addView(std::string const& name) {
        RenderingContext const& ctx = mainModel->ctx;
        // The view is made for year 1300 over the main map's current area and zoom.
        viewManager().createCustomView(1300, name, UnitRectangle(ctx.x, ctx.y, ctx.width, ctx.height), ctx.upp);
    }

    CustomSites sites;
    std::unique_ptr<MapModel> mainModel;
    wxFrame* frame = nullptr;
    MainMapView* mainView = nullptr;
    std::vector<wxWeakRef<wxWindow>> windows;
};

TEST_F(ViewCreationFrameTest, OkChecksNameAndImageSizeInOrderAndKeepsTheEntriesAfterARefusal) {
    addView("Umland");
    ViewCreationFrame* window = open();
    struct Case {
        char const* what;
        char const* name;
        int width;
        int height;
        std::vector<std::string> messages;  // the captions shown, in order
    } const cases[] = {
        {"empty name, image too big as well", "", 8000, 100, {"Missing view name"}},
        {"name in use", "Umland", 800, 600, {"View name already in use"}},
        {"7000 pixels wide", "Neu", 7000, 100, {"Image size too big"}},
        {"7000 pixels high", "Neu", 100, 7000, {"Image size too big"}},
        {"a name differing only in case, 6999 x 6999", "umland", 6999, 6999, {}},
    };
    for (Case const& c : cases) {
        // A refusal keeps the window shown, but the accepted case hides it. Showing it again at
        // the start of each case keeps the `IsShown` check meaningful.
        window->Show();
        nameField(window)->ChangeValue(wxString::FromUTF8(c.name));
        setImageSize(window, c.width, c.height);
        ASSERT_EQ(window->mapModel.ctx.deviceWidth, c.width) << c.what;
        ASSERT_EQ(window->mapModel.ctx.deviceHeight, c.height) << c.what;
        std::size_t viewsBefore = viewManager().getExistingViews().size();
        bool busyWhileAsking = true;
        // Every message must appear while the busy cursor is on, and the cursor must be off again
        // once OK has been handled.
        ModalAnswer answer([&busyWhileAsking](wxDialog&) {
            busyWhileAsking = busyWhileAsking && wxIsBusy();
            return wxID_OK;
        });
        press(window, wxID_OK);

        EXPECT_EQ(answer.titles, c.messages) << c.what;
        EXPECT_TRUE(busyWhileAsking) << c.what;
        EXPECT_FALSE(wxIsBusy()) << c.what << ": the busy cursor is off again";
        bool refused = !c.messages.empty();
        EXPECT_EQ(window->IsShown(), refused) << c.what;
        // After a refusal, the name and both size fields keep what was entered.
        EXPECT_EQ(nameField(window)->GetValue(), wxString::FromUTF8(c.name)) << c.what;
        EXPECT_EQ(fieldText(window, ORVANTIS_VIEW_CREATION_IMGWIDTH_ID), wxString::Format("%d", c.width)) << c.what;
        EXPECT_EQ(fieldText(window, ORVANTIS_VIEW_CREATION_IMGHEIGHT_ID), wxString::Format("%d", c.height)) << c.what;
        EXPECT_EQ(viewManager().getExistingViews().size(), viewsBefore + (refused ? 0 : 1)) << c.what;
    }
    // The accepted one is labelled by the worker and shown on the main map.
    std::string const* current = mainView->mainMapModel.overlayViewModel.currentView;
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(*current, "umland");
    LabelizedView* labelled = viewManager().getCustomLabelizedView(*mainModel, "umland");
    ASSERT_NE(labelled, nullptr);
    EXPECT_TRUE(labelled->isLabelized());
    EXPECT_FALSE(labelled->getDisplayedNames().empty());
    EXPECT_EQ(labelled->getZoomUpp(), 200.0);
    EXPECT_EQ(mainModel->year, 1300);
    UnitVector centre = window->mapModel.ctx.getCenter();
    EXPECT_NEAR(mainModel->ctx.getCenter().x, centre.x, 1000.0) << "the main map moved onto the new view";
    EXPECT_NEAR(mainModel->ctx.getCenter().y, centre.y, 1000.0);
}

TEST_F(ViewCreationFrameTest, ProposesTheFirstFreeCustomViewName) {
    struct Case {
        std::vector<std::string> existing;
        char const* proposed;
    } const cases[] = {
        {{}, "Custom view 1"},
        {{"Custom view 1", "Custom view 2"}, "Custom view 3"},
        {{"Custom view 2"}, "Custom view 1"},
    };
    for (Case const& c : cases) {
        // The names are copied into a set before deleting, so the manager's own collection is not
        // changed while it is being iterated.
        for (std::string const& name : std::set<std::string>(viewManager().getExistingViews())) {
            viewManager().deleteCustomView(name);
        }
        for (std::string const& name : c.existing) addView(name);
        ViewCreationFrame* window = open();
        // The lowest number not in use is proposed. With only "Custom view 2" present, the gap at
        // 1 is filled first.
        EXPECT_EQ(nameField(window)->GetValue(), c.proposed);
        // The window is destroyed and events are pumped, so each case opens a fresh window that
        // reads the current list of views.
        window->Destroy();
        pump(10);
    }
}

TEST_F(ViewCreationFrameTest, LayoutBuildsEveryWindowOnceInOrderWithItsIdsAndTips) {
    addView("Zeta");
    ViewCreationFrame* window = open();
    int const order[] = {ORVANTIS_VIEW_CREATION_TITLE_ID,
                         ORVANTIS_VIEW_CREATION_IMPORT_SETTINGS_ID,
                         ORVANTIS_VIEW_CREATION_CONTROLMAP_ID,
                         ORVANTIS_VIEW_CREATION_ZOOM_SLIDER_ID,
                         ORVANTIS_VIEW_CREATION_ZOOMLVL_ID,
                         ORVANTIS_VIEW_CREATION_IMGWIDTH_ID,
                         ORVANTIS_VIEW_CREATION_IMGHEIGHT_ID,
                         ORVANTIS_VIEW_CREATION_LABELS_LIST_ID,
                         ORVANTIS_VIEW_CREATION_DEPENDENCIES_CHECK_BOX_ID,
                         ORVANTIS_VIEW_CREATION_FONT_SIZE_RADIO_BOX_ID,
                         ORVANTIS_VIEW_CREATION_PREVIEWMAP_ID};
    std::vector<int> expected(std::begin(order), std::end(order));
    std::vector<int> created;
    wxWindow* panel = window->FindWindow(ORVANTIS_VIEW_CREATION_TITLE_ID)->GetParent();
    // Only children with a listed id are collected. Labels and other unlisted children do not
    // affect the check, while a duplicate or a misordered window does.
    for (wxWindow* child : panel->GetChildren()) {
        if (std::find(expected.begin(), expected.end(), child->GetId()) != expected.end()) {
            created.push_back(child->GetId());
        }
    }
    EXPECT_EQ(created, expected) << "creation order, each window once";
    // The button row last; the order of OK and Cancel is the platform's.
    wxWindowList const& children = panel->GetChildren();
    // The platform decides whether OK or Cancel comes first, so only the set of the last two ids
    // is compared.
    std::set<int> lastTwo = {children.GetLast()->GetData()->GetId(),
                             children.GetLast()->GetPrevious()->GetData()->GetId()};
    EXPECT_EQ(lastTwo, (std::set<int>{wxID_OK, wxID_CANCEL}));
    EXPECT_EQ(window->FindWindow(ORVANTIS_VIEW_CREATION_CONTROLMAP_ID), window->controlMapView);
    // Calling `createControlMap` again returns the existing control map, not a second one.
    EXPECT_EQ(window->createControlMap(panel, ORVANTIS_VIEW_CREATION_CONTROLMAP_ID), window->controlMapView);
    EXPECT_EQ(window->controlMapView->GetSize(), wxSize(160, 130));
    EXPECT_EQ(window->controlMapPreview->GetSize(), wxSize(160, 130));
    EXPECT_EQ(window->FindWindow(wxID_CANCEL)->GetLabel(), "Cancel");
    EXPECT_EQ(window->FindWindow(ORVANTIS_VIEW_CREATION_ZOOM_SLIDER_ID)->GetToolTipText(),
              "Move the slider to adjust zoom level");
    EXPECT_EQ(window->FindWindow(ORVANTIS_VIEW_CREATION_IMPORT_SETTINGS_ID)->GetToolTipText(),
              "Choose an existing custom view if you want to use the same settings");

    // Linked to the main map and the views, nothing imported yet.
    ImportSettingsComboBox* box = window->importSettingsComboBox;
    ASSERT_NE(box, nullptr);
    // The box holds two entries, and the one view "Zeta" sits at index 1. It edits the window's
    // own model.
    ASSERT_EQ(box->GetCount(), 2u);
    EXPECT_EQ(box->GetString(1), "Zeta");
    EXPECT_EQ(box->editorModel, &window->mapModel);
    // Every display layer on in the editor copy, the main map's untouched.
    for (int layer = 0; layer < DISPLAY_LAYER_COUNT; ++layer) {
        EXPECT_TRUE(window->mapModel.isDisplayLayerVisible(DisplayLayer(layer))) << layer;
    }

    // The window's slider drives the window's fields.
    wxSlider* slider = wxDynamicCast(window->FindWindow(ORVANTIS_VIEW_CREATION_ZOOM_SLIDER_ID), wxSlider);
    ASSERT_NE(slider, nullptr);
    // The editor's area width is read before the slider moves. The expected image width is that
    // width divided by the slider value of 1000, truncated to an int.
    double width = window->mapModel.ctx.width;
    slider->SetValue(1000);
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), 1000);
    scroll.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(scroll);
    EXPECT_EQ(fieldText(window, ORVANTIS_VIEW_CREATION_IMGWIDTH_ID), wxString::Format("%d", int(width / 1000.0)));
}

TEST_F(ViewCreationFrameTest, LayoutWithoutItsWindowSkipsTheHookedItems) {
    wxFrame* plain = new wxFrame(frame, wxID_ANY, "plain");
    windows.push_back(plain);
    wxPanel* panel = new wxPanel(plain);
    // The layout is built on a plain panel that is not a `ViewCreationFrame`. The title field and
    // OK still appear and the panel's sizer is set, but no control map is made. Showing and laying
    // out the panel must succeed without it.
    wxSizer* top = viewCreationSimpleDialog(panel, false, true);
    EXPECT_EQ(panel->GetSizer(), top);
    EXPECT_NE(panel->FindWindow(ORVANTIS_VIEW_CREATION_TITLE_ID), nullptr);
    EXPECT_NE(panel->FindWindow(wxID_OK), nullptr);
    EXPECT_EQ(panel->FindWindow(ORVANTIS_VIEW_CREATION_CONTROLMAP_ID), nullptr);
    plain->Show();
    plain->Layout();
}

TEST_F(ViewCreationFrameTest, CancelAndCloseHideButAnUnvetoableCloseDestroysAndTheCopyOutlivesItsSource) {
    // The window edits its own copy: the model it was made from may go first.
    auto source = std::make_unique<MapModel>(*mainModel);
    ViewCreationFrame* window = open(source.get());
    source.reset();
    window->mapModel.ctx.setZoomUpp(3000.0, false);
    window->mapModel.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    pump(20);

    // Cancel only hides the window.
    press(window, wxID_CANCEL);
    EXPECT_FALSE(window->IsShown());
    window->Show();
    pump(20);
    // A close that can be vetoed returns true yet keeps the window alive, hidden, with the
    // editor's zoom of 3000 intact.
    EXPECT_TRUE(window->Close(false));
    pump(10);
    wxWeakRef<wxWindow> alive(window);
    ASSERT_TRUE(alive) << "a close that can be vetoed only hides";
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->mapModel.ctx.upp, 3000.0) << "the editor keeps its state";

    // A forced close destroys the window. The destruction is delayed, so events are pumped for up
    // to 2 seconds until the weak reference goes null.
    window->Close(true);
    EXPECT_TRUE(pumpUntil([&alive] { return !alive; }, 2000)) << "a forced close destroys the window";
}

}  // namespace
