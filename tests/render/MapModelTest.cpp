/*
 * Tests a MapModel built over the small atlas's political and physical data, with a 1000 by 800
 * device. An observer records every aspect the model notifies, so tests can count how many
 * notifications an action causes and of which kind. The tests cover the default layer flags, how
 * display-layer and label-layer setters map onto underlying flags, the zoom thresholds that make
 * layers displayable, century stepping of the year, clicks that walk up the territory hierarchy,
 * and zooming on a city.
 */
#include <gtest/gtest.h>

#include <vector>

#include <geos/geom/Geometry.h>
#include <geos/geom/Point.h>

#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/Observer.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/YearCity.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "tests/support/OpenedAtlasFixture.h"

namespace {

// Keeps the address of each notified aspect in order, duplicates included; tests clear it between
// steps to count only what the following calls cause.
class AspectRecorder : public Observer {
public:
    void update(Observable*, ChangedAspect const* aspect) override { aspects.push_back(aspect); }
    int count(ChangedAspect const& aspect) const {
        // Aspects are matched by address, so the argument must be the model's own aspect object,
        // such as MapModel::MAP_STYLE_CHANGED, not a copy of it.
        return int(std::count(aspects.begin(), aspects.end(), &aspect));
    }
    std::vector<ChangedAspect const*> aspects;
};

class MapModelTest : public SmallAtlasTest {
protected:
    // Observation starts only after the model and its device size are set up, so the recorder
    // holds nothing but what the test body triggers.
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        model.reset(new MapModel(*atlas->political, *atlas->physical));
        model->ctx.setDeviceSize(1000, 800);
        recorder.observe(*model);
    }
    // The device pixel (from the top-left corner) of a map point.
    void pixelOf(double x, double y, int* px, int* py) const {
        *px = int((x - model->ctx.x) / model->ctx.upp + 0.5);
        *py = int((model->ctx.y + model->ctx.height - y) / model->ctx.upp + 0.5);
    }
    // A province of 1300 that lies in a diocese, with a point inside it and
    // far from every city.
    ProvinceTerritory const* provinceInDiocese(double* x, double* y) const {
        // The 1300 geometries are read first so that getGeometry and findPoliticalTerritory below
        // have shapes to work with.
        atlas->political->readGeometryDataFromDB(1300, false);
        for (PoliticalEntity const* entity : atlas->political->getEntities()) {
            // Entities whose 1300 main territory is missing or of another kind give null here and
            // are skipped.
            auto territory = dynamic_cast<DefinedEntityTerritory const*>(entity->getMainTerritory(1300));
            if (!territory) {
                continue;
            }
            for (ProvinceTerritory const* province : territory->getProvinces()) {
                if (!province->getParentDiocese() || !province->getGeometry()) {
                    continue;
                }
                // An interior point is used because it is guaranteed to lie inside the shape,
                // which a centroid of a concave province need not be.
                std::unique_ptr<geos::geom::Point> inside = province->getGeometry()->getInteriorPoint();
                *x = inside->getX();
                *y = inside->getY();
                // 5 * 500 is five pixels at the 500 units per pixel the click test zooms to, so a
                // click here cannot land on a city; the second check makes sure the point resolves
                // to this province and not to a neighbour.
                if (!atlas->political->findYearCity(1300, *x, *y, 5 * 500, 1) &&
                    atlas->political->findPoliticalTerritory(1300, *x, *y) == province) {
                    return province;
                }
            }
        }
        // No qualifying province in the atlas; the caller asserts on this.
        return nullptr;
    }

    // Rebuilt in each SetUp, so no test sees another test's flags, year or selection.
    std::unique_ptr<MapModel> model;
    AspectRecorder recorder;
};


}  // namespace

