/*
 * Builds the editor's controls through factories on the overview canvas and checks that they and
 * the editor model stay in step both ways. The controls are a zoom slider and zoom field, width
 * and height fields, a label-kind check list, a font-size radio box, and an import combo box
 * linked to the main model. One direction is tested by setting a control's value and then
 * processing the matching wx event by hand, as a user action would send it. The other is tested by
 * changing the editor model and calling notify with an aspect. AspectLog records which aspects the
 * model announced, so a test can tell a change that notified from one that did not.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/AspectLog.h"
#include "dialogs/FontSizeModeRadioBox.h"
#include "dialogs/ImportSettingsComboBox.h"
#include "dialogs/LabelsCheckListBox.h"
#include "dialogs/PixelSizeText.h"
#include "dialogs/ZoomLevelSlider.h"
#include "dialogs/ZoomLevelText.h"
#include "render/StyleTables.h"
#include "tests/dialogs/EditorCanvasFixture.h"
#include "views/OverlayViewManager.h"

namespace {

class EditorControlsTest : public EditorCanvasTest {
protected:
    void SetUp() override {
        EditorCanvasTest::SetUp();
        // The base SetUp may have skipped or stopped on a failed ASSERT; returning keeps the
        // controls from being built on a missing frame or overview.
        if (HasFatalFailure() || IsSkipped()) return;
        wxPoint at = wxDefaultPosition;
        wxSize size = wxDefaultSize;
        // The slider and the zoom field, made with ZOOM_UNIT_UPP, both count in units per pixel;
        // the first test reads 5000 from each. The two PixelSizeText fields differ only in the
        // flag, true for width and false for height.
        slider = overview->newZoomLevelSlider(frame, wxID_ANY, at, wxSize(150, -1), wxSL_HORIZONTAL);
        zoomField = overview->newZoomLevelText(frame, wxID_ANY, at, size, wxSP_ARROW_KEYS, ZOOM_UNIT_UPP);
        widthField = overview->newPixelSizeText(frame, wxID_ANY, at, size, 0, true);
        heightField = overview->newPixelSizeText(frame, wxID_ANY, at, size, 0, false);
        labels = overview->newLabelsList(frame, wxID_ANY, at, size, 0);
        fontSize = overview->newFontSizeModeRadioBox(frame, wxID_ANY, at, size, wxRA_SPECIFY_ROWS);
        pump(20);
    }

    // A custom view of the main map's manager, as the custom-view manager makes them.
    void addView(std::string const& name, UnitRectangle const& area, double upp) {
        // Views are made at year 1300, the year the fixture gives the main model.
        mainView->mainMapModel.viewManager.createCustomView(1300, name, area, upp);
    }

    ImportSettingsComboBox* linkedBox() {
        ImportSettingsComboBox* box =
            new ImportSettingsComboBox(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCB_READONLY);
        // The list is read when the box is linked; the import test deletes a view afterwards and
        // still chooses it by its old index.
        overview->linkImportSettingsComboBox(box, *mainModel);
        return box;
    }

    static void choose(ImportSettingsComboBox* box, int item) {
        // SetSelection sends no event, so a COMBOBOX event carrying the item is processed by hand
        // to run the box's handler as a user's choice would.
        box->SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(item);
        box->GetEventHandler()->ProcessEvent(event);
    }

    ZoomLevelSlider* slider = nullptr;
    ZoomLevelText* zoomField = nullptr;
    PixelSizeText* widthField = nullptr;
    PixelSizeText* heightField = nullptr;
    LabelsCheckListBox* labels = nullptr;
    FontSizeModeRadioBox* fontSize = nullptr;
};

TEST_F(EditorControlsTest, SliderZoomKeepsTheAreaAndEveryControlFollows) {
    RenderingContext& ctx = editorModel->ctx;
    UnitRectangle const b = ctx.bounds;
    // The editor view becomes 400 x 300 pixels at 5000 units per pixel, centred on the bounds.
    // Zoom and size are then announced in that order.
    ctx.setDeviceSize(400, 300);
    ctx.setZoomUpp(5000.0, true);
    ctx.center(UnitVector(b.x + b.width / 2, b.y + b.height / 2));
    editorModel->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    editorModel->notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
    EXPECT_EQ(slider->GetValue(), 5000);
    EXPECT_EQ(zoomField->GetValue(), 5000);
    EXPECT_EQ(widthField->GetValue(), "400");
    EXPECT_EQ(heightField->GetValue(), "300");
    EXPECT_FALSE(widthField->IsEditable());
    EXPECT_FALSE(heightField->IsEditable());

    UnitVector centre = ctx.getCenter();
    // At 1000 units per pixel the area stays 400 x 5000 = 2,000,000 units wide and 300 x 5000 =
    // 1,500,000 high. The device therefore grows to 2000 x 1500 pixels.
    slider->SetValue(1000);
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), 1000);
    scroll.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(scroll);
    EXPECT_EQ(ctx.upp, 1000.0);
    EXPECT_EQ(zoomField->GetValue(), 1000);
    EXPECT_EQ(widthField->GetValue(), "2000") << "a 2,000,000 unit wide area at 1000 per pixel";
    EXPECT_EQ(heightField->GetValue(), "1500");
    // The centre may move by up to 1000 units, one pixel at the new zoom.
    EXPECT_NEAR(ctx.getCenter().x, centre.x, 1000.0);
    EXPECT_NEAR(ctx.getCenter().y, centre.y, 1000.0);

    // The zoom field clamps to the slider's range like the context does.
    zoomField->SetValue(12000);
    wxSpinEvent spin(wxEVT_SPINCTRL, zoomField->GetId());
    spin.SetEventObject(zoomField);
    spin.SetInt(12000);
    zoomField->GetEventHandler()->ProcessEvent(spin);
    // Neither control is pinned to 12000: each must match the context's upp rounded to the nearest
    // integer.
    EXPECT_EQ(slider->GetValue(), int(std::lround(ctx.upp)));
    EXPECT_EQ(zoomField->GetValue(), int(std::lround(ctx.upp)));
}

TEST_F(EditorControlsTest, LabelKindsAndFontSizeWriteTheEditorModel) {
    ASSERT_EQ(labels->GetCount(), 10u);
    AspectLog log;
    log.observe(*editorModel);

    // The layer is hidden first, so the checked event has something to turn on.
    editorModel->setLabelsDisplayLayerVisible(LABELS_DISPLAY_SOVEREIGN_STATES, false);
    labels->Check(LABELS_DISPLAY_SOVEREIGN_STATES, true);
    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, labels->GetId());
    toggled.SetInt(LABELS_DISPLAY_SOVEREIGN_STATES);
    toggled.SetEventObject(labels);
    labels->GetEventHandler()->ProcessEvent(toggled);
    // Checking sovereign states turns on three label layers in the editor model.
    for (LabelsLayer layer : {LABELS_SCOUNTRIES, LABELS_HSCOUNTRIES, LABELS_NHSCOUNTRIES}) {
        EXPECT_TRUE(editorModel->labelLayerFlags[layer]) << layer;
    }
    EXPECT_TRUE(labels->IsChecked(LABELS_DISPLAY_SOVEREIGN_STATES));
    // An event without an item changes nothing.
    toggled.SetInt(-1);
    labels->GetEventHandler()->ProcessEvent(toggled);

    // Dependent states stay bracketed while the dependencies mode is off.
    editorModel->dependenciesMode = false;
    editorModel->notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    wxString text = labels->GetString(LABELS_DISPLAY_DEPENDENT_STATES);
    EXPECT_TRUE(text.StartsWith("[") && text.EndsWith("]")) << text;
    // A second notice with the mode unchanged must leave the bracketed text as it is.
    editorModel->notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    EXPECT_EQ(labels->GetString(LABELS_DISPLAY_DEPENDENT_STATES), text) << "brackets are never doubled";
    // Enabling the item drops the outer brackets: Mid(1, length - 2) removes the first and last
    // characters.
    labels->setItemEnabled(LABELS_DISPLAY_DEPENDENT_STATES, true);
    EXPECT_EQ(labels->GetString(LABELS_DISPLAY_DEPENDENT_STATES), text.Mid(1, text.length() - 2));

    // The cases depend on their order. Choosing BIG again keeps the mode but announces nothing,
    // while a switch to SMALL notifies.
    struct FontCase {
        int choice;
        FontSizeMode mode;
        bool notified;
    } const fonts[] = {
        {FONT_SIZE_BIG, FONT_SIZE_BIG, true},
        {FONT_SIZE_BIG, FONT_SIZE_BIG, false},
        {FONT_SIZE_SMALL, FONT_SIZE_SMALL, true},
    };
    for (FontCase const& c : fonts) {
        // The log is cleared for each case, so each case sees only its own notices.
        log.aspects.clear();
        fontSize->SetSelection(c.choice);
        wxCommandEvent chosen(wxEVT_RADIOBOX, fontSize->GetId());
        chosen.SetInt(c.choice);
        chosen.SetEventObject(fontSize);
        fontSize->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(editorModel->fontSizeMode, c.mode);
        EXPECT_EQ(!log.aspects.empty(), c.notified) << c.choice;
    }
    // The reverse direction: a style notice moves the radio box to the model's mode.
    editorModel->fontSizeMode = FONT_SIZE_MEDIUM;
    editorModel->notify(&MapModel::MAP_STYLE_CHANGED);
    EXPECT_EQ(fontSize->GetSelection(), int(FONT_SIZE_MEDIUM));
}

TEST_F(EditorControlsTest, ImportsTheMainMapOrACustomViewAndRefusesUnusableViews) {
    UnitRectangle const b = editorModel->ctx.bounds;
    double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    // 3000 units per pixel on the main map, to compare with the editor's zoom after the current
    // view is imported.
    mainModel->ctx.setZoomUpp(3000.0, true);
    // Zeta covers 1234567 x 654321 units at 1000 per pixel, which truncates to 1234 x 654 pixels.
    // alpha has zero units per pixel, nan a non-finite value, and gone is deleted after the box is
    // filled.
    addView("Zeta", UnitRectangle(cx - 617283.5, cy - 327160.5, 1234567, 654321), 1000.0);
    addView("alpha", UnitRectangle(cx, cy, 1000000, 500000), 0.0);
    addView("nan", UnitRectangle(cx, cy, 1000000, 500000), std::numeric_limits<double>::quiet_NaN());
    addView("gone", UnitRectangle(cx, cy, 1000000, 500000), 2000.0);
    ImportSettingsComboBox* box = linkedBox();
    std::vector<wxString> listed;
    for (unsigned i = 0; i < box->GetCount(); ++i) {
        listed.push_back(box->GetString(i));
    }
    // Names follow byte order, so uppercase Zeta comes before lowercase alpha.
    std::vector<wxString> order = {"current view", "Zeta", "alpha", "gone", "nan"};
    EXPECT_EQ(listed, order) << "byte order of the names after the main map";
    EXPECT_EQ(box->GetSelection(), 0);
    mainView->mainMapModel.viewManager.deleteCustomView("gone");

    // The cases depend on their order. Zeta sets 1234 x 654, and the three unusable views must
    // leave those values in place.
    struct Case {
        int item;
        char const* width;
        char const* height;
        char const* what;
    } const cases[] = {
        {1, "1234", "654", "Zeta: area over units per pixel, truncated"},
        {2, "1234", "654", "alpha: zero units per pixel import nothing"},
        {4, "1234", "654", "nan: units per pixel not finite"},
        {3, "1234", "654", "gone since the list was filled"},
        {0, nullptr, nullptr, "current view: the main map's image size"},
    };
    for (Case const& c : cases) {
        choose(box, c.item);
        // A null width or height stands for the main map's own device size, read at comparison
        // time.
        wxString width = c.width ? wxString(c.width) : wxString::Format("%d", mainModel->ctx.deviceWidth);
        wxString height = c.height ? wxString(c.height) : wxString::Format("%d", mainModel->ctx.deviceHeight);
        EXPECT_EQ(widthField->GetValue(), width) << c.what;
        EXPECT_EQ(heightField->GetValue(), height) << c.what;
        // After every choice, the refused ones included, the editor's units per pixel stay finite
        // and positive.
        EXPECT_TRUE(std::isfinite(editorModel->ctx.upp) && editorModel->ctx.upp > 0) << c.what;
    }
    // Choosing the current view last leaves the editor at the main map's 3000 units per pixel.
    EXPECT_EQ(editorModel->ctx.upp, mainModel->ctx.upp);

    // No selection reads as the first entry.
    choose(box, 1);
    choose(box, wxNOT_FOUND);
    EXPECT_EQ(widthField->GetValue(), wxString::Format("%d", mainModel->ctx.deviceWidth));
}

}  // namespace
