/*
 * Holds the state of one map view and tells observers when it changes. That state is the rendering
 * context (position and zoom), the year, per-layer visibility flags, label flags and the selected
 * territory or city. User-facing display layers each map onto groups of low-level layer flags.
 * Whether a layer may be displayed at all depends on the zoom, read from ctx.upp against fixed
 * thresholds. A click is converted from pixels to map coordinates: a nearby city wins, otherwise
 * the territory under the point is selected. Repeated clicks climb from province to diocese to the
 * owner's main territory. Selecting a territory loads its geometry and unloads the previous one's.
 */
#include "render/MapModel.h"

#include <algorithm>
#include <vector>

#include <geos/geom/Envelope.h>
#include <geos/geom/Geometry.h>

#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/EntityTerritory.h"
#include "data/GeometricalFeature.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"
#include "data/PoliticalTerritory.h"
#include "data/ProvinceTerritory.h"
#include "data/YearCity.h"
#include "render/StyleTables.h"

// Each aspect has its own id; setters pass the address of one to notify so observers can tell what
// changed.
const ChangedAspect MapModel::MAP_STYLE_CHANGED = {10};
const ChangedAspect MapModel::MAP_YEAR_CHANGED = {11};
const ChangedAspect MapModel::MAP_VIEW_SIZE_CHANGED = {12};
const ChangedAspect MapModel::MAP_VIEW_POSITION_CHANGED = {13};
const ChangedAspect MapModel::MAP_VIEW_ZOOM_CHANGED = {14};
const ChangedAspect MapModel::MAP_SELECTION_CHANGED = {15};
const ChangedAspect MapModel::MAP_DEPENDENCIES_MODE_CHANGED = {16};

// Indexed by OrvantisLayer and copied into layerFlags by the first constructor; the row comments
// give the index range of each row.
const bool INITIAL_LAYER_VISIBILITY[ORVANTIS_LAYER_COUNT] = {
    true,  true,  true,  true,  true,  true,  true,  true,  true,  true,   // 0-9
    true,  true,  true,  true,  true,  false, false, true,  true,  false,  // 10-19
    false, false, false, false, false, false, false, false, false, true,   // 20-29
    false, false, false, false, true,  false, true,  true,  true,  true,   // 30-39
    false, false, false, false, true,  false, true,  false, true,  false,  // 40-49
    true,  false};

