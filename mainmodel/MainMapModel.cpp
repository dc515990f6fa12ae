/*
 * Carries out the main map's mouse gestures. A begin call stores an anchor in map units, or a zoom
 * rectangle in pixels. Each move applies the step since the last anchor and re-anchors. The end
 * call applies the last step and clears the state. View changes are made on the borrowed map
 * model's rendering context and announced through its notifications. While a gesture makes several
 * of them, forwarding is off, so observers get one aspect from this model instead. Custom-label
 * edits act only while a custom view is current, and bookmark edits go through CustomSites by
 * century slice.
 */
#include "mainmodel/MainMapModel.h"

#include <cmath>

#include "core/Diagnostics.h"
#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/YearCity.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "views/CustomSites.h"
#include "views/GenericView.h"
#include "views/LabelizedView.h"
#include "views/Site.h"

// Observers here compare aspects by address, as CustomSitesCheckBoxList::update does, so each
// constant's identity is what they match, not its number.
const ChangedAspect MainMapModel::MAIN_MAP_ZOOM_RECTANGLE_CHANGED = {1};
const ChangedAspect MainMapModel::MAIN_MAP_TEMPORARY_VIEW_POSITION_CHANGED = {2};
const ChangedAspect MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED = {3};
const ChangedAspect MainMapModel::MAIN_MAP_QUICK_SELECTION_CHANGED = {4};
const ChangedAspect MainMapModel::MAIN_MAP_GL_TOOL_CHANGED = {5};

namespace {

// Century index clamped to 0..20 for indexing yearSites: year -50 gives 0, 1450 gives 14, 2500
// gives 20.
int sliceOf(int year) {
    return year < 0 ? 0 : (year / 100 > 20 ? 20 : year / 100);
}

// Both parts must match; quickSelectionAt uses this to tell a newly hovered label from the one
// already held.
bool sameDescriptor(LabelCustomPositionDescriptor const& a, LabelCustomPositionDescriptor const& b) {
    return a.first == b.first && a.second == b.second;
}

}  // namespace

// Members are built in declaration order, so viewManager exists before overlayViewModel is handed
// it.
MainMapModel::MainMapModel(MapModel& mapModel, CustomSites& customSites, bool startWorker)
    : viewManager(mapModel.physical, mapModel.political, customSites, nullptr, startWorker), mapModel(mapModel),
      customSites(customSites), overlayViewModel(*this, customSites, viewManager),
      quickSelectionLabel(NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR), quickSelectionTerritory(nullptr),
      movedSiteIndex(-1), movedLabel(NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR), forwarding(true) {
    // Aspects from these three models reach update and are passed on unless a gesture has turned
    // forwarding off.
    observe(mapModel);
    observe(overlayViewModel);
    observe(customSites);
}

MainMapModel::~MainMapModel() {
    // The custom-view model goes first and the worker may still tell it of a
    // placed view: the worker stops before anything is destroyed.
    viewManager.stopLabelizationThread();
}

// Aspects arriving while forwarding is off are dropped, not queued; the gesture sends its own
// aspect afterwards.
void MainMapModel::update(Observable*, ChangedAspect const* aspect) {
    if (forwarding) {
        notify(aspect);
    }
}

// Example: x 100, y 50, height 600, upp 2; pixel (10, 20) gives map point (120, 610).
UnitVector MainMapModel::mapPoint(PixelVector const& p) const {
    RenderingContext const& c = mapModel.ctx;
    return UnitVector(c.x + p.x * c.upp, c.y + c.height - p.y * c.upp);
}

// ---- zoom rectangle ----

void MainMapModel::beginZoomRectangle(PixelVector const& p) {
    // The unfinished rectangle is replaced after the log line.
    if (zoomRectangle) {
        logError("ERROR: new zoom rectangle with unfinished zoom in progress");
    }
    // The pixel y is flipped to count up from the bottom edge, as ZoomRectangle expects.
    zoomRectangle.reset(new ZoomRectangle(p.x, mapModel.ctx.deviceHeight - p.y));
}

