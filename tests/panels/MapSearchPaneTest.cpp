#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include "mainmodel/MainMapModel.h"
#include "data/DefinedEntityTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/LongName.h"
#include "data/NameText.h"
#include "data/Observer.h"
#include "data/PoliticalEntity.h"
#include "data/ShortName.h"
#include "data/YearCity.h"
#include "panels/MapSearchPane.h"
#include "render/MapModel.h"
#include "data/SpatialiteReader.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/TempDirectory.h"
#include "views/CustomSites.h"

namespace {

// Counts the zoom notifications of a model.
class ZoomCounter : public Observer {
public:
    void update(Observable*, ChangedAspect const* aspect) override {
        if (aspect == &MapModel::MAP_VIEW_ZOOM_CHANGED) ++zooms;
    }
    int zooms = 0;
};

// The search bar in a frame over the small atlas's map at year 1300, with
// the interaction model of the main map (no labelling worker).
class MapSearchPaneTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        openOver(*atlas);
    }
    void openOver(OpenedAtlasFixture& source) {
        model.reset(new MapModel(*source.model));
        model->year = 1300;
        model->dependenciesMode = false;
        mainModel.reset(new MainMapModel(*model, sites, false));
        frame = new wxFrame(nullptr, wxID_ANY, "search", wxPoint(40, 40), wxSize(500, 60));
        pane = new MapSearchPane(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, *mainModel);
        frame->Show();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        wxTheApp->Yield(true);
        mainModel.reset();
    }

    // Input as the controls send it.
    void type(std::string const& text) { pane->comboBox->SetValue(wxString::FromUTF8(text)); }
    void enter() {
        wxCommandEvent event(wxEVT_TEXT_ENTER, ORVANTIS_SEARCH_COMBO_ID);
        event.SetEventObject(pane->comboBox);
        pane->comboBox->GetEventHandler()->ProcessEvent(event);
    }
    void press(int id) {
        wxWindow* button = pane->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    void choose(int item) {
        pane->comboBox->SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, ORVANTIS_SEARCH_COMBO_ID);
        event.SetEventObject(pane->comboBox);
        event.SetInt(item);
        pane->comboBox->GetEventHandler()->ProcessEvent(event);
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> texts;
        for (unsigned i = 0; i < pane->comboBox->GetCount(); ++i) {
            texts.push_back(pane->comboBox->GetString(i).ToStdString(wxConvUTF8));
        }
        return texts;
    }
    // The name of what the map has selected, with its year.
    std::string selected() const {
        if (YearCity const* city = model->selectedCity) {
            return city->getDefaultName()->getName()->text + " in " + std::to_string(city->getYear());
        }
        if (PoliticalTerritory const* territory = model->selectedTerritory) {
            LongName const* name = territory->getDefaultName();
            return (name ? name->getShortName()->getName()->text : std::string("?")) + " in " +
                   std::to_string(territory->getYear());
        }
        return "nothing";
    }

    CustomSites sites;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<MainMapModel> mainModel;
    wxFrame* frame = nullptr;
    MapSearchPane* pane = nullptr;
};