namespace {

// Layer flags of each display layer: first those set to the value, then those
// set to the opposite value, in the order they are set.
struct DisplayLayerFlags {
    std::vector<OrvantisLayer> same;
    std::vector<OrvantisLayer> opposite;
};

// Indexed by DisplayLayer, so the entry order must follow that enumeration. The labels entry is
// empty because its visibility lives in labelsFlag instead.
const DisplayLayerFlags DISPLAY_LAYER_FLAGS[DISPLAY_LAYER_COUNT] = {
    {{LAYER_ENTITY_COLORS}, {}},
    {{LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS,
      LAYER_SUPRANATIONAL_PROVINCE_BORDERS, LAYER_SUPRANATIONAL_DIOCESE_BORDERS,
      LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS},
     {}},
    {{LAYER_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_DIOCESE_BORDERS, LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS}, {}},
    {{LAYER_DIOCESE_BORDERS, LAYER_HELD_DIOCESE_BORDERS}, {}},
    {{LAYER_PROVINCE_BORDERS}, {}},
    {{LAYER_ENTITY_FUZZY_ZONES, LAYER_DIOCESE_FUZZY_ZONES, LAYER_PROVINCE_FUZZY_ZONES},
     {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS_FUZZY, LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS_FUZZY,
      LAYER_SUPRANATIONAL_PROVINCE_BORDERS_FUZZY, LAYER_SUPRANATIONAL_DIOCESE_BORDERS_FUZZY,
      LAYER_SOVEREIGN_BORDERS_FUZZY, LAYER_SOVEREIGN_DIOCESE_BORDERS_FUZZY, LAYER_DIOCESE_BORDERS_FUZZY,
      LAYER_PROVINCE_BORDERS_FUZZY, LAYER_DEPENDENCY_BORDERS_FUZZY, LAYER_HELD_DIOCESE_BORDERS_FUZZY,
      LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY, LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY,
      LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY}},
    {{LAYER_PEOPLE_OUTLINES}, {}},
    {{LAYER_SMALL_CITIES}, {}},
    {{LAYER_MEDIUM_CITIES}, {}},
    {{LAYER_BIG_CITIES}, {}},
    {{LAYER_SMALL_RIVERS, LAYER_SMALL_RIVERS_ALL_YEARS}, {}},
    {{LAYER_BIG_RIVERS, LAYER_BIG_RIVERS_ALL_YEARS}, {}},
    {{LAYER_MOUNTAINS_CONTOUR_200, LAYER_MOUNTAINS_CONTOUR_500, LAYER_MOUNTAINS_CONTOUR_1000,
      LAYER_MOUNTAINS_CONTOUR_2000, LAYER_MOUNTAINS_CONTOUR_3500, LAYER_MOUNTAINS_FILL_200, LAYER_MOUNTAINS_FILL_500,
      LAYER_MOUNTAINS_FILL_1000, LAYER_MOUNTAINS_FILL_2000, LAYER_MOUNTAINS_FILL_3500},
     {}},
    {{}, {}},  // Labels: labelsFlag
    {{LAYER_BOOKMARKS}, {}},
};

// Indexed by LabelsDisplayLayer. Every group is non-empty, which isLabelsDisplayLayerVisible
// relies on when it reads front().
const std::vector<LabelsLayer> LABELS_DISPLAY_LAYER_FLAGS[LABELS_DISPLAY_LAYER_COUNT] = {
    {LABELS_SUPRANATIONALS},
    {LABELS_SCOUNTRIES, LABELS_HSCOUNTRIES, LABELS_NHSCOUNTRIES},
    {LABELS_DIOCESES, LABELS_HIOCESES},
    {LABELS_PROVINCES},
    {LABELS_HCOUNTRIES},
    {LABELS_PEOPLES},
    {LABELS_SCITIES},
    {LABELS_MCITIES},
    {LABELS_BCITIES},
    {LABELS_SEAS},
};

}  // namespace

MapModel::MapModel(PoliticalData& politicalData, PhysicalData& physicalData)
    : political(politicalData), physical(physicalData),
      ctx(1, 1, UnitVector(RenderingContext::DEFAULT_BBOX_X, RenderingContext::DEFAULT_BBOX_Y),
          RenderingContext::DEFAULT_BBOX_W, RenderingContext::DEFAULT_MIN_UPP,
          RenderingContext::defaultBounds()),
      year(1300), labelsFlag(true), dependenciesMode(false), mountainsShaded(true),
      fontSizeMode(FONT_SIZE_MEDIUM), selectedTerritory(nullptr), selectedCity(nullptr) {
    // Every label layer starts visible.
    std::copy(INITIAL_LAYER_VISIBILITY, INITIAL_LAYER_VISIBILITY + ORVANTIS_LAYER_COUNT, layerFlags);
    std::fill(labelLayerFlags, labelLayerFlags + LABELS_LAYER_COUNT, true);
}

// The Observable base is built anew rather than copied from other. The selection pointers are
// shared, not duplicated.
MapModel::MapModel(MapModel const& other)
    : Observable(), political(other.political), physical(other.physical), ctx(other.ctx),
      year(other.year), labelsFlag(other.labelsFlag), dependenciesMode(other.dependenciesMode),
      mountainsShaded(other.mountainsShaded), fontSizeMode(other.fontSizeMode),
      selectedTerritory(other.selectedTerritory), selectedCity(other.selectedCity) {
    std::copy(other.layerFlags, other.layerFlags + ORVANTIS_LAYER_COUNT, layerFlags);
    std::copy(other.labelLayerFlags, other.labelLayerFlags + LABELS_LAYER_COUNT, labelLayerFlags);
}

MapModel::~MapModel() = default;

