// The Years and Display menus: each command as the toolkit delivers it (the
// chosen item already toggled), then the model and every mark.

#include <wx/menu.h>

#include "render/MapModel.h"
#include "shell/DisplayMenu.h"
#include "shell/MyFrame.h"
#include "shell/ShellIds.h"
#include "shell/YearSlider.h"
#include "shell/YearsMenu.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Toggles a check item or checks a radio item, as choosing it does, and
// sends its command to the frame.
void choose(wxFrame& frame, int id) {
    // Fails the calling test when the id is in no menu of the bar.
    wxMenuItem* item = frame.GetMenuBar()->FindItem(id);
    ASSERT_NE(nullptr, item) << id;
    if (item->IsCheckable()) {
        // Choosing a radio item only ever checks it; a check item flips.
        item->Check(item->GetKind() == wxITEM_RADIO ? true : !item->IsChecked());
    }
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    // The event carries the item's state after the toggle, as the toolkit sends it.
    event.SetInt(item->IsChecked() ? 1 : 0);
    frame.GetEventHandler()->ProcessEvent(event);
}

// Every mark of both menus equals the model.
void expectMarksFollow(MapModel const& model, YearsMenu const& years, DisplayMenu const& display,
                       std::string const& step) {
    int checkedYears = 0;
    for (int i = 0; i < 21; ++i) {
        checkedYears += years.getItem(i)->IsChecked();
        // Items stand for centuries 0 to 2000; item i is checked just when year / 100 equals i,
        // e.g. year 1300 checks item 13.
        EXPECT_EQ(i == model.year / 100, years.getItem(i)->IsChecked()) << step << ": century " << i;
    }
    // Exactly one century item may be checked.
    EXPECT_EQ(1, checkedYears) << step;
    for (int n = 0; n < DISPLAY_LAYER_COUNT; ++n) {
        EXPECT_EQ(model.isDisplayLayerVisible(DisplayLayer(n)), display.layerItems[n]->IsChecked())
            << step << ": layer " << n;
    }
    for (int n = 0; n < LABELS_DISPLAY_LAYER_COUNT; ++n) {
        EXPECT_EQ(model.isLabelsDisplayLayerVisible(LabelsDisplayLayer(n)), display.labelItems[n]->IsChecked())
            << step << ": labels " << n;
    }
    EXPECT_EQ(model.mountainsShaded, display.shadedItem->IsChecked()) << step;
    // Shaded and contour are two radio items, so exactly one of them follows the model.
    EXPECT_EQ(!model.mountainsShaded, display.contourItem->IsChecked()) << step;
    for (int m = 0; m < FONT_SIZE_MODE_COUNT; ++m) {
        EXPECT_EQ(model.fontSizeMode == m, display.fontSizeItems[m]->IsChecked()) << step << ": font " << m;
    }
    EXPECT_EQ(model.dependenciesMode, display.dependenciesItem->IsChecked()) << step;
}

}  // namespace

