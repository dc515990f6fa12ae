/*
 * Owns the views of the map's labels and hands the right one to each observer. Generic views come
 * in two kinds: base views, one per century slice, built when first asked for, and custom views,
 * kept by name. Labelled views are kept by id, in least-recently-used order, and those not yet
 * placed wait in a queue for the labelization thread. An observer registers with a map model and
 * gets a current view id, plus a previous placed view to show until the current one is placed.
 * viewsLock guards views and registrations, and queueMutex with its condition guards the queue;
 * wherever both are taken, viewsLock comes first.
 */
#include "views/OverlayViewManager.h"

#include <algorithm>

#include <wx/intl.h>

#include "core/Diagnostics.h"
#include "data/PoliticalData.h"
#include "render/MapModel.h"
#include "views/CustomSites.h"
#include "views/GenericView.h"
#include "views/LabelizationThread.h"
#include "views/LabelizedView.h"
#include "views/OrvantisIO.h"
#include "views/OverlayViewObserver.h"
#include "views/Site.h"

namespace {

// Year / 100, clamped to 0..20: 1950 gives 19, 2000 and 2500 give 20, and -150 gives -1, which is
// clamped to 0.
const int CENTURY_SLICES = 21;
// Labelled views of automatic views kept beyond those of the custom views.
const std::size_t CACHED_AUTOMATIC_VIEWS = 10;

int sliceOf(int year) {
    int slice = year / 100;
    return slice < 0 ? 0 : (slice >= CENTURY_SLICES ? CENTURY_SLICES - 1 : slice);
}

// The visible map area, used as the area of a custom view built when an observer registers.
UnitRectangle viewRectangleOf(MapModel const& model) {
    return UnitRectangle(model.ctx.x, model.ctx.y, model.ctx.width, model.ctx.height);
}

// Copies the UTF-8 bytes with their length instead of stopping at a null byte.
std::string utf8(wxString const& text) {
    wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

}  // namespace

// Without startWorker, or when the thread fails to be created or started, labelizationThread stays
// null. Views are then still queued, but no worker places them. The thread gets pointers to the
// same lock, queue, mutex and condition the manager uses.
OverlayViewManager::OverlayViewManager(PhysicalData const& physical, PoliticalData& political, CustomSites& sites,
                                       wxEvtHandler* window, bool startWorker)
    : physical(physical), political(political), sites(sites), nextViewId(0), queueCondition(queueMutex) {
    if (!startWorker) {
        return;
    }
    labelizationThread.reset(new LabelizationThread(this, &viewsLock, &labelizationQueue, &queueMutex,
                                                    &queueCondition, window));
    if (labelizationThread->Create() != wxTHREAD_NO_ERROR || labelizationThread->Run() != wxTHREAD_NO_ERROR) {
        logError("Can't start labelization thread!");
        labelizationThread.reset();
    }
}

// The worker is stopped first, so nothing reads a labelled view while they are deleted. Each pass
// deletes the oldest entry at position 0 until the list is empty.
OverlayViewManager::~OverlayViewManager() {
    stopLabelizationThread();
    wxCriticalSectionLocker lock(viewsLock);
    wxMutexLocker queueLock(queueMutex);
    while (!lruViewIds.empty()) {
        deleteLabelizedView(0);
    }
    // The generic views go with their unique pointers, after their labelled views.
}

// Does nothing when there is no worker.
void OverlayViewManager::setNotifiedWindow(wxEvtHandler* window) {
    if (labelizationThread) {
        labelizationThread->setNotifiedWindow(window);
    }
}

// Asks the worker to stop, then blocks until the thread has ended before the thread object is
// released.
void OverlayViewManager::stopLabelizationThread() {
    if (!labelizationThread) {
        return;
    }
    labelizationThread->stopLabelization();
    labelizationThread->Wait(wxTHREAD_WAIT_BLOCK);
    labelizationThread.reset();
}

// ---- registrations and cached views ----

OverlayViewManager::RegisteredObserver* OverlayViewManager::findRegistration(OverlayViewObserver const* observer) {
    // Linear search that returns the first registration of that observer.
    for (auto& registration : registeredObservers) {
        if (registration->observer == observer) {
            return registration.get();
        }
    }
    return nullptr;
}

// Null for an id not held, such as -1.
LabelizedView* OverlayViewManager::labelizedViewOf(int id) const {
    auto found = labelizedViews.find(id);
    return found == labelizedViews.end() ? nullptr : found->second;
}

// Any earlier registration of the observer is dropped first, so each observer has at most one.
void OverlayViewManager::registerObserver(OverlayViewObserver* observer, MapModel const& model,
                                          const std::string* customView) {
    wxCriticalSectionLocker lock(viewsLock);
    unregisterObserver(observer);
    int year = model.year;
    model.political.readGeometryDataFromDB(year, true);
    // A custom view missing from the manager is built from the current visible area and zoom.
    GenericView* view = customView
                            ? getOrBuildCustomView(year, customView, viewRectangleOf(model), model.ctx.upp)
                            : getOrBuildBaseView(year);
    // A negative id means no existing labelled view fits the model, so a new one is queued for the
    // worker. Otherwise the existing one is moved to the recent end of the list.
    int id = view->getOptimalExistingView(model);
    if (id < 0) {
        id = createLabelizedView(*view, model);
    } else {
        refreshLabelizedView(id);
    }
    int previous = -1;
    LabelizedView* current = labelizedViewOf(id);
    // While the new view is unplaced, the best placed view is kept as previous so the observer has
    // something to draw. refreshLabelizedView ignores an id not in the list.
    if (current && !current->isLabelized()) {
        previous = view->getBestLabelizedView(model);
        refreshLabelizedView(previous);
    }
    registeredObservers.emplace_back(new RegisteredObserver{observer, id, previous});
    // Runs only after the registration is stored, still under viewsLock.
    releaseReplacedPointsWhenIdle();
}

// The release is skipped entirely as soon as one view is being placed; a later registration tries
// again.
void OverlayViewManager::releaseReplacedPointsWhenIdle() {
    // The worker marks a view under this lock before it reads any point.
    for (auto const& entry : labelizedViews) {
        if (entry.second->isLabelizing()) {
            return;
        }
    }
    sites.releaseReplacedPoints();
}

// Removes every registration of that observer, if any. Its labelled views stay cached.
void OverlayViewManager::unregisterObserver(OverlayViewObserver* observer) {
    wxCriticalSectionLocker lock(viewsLock);
    registeredObservers.erase(std::remove_if(registeredObservers.begin(), registeredObservers.end(),
                                             [observer](std::unique_ptr<RegisteredObserver> const& r) {
                                                 return r->observer == observer;
                                             }),
                              registeredObservers.end());
}

LabelizedView* OverlayViewManager::getBestLabelizedView(OverlayViewObserver const* observer) {
    wxCriticalSectionLocker lock(viewsLock);
    return getBestLabelizedViewNoLock(observer);
}

// Current view if placed, else previous if placed, else null. Null also for an observer that is
// not registered.
LabelizedView* OverlayViewManager::getBestLabelizedViewNoLock(OverlayViewObserver const* observer) {
    RegisteredObserver* registration = findRegistration(observer);
    if (!registration) {
        return nullptr;
    }
    LabelizedView* current = labelizedViewOf(registration->currentViewId);
    if (current && current->isLabelized()) {
        return current;
    }
    LabelizedView* previous = registration->previousViewId < 0 ? nullptr : labelizedViewOf(registration->previousViewId);
    return previous && previous->isLabelized() ? previous : nullptr;
}

// Takes no lock: every caller here holds viewsLock. Only the current view counts, so label edits
// apply to the view matching the observer's map.
LabelizedView* OverlayViewManager::getOptimalLabelizedView(OverlayViewObserver const* observer) {
    RegisteredObserver* registration = findRegistration(observer);
    if (!registration) {
        return nullptr;
    }
    LabelizedView* current = labelizedViewOf(registration->currentViewId);
    return current && current->isLabelized() ? current : nullptr;
}

bool OverlayViewManager::isCurrentViewLabelized(OverlayViewObserver const* observer) {
    wxCriticalSectionLocker lock(viewsLock);
    return getOptimalLabelizedView(observer) != nullptr;
}

// Hit test on the best placed view; gives the null descriptor when none is placed.
LabelCustomPositionDescriptor OverlayViewManager::getDisplayedName(OverlayViewObserver* observer, double x, double y) {
    wxCriticalSectionLocker lock(viewsLock);
    LabelizedView* view = getBestLabelizedViewNoLock(observer);
    return view ? view->getDisplayedNameLocations(x, y) : NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
}

// An id counts as used when any registration holds it as current or previous.
bool OverlayViewManager::isUsed(int id) const {
    for (auto const& registration : registeredObservers) {
        if (registration->currentViewId == id || registration->previousViewId == id) {
            return true;
        }
    }
    return false;
}

// Moves the id to the back, the most recent end; the front holds the oldest. An id not in the list
// is ignored.
void OverlayViewManager::refreshLabelizedView(int id) {
    auto found = std::find(lruViewIds.begin(), lruViewIds.end(), id);
    if (found != lruViewIds.end()) {
        lruViewIds.erase(found);
        lruViewIds.push_back(id);
    }
}

// Called under viewsLock. Ids only grow, so an id is never reused. The count of custom view names
// is subtracted to get the automatic views beyond the cache size. The first comparison keeps that
// unsigned subtraction from wrapping. Example: with 2 custom names and 13 labelled views, 11 > 10,
// so one is evicted. The worker is signalled last, after the queue holds the new view.
int OverlayViewManager::createLabelizedView(GenericView& view, MapModel const& model) {
    wxMutexLocker queueLock(queueMutex);
    deleteUnlabelizedViews();
    int id = nextViewId++;
    LabelizedView* labelized = view.createLabelizedView(model, id);
    labelizedViews[id] = labelized;
    lruViewIds.push_back(id);
    labelizationQueue.push_back(labelized);
    if (labelizedViews.size() > customViewNames.size() &&
        labelizedViews.size() - customViewNames.size() > CACHED_AUTOMATIC_VIEWS) {
        deleteOldestLabelizedView();
    }
    queueCondition.Signal();
    return id;
}

// Only unused, unplaced, not-being-placed views of automatic views go. deleteLabelizedView returns
// the same position, which then holds the next id, so the index only advances past kept views.
void OverlayViewManager::deleteUnlabelizedViews() {
    // Unplaced views of custom views stay: they cannot be made again from a
    // map model (a view read from a file carries its own area and layers).
    for (std::size_t position = 0; position < lruViewIds.size();) {
        int id = lruViewIds[position];
        LabelizedView* view = labelizedViews[id];
        if (!isUsed(id) && !view->isLabelized() && !view->isLabelizing() && !view->view.isCustom) {
            position = deleteLabelizedView(position);
        } else {
            ++position;
        }
    }
}

// Evicts the first eligible view from the oldest end, placed or not. When none qualifies, nothing
// is deleted and the cache stays above its limit.
void OverlayViewManager::deleteOldestLabelizedView() {
    for (std::size_t position = 0; position < lruViewIds.size(); ++position) {
        int id = lruViewIds[position];
        LabelizedView* view = labelizedViews[id];
        if (!isUsed(id) && !view->isLabelizing() && !view->view.isCustom) {
            deleteLabelizedView(position);
            return;
        }
    }
}

// Every caller holds queueMutex, since the queue is changed here. An unplaced view leaves the
// queue so the worker never picks it up. Its generic view then drops it. The returned position now
// holds the next id in the list.
std::size_t OverlayViewManager::deleteLabelizedView(std::size_t position) {
    int id = lruViewIds[position];
    LabelizedView* view = labelizedViews[id];
    labelizedViews.erase(id);
    lruViewIds.erase(lruViewIds.begin() + long(position));
    if (!view->isLabelized()) {
        labelizationQueue.erase(std::remove(labelizationQueue.begin(), labelizationQueue.end(), view),
                                labelizationQueue.end());
    }
    view->view.deleteLabelizedView(id);
    return position;
}

// Used for labelled views that already exist, outside createLabelizedView. No eviction is run
// here, and the view is queued only when it is not placed.
int OverlayViewManager::registerAlreadyLabelizedView(GenericView& view, LabelizedView* labelizedView) {
    wxCriticalSectionLocker lock(viewsLock);
    wxMutexLocker queueLock(queueMutex);
    int id = nextViewId++;
    labelizedViews[id] = labelizedView;
    lruViewIds.push_back(id);
    // A view saved while it was being placed comes back unplaced: place it again.
    labelizedView->setLabelizing(false);
    if (!labelizedView->isLabelized()) {
        labelizationQueue.push_back(labelizedView);
        queueCondition.Signal();
    }
    return id;
}

// The first year asked for in a century slice becomes the base view's year. No name, no area and a
// zoom of -1 mark it as not custom.
GenericView* OverlayViewManager::getOrBuildBaseView(int year) {
    std::unique_ptr<GenericView>& view = baseViews[sliceOf(year)];
    if (!view) {
        view.reset(new GenericView(physical, political, sites.yearSites[sliceOf(year)], year, nullptr, nullptr, -1));
    }
    return view.get();
}

// Null when that century's base view was never built.
GenericView* OverlayViewManager::getBaseView(int year) const {
    return baseViews[sliceOf(year)].get();
}

// Observers are collected under the lock, and update() runs after it is released, so an observer
// may call back into the manager.
void OverlayViewManager::updateView(LabelizedView* view) {
    std::vector<OverlayViewObserver*> observers;
    {
        wxCriticalSectionLocker lock(viewsLock);
        observers = observersOf(view);
    }
    for (OverlayViewObserver* observer : observers) {
        observer->update();
    }
}

// An observer is listed when either its current or its previous id maps to this view.
std::vector<OverlayViewObserver*> OverlayViewManager::observersOf(LabelizedView const* view) const {
    std::vector<OverlayViewObserver*> observers;
    for (auto const& entry : labelizedViews) {
        if (entry.second != view) {
            continue;
        }
        for (auto const& registration : registeredObservers) {
            if (registration->currentViewId == entry.first || registration->previousViewId == entry.first) {
                observers.push_back(registration->observer);
            }
        }
    }
    return observers;
}

// ---- custom views ----

GenericView* OverlayViewManager::findCustomView(std::string const& name) const {
    auto found = customViews.find(name);
    return found == customViews.end() ? nullptr : found->second.get();
}

// The base view of the century is built too. A name already taken returns null and creates
// nothing. Otherwise the returned pointer is the view's own name, which bookmarks store as
// customView; deleteCustomView matches bookmarks against it by pointer.
const std::string* OverlayViewManager::createCustomView(int year, std::string name, UnitRectangle const& area,
                                                         double zoomUpp) {
    political.readGeometryDataFromDB(year, true);
    getOrBuildBaseView(year);
    if (customViews.count(name)) {
        return nullptr;
    }
    GenericView* view = new GenericView(physical, political, sites.yearSites[sliceOf(year)], year, &name, &area,
                                        zoomUpp);
    customViewNames.insert(name);
    customViews[name].reset(view);
    return view->viewName;
}

// Returns the view of that name if present; otherwise builds it from the given year, area and
// zoom.
GenericView* OverlayViewManager::getOrBuildCustomView(int year, const std::string* name, UnitRectangle const& area,
                                                      double zoomUpp) {
    if (GenericView* existing = findCustomView(*name)) {
        return existing;
    }
    createCustomView(year, *name, area, zoomUpp);
    return findCustomView(*name);
}

// On success the manager takes ownership and returns null. When the name is taken, the existing
// view is returned and the given view is not taken.
GenericView* OverlayViewManager::addCustomView(std::string name, GenericView* view) {
    political.readGeometryDataFromDB(view->year, true);
    getOrBuildBaseView(view->year);
    if (GenericView* existing = findCustomView(name)) {
        return existing;
    }
    customViewNames.insert(name);
    customViews[name].reset(view);
    return nullptr;
}

// An unknown old name logs an error. The same name succeeds with no change. A taken new name, or a
// view refusing the rename, fails with nothing moved. The node is re-keyed with extract, so the
// same view object stays in the map.
bool OverlayViewManager::renameCustomView(std::string const& oldName, std::string const& newName) {
    GenericView* view = findCustomView(oldName);
    if (!view) {
        logError("Try to rename unexisting custom view: " + oldName);
        return false;
    }
    if (oldName == newName) {
        return true;
    }
    if (customViews.count(newName) || !view->rename(newName)) {
        return false;
    }
    auto node = customViews.extract(oldName);
    node.key() = newName;
    customViews.insert(std::move(node));
    customViewNames.erase(oldName);
    customViewNames.insert(newName);
    return true;
}

// Both locks are held, in the usual order, for the whole removal.
bool OverlayViewManager::deleteCustomView(std::string const& name) {
    {
        wxCriticalSectionLocker lock(viewsLock);
        wxMutexLocker queueLock(queueMutex);
        GenericView* view = findCustomView(name);
        if (!view) {
            return false;
        }
        // A custom view can only be deleted with at most one labelled view, and only when that
        // view is neither used by an observer nor being placed.
        if (view->views.size() >= 2) {
            logError("Try to delete custom view with more than 1 labelized views: " + name);
            return false;
        }
        if (view->views.size() == 1) {
            int id = view->views.begin()->first;
            LabelizedView* labelized = view->views.begin()->second;
            if (isUsed(id)) {
                logError("Try to delete used custom view: " + name);
                return false;
            }
            if (labelized->isLabelizing()) {
                logError("Try to delete currently labelizing custom view: " + name);
                return false;
            }
            // The labelled view is removed through the LRU path when listed there, so the map and
            // queue are cleaned too; otherwise its generic view drops it directly.
            auto position = std::find(lruViewIds.begin(), lruViewIds.end(), id);
            if (position != lruViewIds.end()) {
                deleteLabelizedView(std::size_t(position - lruViewIds.begin()));
            } else {
                view->deleteLabelizedView(id);
            }
        }
        // The bookmarks are gathered first, because removeSite changes the century's list that is
        // being walked.
        std::vector<Site*> owned;
        for (Site* site : sites.yearSites[sliceOf(view->year)]) {
            if (site->customView == view->viewName) {
                owned.push_back(site);
            }
        }
        // Per-site notices are turned off during removal, and one notice is sent after the locks
        // are released.
        sites.notifyRemoved = false;
        for (Site* site : owned) {
            sites.removeSite(*site);
        }
        sites.notifyRemoved = true;
        customViewNames.erase(name);
        customViews.erase(name);
    }
    // Its observers register again, which takes both locks.
    sites.notify(&CustomSites::CUSTOM_SITE_REMOVED);
    return true;
}

// The returned name pointer stays valid while the view lives; null for an unknown name.
const std::string* OverlayViewManager::getCustomView(std::string name) const {
    GenericView* view = findCustomView(name);
    return view ? view->viewName : nullptr;
}

// -1 for an unknown name, as with the zoom below.
int OverlayViewManager::getViewYear(std::string const& name) const {
    GenericView* view = findCustomView(name);
    return view ? view->year : -1;
}

double OverlayViewManager::getCustomViewZoomUpp(std::string name) const {
    GenericView* view = findCustomView(name);
    return view ? view->customZoomLevel : -1;
}

UnitRectangle const* OverlayViewManager::getCustomViewArea(std::string name) const {
    GenericView* view = findCustomView(name);
    return view ? view->customViewArea : nullptr;
}

// The layer switches of the first labelled view; null when the view is unknown or has none.
bool const* OverlayViewManager::getCustomViewLabelizedObjects(std::string name) const {
    GenericView* view = findCustomView(name);
    if (!view || view->views.empty()) {
        return nullptr;
    }
    return view->views.begin()->second->getLabelizedObjects();
}

// FONT_SIZE_MEDIUM when the view is unknown or has no labelled view.
FontSizeMode OverlayViewManager::getCustomViewFontSizeMode(std::string name) const {
    GenericView* view = findCustomView(name);
    if (!view || view->views.empty()) {
        return FONT_SIZE_MEDIUM;
    }
    return view->views.begin()->second->getFontSizeMode();
}

// The lock is taken only after the custom view is found.
LabelizedView* OverlayViewManager::getCustomLabelizedView(MapModel const& model, std::string name) const {
    GenericView* view = findCustomView(name);
    if (!view) {
        return nullptr;
    }
    wxCriticalSectionLocker lock(viewsLock);
    LabelizedView* labelized = view->getLabelizedView(view->getOptimalExistingView(model));
    // Printing and export draw it: a view still being placed is not handed out.
    return labelized && labelized->isLabelized() && !labelized->isLabelizing() ? labelized : nullptr;
}

// A null customView means the base view of the year's century. Nothing happens when that view is
// not built. The view's own year picks the bookmarks.
void OverlayViewManager::updateCustomSites(int year, const std::string* customView, bool changed) {
    GenericView* view = customView ? findCustomView(*customView) : getBaseView(year);
    if (!view) {
        return;
    }
    // A custom view gives new bookmarks to its labelled views, one of which
    // the worker may be reading.
    wxCriticalSectionLocker lock(viewsLock);
    view->updateSitesLabels(sites.yearSites[sliceOf(view->year)], changed);
}

// Gives the first free title "Custom view n[ in year Y]", translated. Year -1 leaves out the year
// part. Example: if "Custom view 1 in year 1500" is taken, year 1500 gives "Custom view 2 in year
// 1500".
std::string OverlayViewManager::getDefaultLabelizedViewTitle(int year) const {
    std::string base = utf8(wxGetTranslation("Custom view"));
    std::string inYear = year == -1 ? std::string() : " " + utf8(wxGetTranslation("in year")) + " " + std::to_string(year);
    for (int n = 1;; ++n) {
        std::string title = base + " " + std::to_string(n) + inYear;
        if (!customViewNames.count(title)) {
            return title;
        }
    }
}

// An unknown name writes nothing. Version 2 is the current text format.
void OverlayViewManager::saveCustomView(std::string name, OrvantisWriter& writer) const {
    GenericView* view = findCustomView(name);
    if (!view) {
        return;
    }
    // The worker changes flags and positions of labelled views under this lock.
    wxCriticalSectionLocker lock(viewsLock);
    OrvantisIO(2).writeGenericView(writer, *view);
}

// ---- label edits ----

void OverlayViewManager::modifyCustomLabel(OverlayViewObserver* observer, LabelCustomPositionDescriptor const& d,
                                           std::string const& text, FtFontType font, OrvantisRGBColor color,
                                           int size) {
    // Label edits apply only when the observer's current view is placed; otherwise they are
    // silently skipped.
    wxCriticalSectionLocker lock(viewsLock);
    if (LabelizedView* view = getOptimalLabelizedView(observer)) {
        view->view.modifyCustomLabel(d, text, font, color, size);
    }
}

void OverlayViewManager::addCustomLabel(OverlayViewObserver* observer, Label const* linked, UnitVector const& position,
                                        std::string const& text, FtFontType font, OrvantisRGBColor color, int size) {
    wxCriticalSectionLocker lock(viewsLock);
    if (LabelizedView* view = getOptimalLabelizedView(observer)) {
        view->view.addCustomLabel(linked, *view, position, text, font, color, size);
    }
}

void OverlayViewManager::moveDisplayedName(OverlayViewObserver* observer, LabelCustomPositionDescriptor d,
                                           UnitVector delta) {
    wxCriticalSectionLocker lock(viewsLock);
    if (LabelizedView* view = getOptimalLabelizedView(observer)) {
        view->view.moveCustomDisplayedNameLocations(*view, d, delta);
    }
}

// The displayed name at the point is looked up first; a null first member means there is nothing
// there to remove.
void OverlayViewManager::deleteDisplayedName(OverlayViewObserver* observer, double x, double y) {
    wxCriticalSectionLocker lock(viewsLock);
    if (LabelizedView* view = getOptimalLabelizedView(observer)) {
        LabelCustomPositionDescriptor d = view->useDisplayedNameLocations(x, y);
        if (d.first) {
            view->view.removeDisplayedName(*view, d);
        }
    }
}

// Null descriptor when the observer's current view is not placed.
LabelCustomPositionDescriptor OverlayViewManager::useDisplayedName(OverlayViewObserver* observer, double x, double y) {
    wxCriticalSectionLocker lock(viewsLock);
    LabelizedView* view = getOptimalLabelizedView(observer);
    return view ? view->useDisplayedNameLocations(x, y) : NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
}