void MainMapModel::sizeZoomRectangle(PixelVector const& p) {
    if (!zoomRectangle) {
        logError("ERROR: size zoom rectangle with no zoom in progress");
        return;
    }
    zoomRectangle->stretchTo(p.x, mapModel.ctx.deviceHeight - p.y);
    // Sent directly, so the rubber band is redrawn whatever the forwarding state.
    notify(&MAIN_MAP_ZOOM_RECTANGLE_CHANGED);
}

bool MainMapModel::endZoomRectangle(PixelVector const& p) {
    if (!zoomRectangle) {
        logError("ERROR: end zoom rectangle with no zoom in progress");
        return false;
    }
    // A press and release without motion: the zoom tool zooms on double clicks.
    if (zoomRectangle->width <= 1 && zoomRectangle->height <= 1) {
        zoomRectangle.reset();
        return false;
    }
    // Stretch to the release point first, so the final corner counts in the zoom.
    sizeZoomRectangle(p);
    // The map model's zoom notification below is not forwarded; one is sent after the rectangle is
    // cleared, so observers never see a stale rectangle.
    forwarding = false;
    RenderingContext& c = mapModel.ctx;
    ZoomRectangle const& r = *zoomRectangle;
    // The rectangle is already bottom-up, so no height flip is needed: x 100, width 50, c.x 0, upp
    // 2 gives centre x 250.
    UnitVector centre(c.x + c.upp * std::trunc(r.x + 0.5 * r.width), c.y + c.upp * std::trunc(r.y + 0.5 * r.height));
    // A rectangle taller than the window's shape decides by its height, so the
    // whole chosen area stays in view; a wider one keeps its width.
    double widthPixels = std::trunc(r.width);
    // Example: height 100 in an 800 x 600 window counts as width 133.3; that exceeds width 120, so
    // 133.3 pixels are used.
    double heightAsWidth = r.height * c.deviceWidth / c.deviceHeight;
    if (heightAsWidth > widthPixels) {
        widthPixels = heightAsWidth;
    }
    // zoomIn takes the new view width in map units.
    c.zoomIn(centre, widthPixels * c.upp);
    mapModel.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    forwarding = true;
    zoomRectangle.reset();
    notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    return true;
}

// ---- map drag ----

void MainMapModel::beginMoveDrag(PixelVector const& p) {
    if (dragAnchor) {
        logError("ERROR: new move drag with unfinished drag in progress");
    }
    // The anchor is a map point, so it stays valid while the view moves under it.
    dragAnchor.reset(new UnitVector(mapPoint(p)));
}

void MainMapModel::moveDrag(PixelVector const& p) {
    if (!dragAnchor) {
        logError("ERROR: move drag with no drag in progress");
        return;
    }
    UnitVector m = mapPoint(p);
    forwarding = false;
    // Shifting by anchor minus the current point brings the anchor back under the cursor. With the
    // anchor at x 500 and the cursor now over 480, the view moves by +20 and the pixel shows 500
    // again.
    mapModel.ctx.translate(UnitVector(dragAnchor->x - m.x, dragAnchor->y - m.y));
    // The map model's notification is not forwarded; the temporary aspect below replaces it.
    mapModel.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    forwarding = true;
    *dragAnchor = mapPoint(p);
    notify(&MAIN_MAP_TEMPORARY_VIEW_POSITION_CHANGED);
}

void MainMapModel::endMoveDrag(PixelVector const& p) {
    if (dragAnchor) {
        moveDrag(p);
        dragAnchor.reset();
    } else {
        logError("ERROR: end move drag with no drag in progress");
    }
    // The settled-position aspect is sent even when no drag was running.
    notify(&MAIN_MAP_VIEW_POSITION_CHANGED);
}

// ---- zoom by click and wheel ----