TEST_F(MapSearchPaneTest, ResultsListDefaultNamesByKindThenVariants) {
    struct Case {
        bool dependencies;
        std::string text;
        std::vector<std::string> items;
    };
    Case const cases[] = {
        {false, "m", {"m", "Mildburg, city", "Monnburg, city", "Monniaum (variant of Monnburg), city"}},
        {false,
         "tr",
         {"tr", "Trürkheim, 2nd level division", "Grafschaft Trilmbrück, 2nd level division", "Trichgrachach, city",
          "Trichgrachiaum (variant of Trichgrachach), city"}},
        // States before their divisions; a variant in capitals; accents and case do not count.
        {false,
         "KREIRK",
         {"KREIRK", "Königreich Kreirksalmau, sovereign state",
          "KREIRKSALMAU (variant of Königreich Kreirksalmau), sovereign state"}},
        {false, "störg", {"störg", "Störgstein, city"}},
        {false, "STOERG", {"STOERG", "Stoergiaum (variant of Störgstein), city"}},
        // A division without a long form shows its short form.
        {false,
         "andk",
         {"andk", "Åndklilbfurt, 2nd level division", "Andklilbia (variant of Åndklilbfurt), 2nd level division"}},
        // A state without provinces of its own is found only with dependencies shown.
        {false, "sterns", {"sterns"}},
        {true, "sterns", {"sterns", "Herzogtum von Sternstein, dependent state"}},
        {false, "", {""}},
        {false, "qq", {"qq"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        model->dependenciesMode = c.dependencies;
        type(c.text);
        enter();
        EXPECT_EQ(listed(), c.items);
        EXPECT_EQ(pane->comboBox->GetValue().ToStdString(wxConvUTF8), c.text);
    }
}

TEST_F(MapSearchPaneTest, EnterAndTheButtonsStepThroughTheResultsWithWrapAround) {
    enum Action { ENTER, NEXT, PREVIOUS, YEAR_500 };
    struct Step {
        std::string text;
        Action action;
        int index;             // current result afterwards
        std::string selected;  // on the map afterwards
        size_t listed;         // items in the list afterwards
    };
    Step const steps[] = {
        {"m", ENTER, 0, "Mildburg in 1300", 4},
        {"m", NEXT, 1, "Monnburg in 1300", 4},
        {"m", NEXT, 2, "Monnburg in 1300", 4},
        {"m", NEXT, 0, "Mildburg in 1300", 4},
        {"m", PREVIOUS, 2, "Monnburg in 1300", 4},
        // A change of case only is the same search: it steps on.
        {"M", PREVIOUS, 1, "Monnburg in 1300", 4},
        // Another century ends the search: the list empties, the text stays,
        // and the next step searches the new century.
        {"M", YEAR_500, 1, "Monnburg in 1300", 0},
        {"M", NEXT, 0, "Mildburg in 500", 4},
        // "<" on a new text starts from the last result.
        {"tr", PREVIOUS, 2, "Thrichgrachach in 500", 4},
        {"nothing like it", NEXT, -1, "Thrichgrachach in 500", 1},
        {"nothing like it", NEXT, -1, "Thrichgrachach in 500", 1},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(testing::Message() << step.text << " action " << step.action);
        type(step.text);
        switch (step.action) {
        case ENTER:
            enter();
            break;
        case NEXT:
            press(ORVANTIS_SEARCH_NEXT_ID);
            break;
        case PREVIOUS:
            press(ORVANTIS_SEARCH_PREVIOUS_ID);
            break;
        case YEAR_500:
            model->setYear(500);
            break;
        }
        EXPECT_EQ(pane->controller.currentIndex, step.index);
        EXPECT_EQ(selected(), step.selected);
        EXPECT_EQ(pane->comboBox->GetCount(), step.listed);
        EXPECT_EQ(pane->comboBox->GetValue().ToStdString(wxConvUTF8), step.text);
    }
}

TEST_F(MapSearchPaneTest, ChoosingFromTheListShowsThatResultAndNextGoesOnFromIt) {
    type("m");
    enter();
    choose(0);
    EXPECT_EQ(selected(), "Mildburg in 1300");
    choose(2);
    EXPECT_EQ(selected(), "Monnburg in 1300");
    EXPECT_EQ(pane->comboBox->GetSelection(), 0);
    EXPECT_EQ(pane->comboBox->GetValue(), "m");
    press(ORVANTIS_SEARCH_NEXT_ID);
    EXPECT_EQ(pane->controller.currentIndex, 2);
    // A style change keeps the search; a mode change ends it, keeping the text.
    model->notify(&MapModel::MAP_STYLE_CHANGED);
    EXPECT_EQ(pane->comboBox->GetCount(), 4u);
    model->dependenciesMode = true;
    model->notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    EXPECT_EQ(pane->comboBox->GetCount(), 0u);
    EXPECT_EQ(pane->comboBox->GetValue(), "m");
}

TEST_F(MapSearchPaneTest, ADependentStateIsShownThroughItsHeldTerritory) {
    model->dependenciesMode = true;
    double upp = model->ctx.upp;
    type("Sternstein");
    enter();
    ASSERT_EQ(pane->controller.visitor.resultObjects.size(), 1u);
    auto state = dynamic_cast<DefinedEntityTerritory const*>(pane->controller.visitor.resultObjects[0]);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(model->selectedTerritory, state->getHoldedTerritory());
    if (state->getHoldedTerritory()->getGeometry()) {
        EXPECT_LT(model->ctx.upp, upp);
    } else {
        // Nothing to zoom onto: the scale stays.
        EXPECT_EQ(model->ctx.upp, upp);
    }
}

// The search over a copy of the small atlas that a test may change.
class MapSearchPaneOnCopyTest : public MapSearchPaneTest {
protected:
    void SetUp() override {
        std::string const file = OpenedAtlasFixture::atlasFileName();
        directory.copy(OpenedAtlasFixture::smallAtlasDirectory() + "/" + file, file);
        copy.reset(new OpenedAtlasFixture(directory.path, true));
        REQUIRE_OPENED_ATLAS(*copy);
        openOver(*copy);
    }
    void TearDown() override {
        MapSearchPaneTest::TearDown();
        model.reset();
        copy.reset();
    }

    TempDirectory directory;
    std::unique_ptr<OpenedAtlasFixture> copy;
};

// A held territory whose geometry the atlas lacks leaves nothing to zoom onto:
// it is selected, and the scale and the centre stay as they were.
TEST_F(MapSearchPaneOnCopyTest, ADependentStateWhoseHeldTerritoryHasNoGeometryKeepsTheView) {
    model->dependenciesMode = true;
    type("Sternstein");
    enter();
    ASSERT_EQ(pane->controller.visitor.resultObjects.size(), 1u);
    auto state = dynamic_cast<DefinedEntityTerritory const*>(pane->controller.visitor.resultObjects[0]);
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(model->selectedTerritory, state->getHoldedTerritory());
    ASSERT_NE(state->getHoldedTerritory()->getGeometry(), nullptr) << "the held territory is read at its selection";
    // The held part is the entity's territory numbered -3 of the year.
    copy->reader->execUpdateQuery(
        "UPDATE political_territory SET geometry_geo = NULL WHERE political_level = 1 AND num = -3 AND year = 1300 "
        "AND owner_entity_id = " +
        std::to_string(state->getOwner()->getEntityId()));
    model->selectTerritory(nullptr, 0);
    model->ctx.setZoomUpp(5000.0, true);
    double const upp = model->ctx.upp;
    UnitVector const centre = model->ctx.getCenter();
    ZoomCounter counter;
    counter.observe(*model);
    enter();  // wraps around to the one result
    EXPECT_EQ(model->selectedTerritory, state->getHoldedTerritory());
    EXPECT_EQ(state->getHoldedTerritory()->getGeometry(), nullptr);
    EXPECT_EQ(model->ctx.upp, upp);
    EXPECT_EQ(model->ctx.getCenter().x, centre.x);
    EXPECT_EQ(model->ctx.getCenter().y, centre.y);
    EXPECT_EQ(counter.zooms, 0);
}

}  // namespace