bool MapModel::isLayerEnabled(OrvantisLayer) const {
    return true;
}

// The zoom thresholds are nested: provinces require the diocese zoom, medium cities require the
// big-city zoom and small cities the medium one. Each finer layer therefore appears only after the
// coarser one. Dependency layers additionally need dependenciesMode.
bool MapModel::isLayerDisplayable(OrvantisLayer layer) const {
    double u = ctx.upp;
    bool dioceses = u < DISPLAY_DIOCESE_MAX_UPP;
    bool provinces = dioceses && u < DISPLAY_PROVINCE_MAX_UPP;
    bool bigCities = u < DISPLAY_BIG_CITY_MAX_UPP;
    bool mediumCities = bigCities && u < DISPLAY_MEDIUM_CITY_MAX_UPP;
    bool bigRivers = u < DISPLAY_BIG_RIVERS_MAX_UPP;
    switch (layer) {
    case LAYER_HELD_TERRITORY_COLORS:
    case LAYER_DEPENDENCY_BORDERS:
    case LAYER_DEPENDENCY_BORDERS_FUZZY:
    case LAYER_HELD_DIOCESE_BORDERS:
    case LAYER_HELD_DIOCESE_BORDERS_FUZZY:
        return provinces && dependenciesMode;
    case LAYER_DIOCESE_BORDERS:
    case LAYER_DIOCESE_FUZZY_ZONES:
    case LAYER_DIOCESE_BORDERS_FUZZY:
        return dioceses;
    case LAYER_PROVINCE_BORDERS:
    case LAYER_PROVINCE_FUZZY_ZONES:
    case LAYER_PROVINCE_BORDERS_FUZZY:
        return provinces;
    case LAYER_BIG_CITIES:
        return bigCities;
    case LAYER_MEDIUM_CITIES:
        return mediumCities;
    case LAYER_SMALL_CITIES:
        return mediumCities && u < DISPLAY_SMALL_CITY_MAX_UPP;
    case LAYER_SMALL_RIVERS:
    case LAYER_SMALL_RIVERS_ALL_YEARS:
        return bigRivers && u < DISPLAY_SMALL_RIVERS_MAX_UPP;
    case LAYER_BIG_RIVERS:
    case LAYER_BIG_RIVERS_ALL_YEARS:
        return bigRivers;
    default:
        break;
    }
    // Relies on every mountain layer lying in the enumeration between LAYER_MOUNTAINS_FILL_200 and
    // LAYER_MOUNTAINS_CONTOUR_3500.
    if (layer >= LAYER_MOUNTAINS_FILL_200 && layer <= LAYER_MOUNTAINS_CONTOUR_3500) {
        return u < DISPLAY_MOUNTAINS_MAX_UPP;
    }
    // Any other layer is displayable at every zoom, as long as it is in range.
    return layer >= 0 && layer < ORVANTIS_LAYER_COUNT;
}

// Each display layer is judged by one representative low-level layer; layers without a zoom rule
// answer true when in range.
bool MapModel::isDisplayLayerDisplayable(DisplayLayer layer) const {
    switch (layer) {
    case DISPLAY_LAYER_FIRST_LEVEL_DIVISIONS:
        return isLayerDisplayable(LAYER_DIOCESE_BORDERS);
    case DISPLAY_LAYER_SECOND_LEVEL_DIVISIONS:
        return isLayerDisplayable(LAYER_PROVINCE_BORDERS);
    case DISPLAY_LAYER_SMALL_CITIES:
        return isLayerDisplayable(LAYER_SMALL_CITIES);
    case DISPLAY_LAYER_MEDIUM_CITIES:
        return isLayerDisplayable(LAYER_MEDIUM_CITIES);
    case DISPLAY_LAYER_BIG_CITIES:
        return isLayerDisplayable(LAYER_BIG_CITIES);
    case DISPLAY_LAYER_SMALL_RIVERS:
        return isLayerDisplayable(LAYER_SMALL_RIVERS);
    case DISPLAY_LAYER_BIG_RIVERS:
        return isLayerDisplayable(LAYER_BIG_RIVERS);
    case DISPLAY_LAYER_MOUNTAINS:
        return isLayerDisplayable(LAYER_MOUNTAINS_FILL_200);
    default:
        return layer >= 0 && layer < DISPLAY_LAYER_COUNT;
    }
}