TEST_F(MapModelTest, InitialState) {
    EXPECT_EQ(1300, model->year);
    EXPECT_TRUE(model->isDisplayLayerVisible(DISPLAY_LAYER_UNCERTAIN_BORDERS));
    EXPECT_TRUE(model->isDisplayLayerVisible(DISPLAY_LAYER_BIG_RIVERS));
    EXPECT_FALSE(model->isDisplayLayerVisible(DISPLAY_LAYER_SMALL_RIVERS));
    EXPECT_FALSE(model->isDisplayLayerVisible(DISPLAY_LAYER_MOUNTAINS));
    EXPECT_TRUE(model->isDisplayLayerVisible(DISPLAY_LAYER_LABELS));
    // A display layer with no entry reads as not visible.
    EXPECT_FALSE(model->isDisplayLayerVisible(DisplayLayer(15)));
    EXPECT_TRUE(model->mountainsShaded);
    EXPECT_EQ(FONT_SIZE_MEDIUM, model->fontSizeMode);

    // A copy shares the political data by reference and copies the view context, but takes none of
    // the observers.
    MapModel copy(*model);
    EXPECT_TRUE(copy.getObservers().empty());
    EXPECT_EQ(&model->political, &copy.political);
    EXPECT_DOUBLE_EQ(model->ctx.upp, copy.ctx.upp);
}

TEST_F(MapModelTest, DisplayLayersSetTheirFlagsAndNotifyPerFlag) {
    model->setDisplayLayerVisible(DISPLAY_LAYER_UNCERTAIN_BORDERS, false);
    // Hiding uncertain borders clears 16 underlying flags and notifies once per flag it changed.
    EXPECT_EQ(16, recorder.count(MapModel::MAP_STYLE_CHANGED));
    for (int layer : {10, 11, 12}) {
        EXPECT_FALSE(model->layerFlags[layer]) << layer;
    }
    for (int layer : {30, 31, 32, 33, 35, 40, 41, 42, 43, 45, 47, 49, 51}) {
        EXPECT_TRUE(model->layerFlags[layer]) << layer;
    }
    EXPECT_FALSE(model->isDisplayLayerVisible(DISPLAY_LAYER_UNCERTAIN_BORDERS));
    model->setDisplayLayerVisible(DISPLAY_LAYER_UNCERTAIN_BORDERS, true);
    EXPECT_TRUE(model->isDisplayLayerVisible(DISPLAY_LAYER_UNCERTAIN_BORDERS));

    recorder.aspects.clear();
    // Nothing changes, so nothing is notified.
    model->setDisplayLayerVisible(DISPLAY_LAYER_LABELS, true);
    EXPECT_TRUE(recorder.aspects.empty());
    model->setDisplayLayerVisible(DISPLAY_LAYER_SOVEREIGN_STATES, true);
    EXPECT_EQ(3, recorder.count(MapModel::MAP_STYLE_CHANGED));
    model->setDisplayLayerVisible(DisplayLayer(20), true);
    EXPECT_EQ(3u, recorder.aspects.size());

    recorder.aspects.clear();
    // Hiding the sovereign-state labels changes three label flags, three notifications; after
    // LABELS_SCOUNTRIES is set back directly, hiding again changes only that flag, so there is
    // just one.
    model->setLabelsDisplayLayerVisible(LABELS_DISPLAY_SOVEREIGN_STATES, false);
    EXPECT_EQ(3u, recorder.aspects.size());
    model->labelLayerFlags[LABELS_SCOUNTRIES] = true;
    recorder.aspects.clear();
    model->setLabelsDisplayLayerVisible(LABELS_DISPLAY_SOVEREIGN_STATES, false);
    EXPECT_EQ(1u, recorder.aspects.size());
    EXPECT_FALSE(model->isLabelsDisplayLayerVisible(LABELS_DISPLAY_SOVEREIGN_STATES));
    EXPECT_FALSE(model->isLabelsDisplayLayerVisible(LabelsDisplayLayer(10)));
}