void MainMapModel::zoomIn(PixelVector const& p) {
    // The factor 1/3 around the clicked point; forwarding stays on, so the map model's aspect is
    // passed on as it is.
    mapModel.ctx.setZoom(mapPoint(p), 1.0 / 3.0, true);
    mapModel.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
}

void MainMapModel::zoomOut(PixelVector const& p) {
    mapModel.ctx.setZoom(mapPoint(p), 3.0, true);
    mapModel.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
}

void MainMapModel::setZoomLevel(double level, UnitVector point) {
    forwarding = false;
    RenderingContext& c = mapModel.ctx;
    // The point's offset from the view centre, in whole pixels, is kept.
    double dx = std::trunc((c.x + 0.5 * c.width - point.x) / c.upp + 0.5);
    double dy = std::trunc((c.y + 0.5 * c.height - point.y) / c.upp + 0.5);
    c.setZoomLevel(level, point);
    mapModel.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    // Example: view centre x 1000, point 940, upp 2 gives dx 30 pixels; with the new upp 4 the
    // centre becomes 1060, so the point stays 30 pixels from the centre.
    c.center(UnitVector(point.x + dx * c.upp, point.y + dy * c.upp));
    mapModel.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    forwarding = true;
    // Two map-model notifications are replaced by this single one.
    notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
}

// ---- custom views ----

void MainMapModel::zoomOnto(UnitRectangle const& area) {
    mapModel.ctx.zoomIn(UnitVector(area.x + 0.5 * area.width, area.y + 0.5 * area.height), area.width);
    mapModel.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
}

void MainMapModel::selectView(std::string const* name) {
    // -1 means there is nothing to show, and neither year nor view changes.
    int year = overlayViewModel.selectView(name);
    if (year == -1) {
        return;
    }
    if (year != mapModel.year) {
        mapModel.setYear(year);
    }
    // The view manager's best labelled view, if any, gives the area; otherwise the view does not
    // move.
    if (LabelizedView* view = viewManager.getBestLabelizedView(&overlayViewModel)) {
        zoomOnto(view->getViewArea());
    }
}

void MainMapModel::createNewView(std::string name, MapModel const* settings) {
    int year = overlayViewModel.createNewView(name, settings);
    if (year == -1) {
        return;
    }
    if (year != mapModel.year) {
        mapModel.setYear(year);
    }
    if (LabelizedView* view = viewManager.getBestLabelizedView(&overlayViewModel)) {
        zoomOnto(view->getViewArea());
    } else if (settings) {
        zoomOnto(UnitRectangle(settings->ctx.x, settings->ctx.y, settings->ctx.width, settings->ctx.height));
    }
}

// ---- custom labels ----

LabelCustomPositionDescriptor MainMapModel::getCustomLabel(PixelVector const& p) {
    if (!customViewShown()) {
        return NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
    }
    UnitVector m = mapPoint(p);
    // The map point under the cursor picks the custom label; the returned descriptor has a null
    // first part when none is there.
    return overlayViewModel.setCustomDisplayedName(m.x, m.y);
}

bool MainMapModel::beginMoveLabel(PixelVector const& p) {
    // movedLabel is overwritten even on failure, leaving the null descriptor.
    movedLabel = getCustomLabel(p);
    if (!movedLabel.first) {
        return false;
    }
    if (dragAnchor) {
        logError("ERROR: new move label with unfinished move in progress");
    }
    // The anchor is shared with the map drag and the bookmark move, so only one of these gestures
    // can run at a time.
    dragAnchor.reset(new UnitVector(mapPoint(p)));
    return true;
}

// Precondition: dragAnchor set; both callers check it.
void MainMapModel::labelStep(PixelVector const& p) {
    UnitVector m = mapPoint(p);
    overlayViewModel.moveCustomDisplayedName(movedLabel, UnitVector(m.x - dragAnchor->x, m.y - dragAnchor->y));
    *dragAnchor = mapPoint(p);
}