// The second-level and dependent-state label groups need both the diocese and province thresholds.
// Dependent states also need dependenciesMode.
bool MapModel::isLabelsDisplayLayerDisplayable(LabelsDisplayLayer layer) const {
    double u = ctx.upp;
    bool dioceses = u < DISPLAY_DIOCESE_MAX_UPP;
    switch (layer) {
    case LABELS_DISPLAY_FIRST_LEVEL_DIVISIONS:
        return dioceses;
    case LABELS_DISPLAY_SECOND_LEVEL_DIVISIONS:
        return dioceses && u < DISPLAY_PROVINCE_MAX_UPP;
    case LABELS_DISPLAY_DEPENDENT_STATES:
        return dioceses && u < DISPLAY_PROVINCE_MAX_UPP && dependenciesMode;
    case LABELS_DISPLAY_SMALL_CITIES:
        return isLayerDisplayable(LAYER_SMALL_CITIES);
    case LABELS_DISPLAY_MEDIUM_CITIES:
        return isLayerDisplayable(LAYER_MEDIUM_CITIES);
    case LABELS_DISPLAY_BIG_CITIES:
        return isLayerDisplayable(LAYER_BIG_CITIES);
    default:
        return layer >= 0 && layer < LABELS_DISPLAY_LAYER_COUNT;
    }
}

// A display layer is visible only when every flag in its same list is set and every flag in its
// opposite list is clear. For the fuzzy zones entry, that means the zones are on and all fuzzy
// borders are off.
bool MapModel::isDisplayLayerVisible(DisplayLayer layer) const {
    if (layer < 0 || layer >= DISPLAY_LAYER_COUNT) {
        return false;
    }
    if (layer == DISPLAY_LAYER_LABELS) {
        return labelsFlag;
    }
    DisplayLayerFlags const& flags = DISPLAY_LAYER_FLAGS[layer];
    for (int l : flags.same) {
        if (!layerFlags[l]) {
            return false;
        }
    }
    for (int l : flags.opposite) {
        if (layerFlags[l]) {
            return false;
        }
    }
    return true;
}

// Notifies MAP_STYLE_CHANGED once for each flag it writes, whether or not the value changed. The
// labels branch notifies only on a change.
void MapModel::setDisplayLayerVisible(DisplayLayer layer, bool on) {
    if (layer < 0 || layer >= DISPLAY_LAYER_COUNT) {
        return;
    }
    if (layer == DISPLAY_LAYER_LABELS) {
        if (labelsFlag != on) {
            labelsFlag = on;
            notify(&MAP_STYLE_CHANGED);
        }
        return;
    }
    DisplayLayerFlags const& flags = DISPLAY_LAYER_FLAGS[layer];
    for (int l : flags.same) {
        layerFlags[l] = on;
        notify(&MAP_STYLE_CHANGED);
    }
    for (int l : flags.opposite) {
        layerFlags[l] = !on;
        notify(&MAP_STYLE_CHANGED);
    }
}

bool MapModel::isLabelsDisplayLayerVisible(LabelsDisplayLayer layer) const {
    if (layer < 0 || layer >= LABELS_DISPLAY_LAYER_COUNT) {
        return false;
    }
    // Only the group's first label layer is read; setLabelsDisplayLayerVisible writes every layer
    // of the group, so they normally agree.
    return labelLayerFlags[LABELS_DISPLAY_LAYER_FLAGS[layer].front()];
}

void MapModel::setLabelsDisplayLayerVisible(LabelsDisplayLayer layer, bool on) {
    if (layer < 0 || layer >= LABELS_DISPLAY_LAYER_COUNT) {
        return;
    }
    for (int l : LABELS_DISPLAY_LAYER_FLAGS[layer]) {
        if (labelLayerFlags[l] != on) {
            labelLayerFlags[l] = on;
            notify(&MAP_STYLE_CHANGED);
        }
    }
}

