/*
 * Checks a list of the 15 display layers that sits over a MapModel made from the small atlas's
 * political and physical data. The fixture starts the model at minUpp and puts the list in a
 * frame. Tests change ctx.upp or model flags, send the matching notification, and then read each
 * item's text and check mark. One test checks that an item is bracketed exactly when the zoom
 * stops its layer from showing. The other checks that marks follow the model, that a click writes
 * to it, and that only some notifications refresh the list.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "core/OrvantisLayer.h"
#include "panels/LayersCheckListBox.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "tests/support/OpenedAtlasFixture.h"

namespace {

class LayersCheckListBoxTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        model = std::make_unique<MapModel>(*atlas->political, *atlas->physical);
        // At minUpp every item starts with plain text, and the first test returns here after each
        // case.
        model->ctx.upp = model->ctx.minUpp;
        frame = new wxFrame(nullptr, wxID_ANY, wxT("layers"));
        list = new LayersCheckListBox(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, *model);
    }
    void TearDown() override {
        // The list is a child of the frame, so Destroy on the frame also takes the list away; it
        // is never deleted on its own.
        if (frame) frame->Destroy();
    }
    void setUpp(double upp) {
        model->ctx.upp = upp;
        // Assigning upp alone tells no observer; the zoom notification is what makes the list
        // rebuild its texts.
        model->notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    }
    // What the user clicks: the toolkit sets the mark, then sends the toggled event.
    void toggle(int index) {
        list->Check(index, !list->IsChecked(index));
        wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
        event.SetEventObject(list);
        // The index travels in the event's int, which the handler reads to know which layer was
        // clicked.
        event.SetInt(index);
        list->GetEventHandler()->ProcessEvent(event);
    }
    std::string text(int index) const { return list->GetString(index).utf8_string(); }

    std::unique_ptr<MapModel> model;
    wxFrame* frame = nullptr;
    LayersCheckListBox* list = nullptr;
};

TEST_F(LayersCheckListBoxTest, BracketsTheLayersThatCannotShowAtEachThreshold) {
    // There is one item per DisplayLayer value in order, so an item index and a layer can be cast
    // to each other, as the loops below do.
    ASSERT_EQ(list->GetCount(), 15u);
    struct Case {
        char const* threshold;
        int value;
        DisplayLayer layer;
        char const* plain;
    };
    Case const cases[] = {
        {"diocese", DISPLAY_DIOCESE_MAX_UPP, DISPLAY_LAYER_FIRST_LEVEL_DIVISIONS, "1st level divisions"},
        {"province", DISPLAY_PROVINCE_MAX_UPP, DISPLAY_LAYER_SECOND_LEVEL_DIVISIONS, "2nd level divisions"},
        {"small city", DISPLAY_SMALL_CITY_MAX_UPP, DISPLAY_LAYER_SMALL_CITIES, "Small cities"},
        {"medium city", DISPLAY_MEDIUM_CITY_MAX_UPP, DISPLAY_LAYER_MEDIUM_CITIES, "Medium cities"},
        {"big city", DISPLAY_BIG_CITY_MAX_UPP, DISPLAY_LAYER_BIG_CITIES, "Big cities"},
        {"small rivers", DISPLAY_SMALL_RIVERS_MAX_UPP, DISPLAY_LAYER_SMALL_RIVERS, "Small rivers"},
        {"big rivers", DISPLAY_BIG_RIVERS_MAX_UPP, DISPLAY_LAYER_BIG_RIVERS, "Big rivers"},
        {"mountains", DISPLAY_MOUNTAINS_MAX_UPP, DISPLAY_LAYER_MOUNTAINS, "Mountains"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.threshold);
        // The mark is saved so that the test can show that bracketing never changes it.
        bool checked = list->IsChecked(c.layer);
        // Each threshold is inclusive: with a threshold of 8000, 7999.5 leaves the text plain and
        // 8000 brackets it.
        setUpp(c.value - 0.5);
        EXPECT_EQ(text(c.layer), c.plain);
        setUpp(c.value);
        EXPECT_EQ(text(c.layer), std::string("[") + c.plain + "]");
        // Repeated refreshes keep one pair of brackets; the mark is untouched.
        model->notify(&MapModel::MAP_STYLE_CHANGED);
        EXPECT_EQ(text(c.layer), std::string("[") + c.plain + "]");
        EXPECT_EQ(list->IsChecked(c.layer), checked);
        // Returning to minUpp clears the brackets, so each case begins from plain text.
        setUpp(model->ctx.minUpp);
        EXPECT_EQ(text(c.layer), c.plain);
    }
    // At every zoom each item is marked exactly when the model says it cannot show.
    for (double upp : {200.0, 5000.0, 20000.0, 100000.0, 1e6, 1e7}) {
        setUpp(upp);
        for (int i = 0; i < 15; ++i) {
            // The emptiness guard keeps front() and back() off an empty string.
            bool marked = !text(i).empty() && text(i).front() == '[' && text(i).back() == ']';
            EXPECT_EQ(marked, !model->isDisplayLayerDisplayable(static_cast<DisplayLayer>(i)))
                << "upp " << upp << ", item " << i;
        }
    }
}

TEST_F(LayersCheckListBoxTest, ChecksFollowTheModelAndWriteIt) {
    // A user's click sets every flag of the layer; the mark follows through the notifications.
    for (int layer : {DISPLAY_LAYER_SUPRANATIONALS, DISPLAY_LAYER_UNCERTAIN_BORDERS, DISPLAY_LAYER_LABELS}) {
        SCOPED_TRACE(layer);
        bool before = model->isDisplayLayerVisible(static_cast<DisplayLayer>(layer));
        // Two toggles bring every layer back to where it started, so each iteration leaves the
        // model as it found it.
        toggle(layer);
        EXPECT_EQ(model->isDisplayLayerVisible(static_cast<DisplayLayer>(layer)), !before);
        EXPECT_EQ(list->IsChecked(layer), !before);
        toggle(layer);
        EXPECT_EQ(model->isDisplayLayerVisible(static_cast<DisplayLayer>(layer)), before);
        EXPECT_EQ(list->IsChecked(layer), before);
    }
    // A change made elsewhere (the Display menu) moves the mark, also on a bracketed item.
    setUpp(DISPLAY_MOUNTAINS_MAX_UPP);
    bool mountains = model->isDisplayLayerVisible(DISPLAY_LAYER_MOUNTAINS);
    model->setDisplayLayerVisible(DISPLAY_LAYER_MOUNTAINS, !mountains);
    EXPECT_EQ(list->IsChecked(DISPLAY_LAYER_MOUNTAINS), !mountains);
    EXPECT_EQ(text(DISPLAY_LAYER_MOUNTAINS), "[Mountains]");
    // A year change alone does not refresh; a style change does.
    bool labels = model->labelsFlag;
    // labelsFlag is written directly without a notification, so only the notification sent
    // afterwards decides whether the list sees the change.
    model->labelsFlag = !labels;
    model->notify(&MapModel::MAP_YEAR_CHANGED);
    EXPECT_EQ(list->IsChecked(DISPLAY_LAYER_LABELS), labels);
    model->notify(&MapModel::MAP_STYLE_CHANGED);
    EXPECT_EQ(list->IsChecked(DISPLAY_LAYER_LABELS), !labels);
}

}  // namespace
