/*
 * Keeps the main map's registration with the view manager in step with the map, and turns requests
 * about custom views and label edits into manager calls that are mostly followed by an
 * OVERLAY_VIEW_CHANGED notification. update(source, aspect) sorts the incoming map and site
 * aspects: year changes may drop a custom view of another year, site changes go to the manager,
 * and changes to the map's viewpoint lead to re-registration. Registration waits until
 * startLabelization has run and then happens only while the labels layer is visible. createNewView
 * waits on viewReadyMutex and viewReadyCondition, which the worker signals through update().
 * loadView picks a reader by version and removes the sites read for a refused view.
 */
#include "views/OverlayViewModel.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "mainmodel/MainMapModel.h"
#include "core/Diagnostics.h"
#include "render/MapModel.h"
#include "views/CustomSites.h"
#include "views/OverlayViewManager.h"
#include "views/Site.h"
#include "views/BinaryOrvantisReader.h"
#include "views/OrvantisIO.h"
#include "views/TextOrvantisReader.h"

// update() below compares aspects by address, so each constant works as one distinct identity.
const ChangedAspect OverlayViewModel::OVERLAY_VIEW_CHANGED = {20};
const ChangedAspect OverlayViewModel::LABELIZED_OBJECTS_CHANGED = {21};

namespace {

// Slice of the wait for the worker: a stopped worker is noticed this quickly.
const int VIEW_READY_POLL_MS = 200;

}  // namespace

// currentView starts null, which means the automatic view. labellingStarted starts false, so
// nothing is registered before startLabelization. The condition is built on viewReadyMutex, which
// is declared before it and so is already built.
OverlayViewModel::OverlayViewModel(MainMapModel& mainModel, CustomSites& sites, OverlayViewManager& manager)
    : currentView(nullptr), mainModel(mainModel), sites(sites), manager(manager), labellingStarted(false),
      viewReadyCondition(viewReadyMutex) {
    observe(mainModel);
    observe(sites);
}

OverlayViewModel::~OverlayViewModel() = default;

MapModel const& OverlayViewModel::mainMapModel() const {
    return mainModel.mapModel;
}

bool OverlayViewModel::labelsShown(MapModel const& model) const {
    return model.isDisplayLayerVisible(DISPLAY_LAYER_LABELS);
}

// Does nothing before startLabelization or while labels are hidden, so a hidden-label map keeps
// whatever registration it had before.
void OverlayViewModel::registerView(MapModel const& model) {
    if (labellingStarted && labelsShown(model)) {
        manager.registerObserver(this, model, currentView);
    }
}

// For example, with a custom view of year 1500 selected and the map moved to 1600, the model falls
// back to the automatic view.
void OverlayViewModel::followMapYear() {
    if (currentView && manager.getViewYear(*currentView) != mainMapModel().year) {
        currentView = nullptr;
    }
}

void OverlayViewModel::startLabelization() {
    // Only the first call registers here. Later registrations come from update and the view
    // operations.
    if (labellingStarted) {
        return;
    }
    labellingStarted = true;
    registerView(mainMapModel());
}

void OverlayViewModel::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_YEAR_CHANGED) {
        followMapYear();
    } else if (aspect == &MapModel::MAP_STYLE_CHANGED) {
        // Leaves a custom view of another year only while labels are hidden. registerView below
        // then does not register.
        if (!labelsShown(mainMapModel())) {
            followMapYear();
        }
    } else if (aspect == &CustomSites::CUSTOM_SITE_ADDED || aspect == &CustomSites::CUSTOM_SITE_REMOVED ||
               aspect == &CustomSites::CUSTOM_SITE_CHANGED) {
        // The last argument is true only for an edited site, not for an added or removed one.
        manager.updateCustomSites(mainMapModel().year, currentView, aspect == &CustomSites::CUSTOM_SITE_CHANGED);
    } else if (aspect != &MapModel::MAP_VIEW_SIZE_CHANGED && aspect != &MapModel::MAP_VIEW_POSITION_CHANGED &&
               aspect != &MapModel::MAP_VIEW_ZOOM_CHANGED && aspect != &MapModel::MAP_DEPENDENCIES_MODE_CHANGED &&
               aspect != &MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED) {
        // Any other aspect is ignored: no re-registration and no notification.
        return;
    }
    registerView(mainMapModel());
    notify(&OVERLAY_VIEW_CHANGED);
}

void OverlayViewModel::update() {
    // Runs on the worker. Taking the mutex means the broadcast cannot fall between createNewView's
    // check and its wait, since createNewView holds the mutex except inside WaitTimeout.
    wxMutexLocker lock(viewReadyMutex);
    viewReadyCondition.Broadcast();
}