// The province level is returned only below both thresholds, and the diocese level only at zooms
// between them. In every other case the entity level is returned.
int MapModel::getFinestVisiblePoliticalLevel() const {
    double u = ctx.upp;
    bool belowDiocese = u < DISPLAY_DIOCESE_MAX_UPP;
    if (isDisplayLayerVisible(DISPLAY_LAYER_SECOND_LEVEL_DIVISIONS) && belowDiocese &&
        u < DISPLAY_PROVINCE_MAX_UPP) {
        return LEVEL_PROVINCE;
    }
    if (isDisplayLayerVisible(DISPLAY_LAYER_FIRST_LEVEL_DIVISIONS) && belowDiocese &&
        u >= DISPLAY_PROVINCE_MAX_UPP) {
        return LEVEL_DIOCESE;
    }
    return LEVEL_ENTITY;
}

// The coarser the zoom, the larger the value returned, passed to findYearCity as the minimum
// importance.
int MapModel::minimumCityImportance() const {
    double u = ctx.upp;
    if (u >= DISPLAY_BIG_CITY_MAX_UPP) {
        return 6;
    }
    if (u >= DISPLAY_MEDIUM_CITY_MAX_UPP) {
        return 5;
    }
    if (u >= DISPLAY_SMALL_CITY_MAX_UPP) {
        return 3;
    }
    return 1;
}

// A province goes to its diocese, then to its holder diocese, and failing both to its owner's main
// territory for the province's year. A diocese goes to its owner's main territory, and anything
// else stays itself.
PoliticalTerritory const* MapModel::nextCoarserTerritory(PoliticalTerritory const* s) const {
    if (s->getPoliticalLevel() == LEVEL_PROVINCE) {
        ProvinceTerritory const* province = static_cast<ProvinceTerritory const*>(s);
        if (province->getParentDiocese()) {
            return province->getParentDiocese();
        }
        if (province->getParentHolderDiocese()) {
            return province->getParentHolderDiocese();
        }
        return s->getOwner()->getMainTerritory(s->getYear());
    }
    if (s->getPoliticalLevel() == LEVEL_DIOCESE) {
        return s->getOwner()->getMainTerritory(s->getYear());
    }
    return s;
}

// A repeated click climbs one level. Clicking the selected province again gives its coarser
// territory. With a diocese selected, clicking it or one of its provinces gives the diocese's
// coarser territory. Any other click selects what was hit.
PoliticalTerritory const* MapModel::repeatedClickTarget(PoliticalTerritory const* t) const {
    PoliticalTerritory const* cur = selectedTerritory;
    if (!t || !cur) {
        return t;
    }
    if (cur->getPoliticalLevel() == LEVEL_PROVINCE && t == cur) {
        return nextCoarserTerritory(t);
    }
    if (cur->getPoliticalLevel() == LEVEL_DIOCESE) {
        bool inside = false;
        if (t->getPoliticalLevel() == LEVEL_PROVINCE) {
            ProvinceTerritory const* province = static_cast<ProvinceTerritory const*>(t);
            inside = province->getParentDiocese() == cur || province->getParentHolderDiocese() == cur;
        }
        if (inside || t == cur) {
            return nextCoarserTerritory(cur);
        }
    }
    return t;
}

void MapModel::select(int px, int py, unsigned level) {
    double u = ctx.upp;
    // Pixel y counts down from the top edge, so it is subtracted from the top of the view in map
    // units.
    double x = ctx.x + px * u;
    double y = ctx.y + ctx.height - py * u;
    // The search radius is 5 pixels expressed in map units. A city found here takes precedence
    // over the territory under the point.
    YearCity* city = political.findYearCity(year, x, y, 5 * u, minimumCityImportance());
    if (city) {
        if (city != selectedCity) {
            selectedTerritory = nullptr;
            selectedCity = city;
            notify(&MAP_SELECTION_CHANGED);
        }
        return;
    }
    PoliticalTerritory const* t = political.findPoliticalTerritory(year, x, y);
    selectTerritory(repeatedClickTarget(t), level);
}