TEST_F(ShellTest, MenuCommandsChangeTheModelAndEveryMarkFollowsIt) {
    ASSERT_TRUE(start());
    wxFrame& frame = *app->getFrame();
    MapModel& model = *app->getMapModel();
    // The Years and Display menus are the bar's second and third menus.
    YearsMenu& years = *dynamic_cast<YearsMenu*>(frame.GetMenuBar()->GetMenu(1));
    DisplayMenu& display = *dynamic_cast<DisplayMenu*>(frame.GetMenuBar()->GetMenu(2));
    expectMarksFollow(model, years, display, "start");

    for (int i = 0; i < 21; ++i) {
        choose(frame, ORVANTIS_MENU_YEARS_ID[i]);
        EXPECT_EQ(i * 100, model.year);
        expectMarksFollow(model, years, display, "century " + std::to_string(i));
    }
    // The century already shown, chosen again: the toolkit unchecks it, nothing is notified.
    choose(frame, ORVANTIS_MENU_YEARS_ID[20]);
    // The year stays 2000 although choosing unchecked item 20, and the marks must still show
    // century 20 checked.
    EXPECT_EQ(2000, model.year);
    expectMarksFollow(model, years, display, "the shown century again");

    // Each layer off and on again.
    for (int n = 0; n < DISPLAY_LAYER_COUNT; ++n) {
        bool before = model.isDisplayLayerVisible(DisplayLayer(n));
        // The layer items have consecutive ids from ORVANTIS_MENU_DISPLAY_LAYER_ID, one per layer.
        choose(frame, ORVANTIS_MENU_DISPLAY_LAYER_ID + n);
        EXPECT_NE(before, model.isDisplayLayerVisible(DisplayLayer(n))) << "layer " << n;
        expectMarksFollow(model, years, display, "layer " + std::to_string(n));
        choose(frame, ORVANTIS_MENU_DISPLAY_LAYER_ID + n);
        EXPECT_EQ(before, model.isDisplayLayerVisible(DisplayLayer(n))) << "layer " << n;
        expectMarksFollow(model, years, display, "layer " + std::to_string(n) + " back");
    }
    for (int n = 0; n < LABELS_DISPLAY_LAYER_COUNT; ++n) {
        bool before = model.isLabelsDisplayLayerVisible(LabelsDisplayLayer(n));
        choose(frame, ORVANTIS_MENU_LABELIZED_OBJECT_ID + n);
        EXPECT_NE(before, model.isLabelsDisplayLayerVisible(LabelsDisplayLayer(n))) << "labels " << n;
        expectMarksFollow(model, years, display, "labels " + std::to_string(n));
        choose(frame, ORVANTIS_MENU_LABELIZED_OBJECT_ID + n);
        // The label toggles are checked only through the marks after the second choice.
        expectMarksFollow(model, years, display, "labels " + std::to_string(n) + " back");
    }

    struct Case {
        char const* step;
        int id;
        bool shaded;
        FontSizeMode font;
        bool dependencies;
    } const cases[] = {
        {"contour", ORVANTIS_MENU_MOUNTAINS_CONTOUR_ID, false, FONT_SIZE_SMALL, false},
        {"contour again", ORVANTIS_MENU_MOUNTAINS_CONTOUR_ID, false, FONT_SIZE_SMALL, false},
        {"shaded", ORVANTIS_MENU_MOUNTAINS_SHADED_ID, true, FONT_SIZE_SMALL, false},
        {"big font", ORVANTIS_MENU_FONT_SIZE_ID + 2, true, FONT_SIZE_BIG, false},
        {"big font again", ORVANTIS_MENU_FONT_SIZE_ID + 2, true, FONT_SIZE_BIG, false},
        {"medium font", ORVANTIS_MENU_FONT_SIZE_ID + 1, true, FONT_SIZE_MEDIUM, false},
        {"small font", ORVANTIS_MENU_FONT_SIZE_ID, true, FONT_SIZE_SMALL, false},
        {"dependencies on", ORVANTIS_MENU_DEPENDENCIES_MODE_ID, true, FONT_SIZE_SMALL, true},
        {"dependencies off", ORVANTIS_MENU_DEPENDENCIES_MODE_ID, true, FONT_SIZE_SMALL, false},
    };
    // Puts the model in a known state and notifies, so the marks match before the first case;
    // "contour again" and "big font again" then check that choosing the checked radio item changes
    // nothing.
    model.mountainsShaded = true;
    model.fontSizeMode = FONT_SIZE_SMALL;
    model.dependenciesMode = false;
    model.notify(&MapModel::MAP_STYLE_CHANGED);
    // The cases run in order and build on each other: "dependencies off" expects false only
    // because "dependencies on" set it.
    for (Case const& c : cases) {
        choose(frame, c.id);
        EXPECT_EQ(c.shaded, model.mountainsShaded) << c.step;
        EXPECT_EQ(c.font, model.fontSizeMode) << c.step;
        EXPECT_EQ(c.dependencies, model.dependenciesMode) << c.step;
        expectMarksFollow(model, years, display, c.step);
    }

    // Changes made elsewhere move the marks too; a zoom changes none of them.
    model.setYear(1300);
    // Set directly on the model and then announced, as another part of the program would do.
    model.dependenciesMode = true;
    model.notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    // Zooms to 0.7 about the centre of the shown area.
    model.ctx.setZoomLevel(0.7, UnitVector(model.ctx.x + model.ctx.width / 2, model.ctx.y + model.ctx.height / 2));
    model.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    expectMarksFollow(model, years, display, "changes from elsewhere");
}

// The year slider that the menus' unit also offers: it shows the model's
// year and follows a century chosen in the menu.
TEST_F(ShellTest, TheYearSliderFollowsTheCentury) {
    ASSERT_TRUE(start());
    // Created by the test on the main frame and bound to the shared model; it is destroyed before
    // quitting.
    YearSlider* slider = new YearSlider(app->getFrame(), wxID_ANY, wxDefaultPosition, wxDefaultSize, *app->getMapModel());
    EXPECT_EQ(0, slider->GetMin());
    EXPECT_EQ(2000, slider->GetMax());
    EXPECT_EQ(app->getMapModel()->year, slider->GetValue());
    command(ORVANTIS_MENU_YEARS_ID[15], true);
    EXPECT_EQ(1500, app->getMapModel()->year);
    EXPECT_EQ(1500, slider->GetValue());
    app->getMapModel()->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    EXPECT_EQ(1500, slider->GetValue());
    slider->Destroy();
    quit();
}