int OverlayViewModel::createNewView(std::string name, MapModel const* model) {
    MapModel const& m = model ? *model : mainMapModel();
    // The view's area and zoom are copied from the given model, or from the main map when model is
    // null.
    UnitRectangle area(m.ctx.x, m.ctx.y, m.ctx.width, m.ctx.height);
    const std::string* view = manager.createCustomView(m.year, name, area, m.ctx.upp);
    if (!view) {
        // The name is taken. currentView is left unchanged and no notification is sent.
        return -1;
    }
    currentView = view;
    {
        // Held from before the registration, so the worker's signal cannot
        // come before the wait; the wait is for the view being labelled, not
        // for any signal.
        wxMutexLocker lock(viewReadyMutex);
        if (labellingStarted && labelsShown(m)) {
            manager.registerObserver(this, m, view);
            // With the 30000 ms limit the loop waits in 200 ms slices; once only 150 ms remain,
            // the last wait is 150 ms.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(VIEW_READY_TIMEOUT_MS);
            while (!manager.isCurrentViewLabelized(this)) {
                // Checked on every pass, so a worker that stops during the wait ends the loop
                // within one slice.
                if (!manager.isLabelizationRunning()) {
                    logError("ERROR: labelling worker not running: custom view " + name + " is not labelled");
                    break;
                }
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                  std::chrono::steady_clock::now());
                if (left.count() <= 0) {
                    logError("ERROR: custom view " + name + " not labelled in time");
                    break;
                }
                // WaitTimeout releases the mutex while waiting. Waking early only leads to another
                // check of the labelled state.
                viewReadyCondition.WaitTimeout(static_cast<unsigned long>(
                    std::min<long long>(left.count(), VIEW_READY_POLL_MS)));
            }
        }
    }
    // Sent also after a timeout, after a stopped worker, or when labels are hidden.
    notify(&OVERLAY_VIEW_CHANGED);
    return manager.getViewYear(*view);
}

int OverlayViewModel::selectView(const std::string* name) {
    if (name) {
        // An unknown name gives null, which selects the automatic view. If that is already
        // current, the result is -1.
        const std::string* view = manager.getCustomView(*name);
        if (view == currentView) {
            return -1;
        }
        currentView = view;
    } else {
        if (!currentView) {
            return -1;
        }
        currentView = nullptr;
    }
    registerView(mainMapModel());
    notify(&OVERLAY_VIEW_CHANGED);
    return currentView ? manager.getViewYear(*currentView) : -1;
}

bool OverlayViewModel::deleteView(std::string const& name) {
    // Moves this observer's registration to the automatic view before asking the manager to delete
    // the view.
    if (currentView && *currentView == name) {
        currentView = nullptr;
        registerView(mainMapModel());
    }
    bool deleted = manager.deleteCustomView(name);
    // Sent whether or not the manager refused the deletion.
    notify(&OVERLAY_VIEW_CHANGED);
    return deleted;
}

bool OverlayViewModel::renameView(std::string const& oldName, std::string const& newName) {
    bool renamed = manager.renameCustomView(oldName, newName);
    notify(&OVERLAY_VIEW_CHANGED);
    return renamed;
}

int OverlayViewModel::loadView(std::istream& stream, int version) {
    // Per-slice site counts before reading, so that sites the reader appends can be removed again.
    std::size_t before[CustomSites::CENTURY_COUNT];
    for (int slice = 0; slice < CustomSites::CENTURY_COUNT; ++slice) {
        before[slice] = sites.yearSites[slice].size();
    }
    std::unique_ptr<OrvantisReader> reader;
    if (version < 2) {
        reader.reset(new BinaryOrvantisReader(stream));
    } else {
        reader.reset(new TextOrvantisReader(stream));
    }
    MapModel const& map = mainMapModel();
    GenericView* existing = OrvantisIO(version).readGenericView(manager, map.physical, map.political, sites, *reader);
    // A failed read gives 2 even when a view of the same name was found.
    int result = reader->hasFailed() ? 2 : (existing ? 1 : 0);
    if (result == 0) {
        notify(&OVERLAY_VIEW_CHANGED);
        return 0;
    }
    // Nothing of a refused view stays: bookmarks read for it would point at a
    // view that no longer exists.
    sites.notifyRemoved = false;
    // Removes from the end of each slice down to its old count. slice * 100 is the slice's year,
    // for example slice 15 gives 1500.
    for (int slice = 0; slice < CustomSites::CENTURY_COUNT; ++slice) {
        while (sites.yearSites[slice].size() > before[slice]) {
            sites.removeSite(slice * 100, int(sites.yearSites[slice].size()) - 1);
        }
    }
    sites.notifyRemoved = true;
    // A refused or damaged view sends no OVERLAY_VIEW_CHANGED.
    return result;
}

void OverlayViewModel::updateOverlayView(MapModel const* model) {
    // Re-registers only; sends no notification.
    registerView(model ? *model : mainMapModel());
}

void OverlayViewModel::addCustomLabel(UnitVector const& position, std::string const& text, FtFontType font,
                                      OrvantisRGBColor colour, int size) {
    // The null linked label gives a label tied to no existing one.
    manager.addCustomLabel(this, nullptr, position, text, font, colour, size);
    notify(&OVERLAY_VIEW_CHANGED);
}

void OverlayViewModel::modifyCustomLabel(LabelCustomPositionDescriptor const& d, std::string const& text,
                                         FtFontType font, OrvantisRGBColor colour, int size) {
    manager.modifyCustomLabel(this, d, text, font, colour, size);
    notify(&OVERLAY_VIEW_CHANGED);
}

void OverlayViewModel::moveCustomDisplayedName(LabelCustomPositionDescriptor d, UnitVector delta) {
    manager.moveDisplayedName(this, d, delta);
    notify(&OVERLAY_VIEW_CHANGED);
}

void OverlayViewModel::deleteDisplayedName(double x, double y) {
    manager.deleteDisplayedName(this, x, y);
    notify(&OVERLAY_VIEW_CHANGED);
}

LabelCustomPositionDescriptor OverlayViewModel::setCustomDisplayedName(double x, double y) {
    // Unlike the edits above, sends no notification.
    return manager.useDisplayedName(this, x, y);
}

LabelCustomPositionDescriptor OverlayViewModel::getDisplayedName(double x, double y) {
    return manager.getDisplayedName(this, x, y);
}