void MapModel::selectTerritory(PoliticalTerritory const* t, unsigned level) {
    // Compares the raw target before it is coarsened to the requested level. With both null, this
    // only clears a selected city.
    if (t == selectedTerritory) {
        if (!t && selectedCity) {
            selectedCity = nullptr;
            notify(&MAP_SELECTION_CHANGED);
        }
        return;
    }
    selectedCity = nullptr;
    // With level LEVEL_ENTITY, a province or diocese is replaced by its parent. With
    // LEVEL_DIOCESE, a province is replaced by its diocese, or by its parent when it has no
    // diocese.
    if (t && level == LEVEL_ENTITY) {
        if (t->getPoliticalLevel() == LEVEL_PROVINCE) {
            t = static_cast<ProvinceTerritory const*>(t)->getParent();
        } else if (t->getPoliticalLevel() == LEVEL_DIOCESE) {
            t = static_cast<DioceseTerritory const*>(t)->getParent();
        }
    } else if (t && level == LEVEL_DIOCESE && t->getPoliticalLevel() == LEVEL_PROVINCE) {
        ProvinceTerritory const* province = static_cast<ProvinceTerritory const*>(t);
        if (province->getParentDiocese()) {
            t = province->getParentDiocese();
        } else {
            t = province->getParent();
        }
    }
    // The old selection's geometry is unloaded before the pointer is overwritten, because
    // afterwards it could no longer be reached here.
    if (selectedTerritory) {
        political.unloadGeometryData(selectedTerritory);
    }
    selectedTerritory = t;
    if (t) {
        political.readGeometryDataFromDB(t);
    }
    notify(&MAP_SELECTION_CHANGED);
}

void MapModel::selectYearCity(YearCity const* c) {
    if (c == selectedCity) {
        if (!c && selectedTerritory) {
            selectedTerritory = nullptr;
            notify(&MAP_SELECTION_CHANGED);
        }
        return;
    }
    selectedTerritory = nullptr;
    selectedCity = c;
    notify(&MAP_SELECTION_CHANGED);
}

void MapModel::zoomOn(GeometricalFeature const& f) {
    if (!f.getGeometry()) {
        return;
    }
    geos::geom::Envelope const* envelope = f.getGeometry()->getEnvelopeInternal();
    double width = envelope->getWidth();
    // Pads the feature so the padded width is at least 300000. For example, width 100000 gives
    // margin 100000 and w 300000, while width 500000 gives margin 30000 and w 560000; the two
    // rules meet at width 240000.
    double margin = width + 60000 < 300000 ? (300000 - width) / 2 : 30000;
    double minX = envelope->getMinX() - margin;
    double minY = envelope->getMinY() - margin;
    double w = width + 2 * margin;
    double h = envelope->getHeight() + 2 * margin;
    double aspect = ctx.width / ctx.height;
    // Picks the larger of the padded width and the padded height in x units at the view's aspect.
    // For example, aspect 2, w 300000 and h 200000 give 1.5 < 2, so target is 400000.
    double target = w / h > aspect ? w : h * aspect;
    ctx.zoomIn(UnitVector(minX + w / 2, minY + h / 2), target);
    notify(&MAP_VIEW_ZOOM_CHANGED);
}

void MapModel::setYear(int newYear) {
    if (newYear != year) {
        year = newYear;
        notify(&MAP_YEAR_CHANGED);
    }
}

void MapModel::setPreviousYear() {
    // Steps to the previous hundred, for example 1300 to 1200. Years 0 to 99 stay unchanged.
    if (year / 100 != 0) {
        setYear((year / 100 - 1) * 100);
    }
}

void MapModel::setNextYear() {
    // Steps to the next hundred, for example 1350 to 1400 or 1999 to 2000. From 2000 on, the year
    // stays unchanged.
    if (year / 100 <= 19) {
        setYear((year / 100 + 1) * 100);
    }
}