TEST_F(MapModelTest, DisplayabilityFollowsTheThresholds) {
    // The border thresholds compare strictly: at 3500 units per pixel diocese and province borders
    // are hidden, at 3499.99 they show.
    model->ctx.setZoomUpp(3500, true);
    EXPECT_FALSE(model->isLayerDisplayable(LAYER_DIOCESE_BORDERS));
    EXPECT_FALSE(model->isLayerDisplayable(LAYER_PROVINCE_BORDERS));
    EXPECT_TRUE(model->isLayerDisplayable(LAYER_BIG_CITIES));
    EXPECT_FALSE(model->isDisplayLayerDisplayable(DISPLAY_LAYER_FIRST_LEVEL_DIVISIONS));
    model->ctx.setZoomUpp(3499.99, true);
    EXPECT_TRUE(model->isLayerDisplayable(LAYER_DIOCESE_BORDERS));
    EXPECT_TRUE(model->isLayerDisplayable(LAYER_PROVINCE_FUZZY_ZONES));
    EXPECT_FALSE(model->isLayerDisplayable(LAYER_DEPENDENCY_BORDERS));
    EXPECT_FALSE(model->isLabelsDisplayLayerDisplayable(LABELS_DISPLAY_DEPENDENT_STATES));
    // Dependency borders, held-territory colours and dependent-state labels show only in
    // dependencies mode.
    model->dependenciesMode = true;
    EXPECT_TRUE(model->isLayerDisplayable(LAYER_DEPENDENCY_BORDERS));
    EXPECT_TRUE(model->isLayerDisplayable(LAYER_HELD_TERRITORY_COLORS));
    EXPECT_TRUE(model->isLabelsDisplayLayerDisplayable(LABELS_DISPLAY_DEPENDENT_STATES));
    EXPECT_FALSE(model->isLayerDisplayable(LAYER_MEDIUM_CITIES));
    EXPECT_FALSE(model->isLayerDisplayable(OrvantisLayer(52)));
    model->ctx.setZoomUpp(700, true);
    EXPECT_TRUE(model->isLayerDisplayable(LAYER_SMALL_CITIES));
    EXPECT_TRUE(model->isLayerDisplayable(LAYER_SMALL_RIVERS_ALL_YEARS));
    EXPECT_TRUE(model->isDisplayLayerDisplayable(DISPLAY_LAYER_MOUNTAINS));
    EXPECT_TRUE(model->isDisplayLayerDisplayable(DISPLAY_LAYER_PEOPLES));
    EXPECT_FALSE(model->isDisplayLayerDisplayable(DisplayLayer(15)));
    EXPECT_EQ(2, model->getFinestVisiblePoliticalLevel());
    model->setDisplayLayerVisible(DISPLAY_LAYER_SECOND_LEVEL_DIVISIONS, false);
    // With second-level divisions hidden the finest level drops to 1, since both division
    // thresholds are 3500 and first-level divisions are still shown at 700.
    EXPECT_EQ(1, model->getFinestVisiblePoliticalLevel());  // both thresholds are 3500
}

TEST_F(MapModelTest, YearsStepByCentury) {
    // Setting the year it already has notifies nothing.
    model->setYear(1300);
    EXPECT_TRUE(recorder.aspects.empty());
    model->setNextYear();
    EXPECT_EQ(1400, model->year);
    EXPECT_EQ(1, recorder.count(MapModel::MAP_YEAR_CHANGED));
    // Years are clamped to 0 and 2000; a step that cannot move notifies nothing.
    model->setYear(0);
    model->setPreviousYear();
    EXPECT_EQ(0, model->year);
    model->setYear(2000);
    recorder.aspects.clear();
    model->setNextYear();
    EXPECT_EQ(2000, model->year);
    EXPECT_TRUE(recorder.aspects.empty());
    model->setPreviousYear();
    EXPECT_EQ(1900, model->year);
}