void MainMapModel::moveLabel(PixelVector const& p) {
    // Without a custom view the call returns before the anchor check, so no error is logged.
    if (!customViewShown()) {
        return;
    }
    if (!dragAnchor) {
        logError("ERROR: move label with no move in progress");
        return;
    }
    labelStep(p);
}

void MainMapModel::endMoveLabel(PixelVector const& p) {
    if (!customViewShown()) {
        return;
    }
    if (!dragAnchor) {
        logError("ERROR: end move label with no move in progress");
        return;
    }
    labelStep(p);
    dragAnchor.reset();
    movedLabel = NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
}

// Label edits are dropped silently when no custom view is current.
void MainMapModel::addCustomLabel(PixelVector const& p, std::string const& text, FtFontType font,
                                  OrvantisRGBColor colour, int size) {
    if (customViewShown()) {
        overlayViewModel.addCustomLabel(mapPoint(p), text, font, colour, size);
    }
}

void MainMapModel::modifyCustomLabel(LabelCustomPositionDescriptor const& d, std::string const& text, FtFontType font,
                                     OrvantisRGBColor colour, int size) {
    if (customViewShown()) {
        overlayViewModel.modifyCustomLabel(d, text, font, colour, size);
    }
}

void MainMapModel::removeLabel(PixelVector const& p) {
    if (customViewShown()) {
        UnitVector m = mapPoint(p);
        overlayViewModel.deleteDisplayedName(m.x, m.y);
    }
}

std::vector<Label const*> MainMapModel::getNeighbourLabels(PixelVector const& p) const {
    std::vector<Label const*> labels;
    // Labels come from the base view of the year; without one the list is empty.
    GenericView* base = viewManager.getBaseView(mapModel.year);
    if (!base) {
        return labels;
    }
    // Null objects and objects without a label in the base view are skipped.
    auto add = [&](PoliticalObject const* object) {
        if (object) {
            if (Label const* label = base->getObjectLabel(object->getId())) {
                labels.push_back(label);
            }
        }
    };
    UnitVector m = mapPoint(p);
    double upp = mapModel.ctx.upp;
    int year = mapModel.year;
    // The smallest city importance shown at this zoom; 6 finds no city.
    int importance = 1;
    // A larger upp means zoomed further out, so only bigger cities are searched.
    if (upp >= DISPLAY_BIG_CITY_MAX_UPP) {
        importance = 6;
    } else if (upp >= DISPLAY_MEDIUM_CITY_MAX_UPP) {
        importance = 5;
    } else if (upp >= DISPLAY_SMALL_CITY_MAX_UPP) {
        importance = 3;
    }
    // The search radius is 5 * upp + 8 map units, e.g. 58 at upp 10. The resulting order is city,
    // territory, then the province's dioceses, the holder's held territory and the parent.
    if (YearCity const* city = mapModel.political.findYearCity(year, m.x, m.y, 5 * upp + 8, importance)) {
        add(city->getCity());
    }
    PoliticalTerritory const* territory = mapModel.political.findPoliticalTerritory(year, m.x, m.y);
    add(territory);
    // The static_cast depends on level-2 territories being ProvinceTerritory objects.
    if (territory && territory->getPoliticalLevel() == 2) {
        auto province = static_cast<ProvinceTerritory const*>(territory);
        add(province->getParentDiocese());
        add(province->getParentHolderDiocese());
        if (PoliticalEntity const* holder = province->getHolder()) {
            // Holders whose main territory is not a DefinedEntityTerritory add nothing.
            auto main = dynamic_cast<DefinedEntityTerritory const*>(holder->getMainTerritory(year));
            if (main) {
                add(main->getHoldedTerritory());
            }
        }
        add(province->getParent());
    }
    return labels;
}

// ---- bookmarks ----