TEST_F(MapModelTest, RepeatedClicksWalkUpTheHierarchy) {
    double x = 0;
    double y = 0;
    ProvinceTerritory const* province = provinceInDiocese(&x, &y);
    ASSERT_NE(nullptr, province);
    model->ctx.setZoomUpp(UnitVector(x, y), 500, true);
    int px = 0;
    int py = 0;
    pixelOf(x, y, &px, &py);
    // Each click on the same pixel selects the next level up: province, then its diocese, then the
    // owner's main territory, then back to the province, one notification per click.
    model->select(px, py, 2);
    EXPECT_EQ(province, model->selectedTerritory);
    EXPECT_NE(nullptr, province->getGeometry());
    model->select(px, py, 2);
    EXPECT_EQ(province->getParentDiocese(), model->selectedTerritory);
    model->select(px, py, 2);
    EXPECT_EQ(province->getOwner()->getMainTerritory(1300), model->selectedTerritory);
    model->select(px, py, 2);
    EXPECT_EQ(province, model->selectedTerritory);
    EXPECT_EQ(4, recorder.count(MapModel::MAP_SELECTION_CHANGED));

    recorder.aspects.clear();
    // Reselecting the current territory notifies nothing; only the diocese and null selections
    // below notify.
    model->selectTerritory(province, 1);  // already selected: nothing happens
    EXPECT_EQ(province, model->selectedTerritory);
    model->selectTerritory(province->getParentDiocese(), 1);
    EXPECT_EQ(province->getParent(), model->selectedTerritory);
    model->selectTerritory(nullptr, 2);
    EXPECT_EQ(nullptr, model->selectedTerritory);
    EXPECT_EQ(2, recorder.count(MapModel::MAP_SELECTION_CHANGED));
    model->selectTerritory(nullptr, 2);
    EXPECT_EQ(2u, recorder.aspects.size());
    // Level 3 applied to the province selects its diocese, the same as the second click above.
    model->selectTerritory(province, 3);
    EXPECT_EQ(province->getParentDiocese(), model->selectedTerritory);
    model->selectTerritory(nullptr, 2);
}

TEST_F(MapModelTest, CitiesAndZoomOn) {
    City const* city = nullptr;
    YearCity const* yearCity = nullptr;
    for (auto const& entry : atlas->political->getCitiesById()) {
        YearCity const* candidate = entry.second->getYearData(1300, false);
        // The first city of importance 5 in 1300 that has a location is taken.
        if (candidate && candidate->getImportance() == 5 && entry.second->getGeometry()) {
            city = entry.second;
            yearCity = candidate;
            break;
        }
    }
    ASSERT_NE(nullptr, yearCity);
    double x = city->getGeometry()->getCoordinate()->x;
    double y = city->getGeometry()->getCoordinate()->y;
    model->zoomOn(*city);
    EXPECT_EQ(1, recorder.count(MapModel::MAP_VIEW_ZOOM_CHANGED));
    EXPECT_EQ(1u, recorder.aspects.size());
    // zoomOn shows 300000 units vertically, so on the 1000 by 800 device the width is 300000 *
    // 1000 / 800 = 375000.
    EXPECT_NEAR(300000.0 * 1000 / 800, model->ctx.width, 1e-6);
    EXPECT_NEAR(x, model->ctx.getCenter().x, 1e-6);

    int px = 0;
    int py = 0;
    // A click two pixels beside the city selects the city and leaves no territory selected.
    pixelOf(x + 2 * model->ctx.upp, y, &px, &py);
    model->select(px, py, 2);
    EXPECT_EQ(yearCity, model->selectedCity);
    EXPECT_EQ(nullptr, model->selectedTerritory);
    recorder.aspects.clear();
    // Reselecting the same city notifies nothing; clearing it notifies once.
    model->selectYearCity(yearCity);
    EXPECT_TRUE(recorder.aspects.empty());
    model->selectYearCity(nullptr);
    EXPECT_EQ(nullptr, model->selectedCity);
    EXPECT_EQ(1u, recorder.aspects.size());
}