Site* MainMapModel::getCustomSite(PixelVector const& p) {
    int index = customSites.findYearSiteIndex(mapModel.year, mapPoint(p), mapModel.ctx.upp);
    // The index is read as a position in the current year's century slice.
    return index == -1 ? nullptr : customSites.yearSites[sliceOf(mapModel.year)][std::size_t(index)];
}

bool MainMapModel::beginMoveCustomSite(PixelVector const& p) {
    int index = customSites.findYearSiteIndex(mapModel.year, mapPoint(p), mapModel.ctx.upp);
    if (index == -1) {
        return false;
    }
    // The moved bookmark is kept by index, so the index must stay valid within the slice until the
    // move ends.
    movedSiteIndex = index;
    dragAnchor.reset(new UnitVector(mapPoint(p)));
    // Forwarding stays off until endMoveCustomSite; each step sends MAP_STYLE_CHANGED itself
    // instead.
    forwarding = false;
    return true;
}

void MainMapModel::moveCustomSite(PixelVector const& p, bool last) {
    if (!dragAnchor) {
        logError("ERROR: move custom site with no move in progress");
        return;
    }
    // The index can be out of range if the year moved to another century or the slice shrank
    // during the move.
    if (movedSiteIndex < 0 || std::size_t(movedSiteIndex) >= customSites.yearSites[sliceOf(mapModel.year)].size()) {
        logError("ERROR: moved bookmark is no longer in this century");
        return;
    }
    UnitVector m = mapPoint(p);
    customSites.moveYearSite(mapModel.year, movedSiteIndex, UnitVector(m.x - dragAnchor->x, m.y - dragAnchor->y),
                             last);
    notify(&MapModel::MAP_STYLE_CHANGED);
    *dragAnchor = mapPoint(p);
}

void MainMapModel::endMoveCustomSite(PixelVector const& p) {
    if (dragAnchor) {
        moveCustomSite(p, true);
        dragAnchor.reset();
        movedSiteIndex = -1;
    } else {
        logError("ERROR: end move custom site with no move in progress");
    }
    // Forwarding is restored even when no move was running.
    forwarding = true;
}

void MainMapModel::removeCustomSite(Site const& site) {
    customSites.removeSite(site);
}

void MainMapModel::removeCustomSite(PixelVector const& p) {
    int index = customSites.findYearSiteIndex(mapModel.year, mapPoint(p), mapModel.ctx.upp);
    if (index != -1) {
        // Removes by year and slice index, found with the same point search as getCustomSite.
        customSites.removeSite(mapModel.year, index);
    }
}

// ---- quick selection ----

void MainMapModel::quickSelectionAt(int x, int y) {
    UnitVector m = mapPoint(PixelVector(x, y));
    LabelCustomPositionDescriptor d = overlayViewModel.getDisplayedName(m.x, m.y);
    PoliticalTerritory const* territory = mapModel.political.findPoliticalTerritory(mapModel.year, m.x, m.y);
    // The territory is always updated, but at most one aspect is sent per call.
    bool territoryChanged = territory != quickSelectionTerritory;
    quickSelectionTerritory = territory;
    // A different label wins. A lost label clears the selection. Otherwise only a change of
    // territory notifies, so hovering the same label over a new territory still sends one aspect.
    if (d.first && !sameDescriptor(d, quickSelectionLabel)) {
        quickSelectionLabel = d;
        notify(&MAIN_MAP_QUICK_SELECTION_CHANGED);
    } else if (!d.first && quickSelectionLabel.first) {
        quickSelectionLabel = NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
        notify(&MAIN_MAP_QUICK_SELECTION_CHANGED);
    } else if (territoryChanged) {
        notify(&MAIN_MAP_QUICK_SELECTION_CHANGED);
    }
}

void MainMapModel::endQuickSelection() {
    // Notifies only if something was selected.
    if (quickSelectionTerritory || quickSelectionLabel.first) {
        quickSelectionTerritory = nullptr;
        quickSelectionLabel = NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
        notify(&MAIN_MAP_QUICK_SELECTION_CHANGED);
    }
}
