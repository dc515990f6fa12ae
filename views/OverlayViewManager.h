#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/thread.h>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"
#include "data/Constants.h"

class CustomSites;
class GenericView;
class LabelizationThread;
class LabelizedView;
class MapModel;
class OrvantisWriter;
class OverlayViewObserver;
class PhysicalData;
class PoliticalData;
class wxEvtHandler;

// Owns the label sets of the map (one automatic GenericView per century slice,
// built on first use, and the custom views by name), caches the labelled views
// made from them and runs their placement on the labelling worker.
//
// Threads. Every operation runs on the GUI thread except Entry of the worker.
// Locks: viewsLock (re-entrant) is always taken before queueMutex (not
// re-entrant, never taken twice by one thread); observers are told with no
// lock held. A view being placed is never deleted, edited or handed out for
// drawing: deletion paths skip it and only labelled views are handed out.
// Observers must outlive the worker: stop it before destroying them.
//
// Failure policy: names that are no custom view give -1, null or Medium;
// refused renames and deletions write one line and change nothing; a worker
// that could not start writes "Can't start labelization thread!" and the
// manager works on without placing anything.
class OverlayViewManager {
public:
    // window: the handler of the "labels ready" command events, null for none.
    // startWorker false gives a manager whose worker never runs (caches only).
    OverlayViewManager(PhysicalData const& physical, PoliticalData& political, CustomSites& sites,
                       wxEvtHandler* window, bool startWorker = true);
    // Stops and joins the worker first when it still runs.
    virtual ~OverlayViewManager();
    OverlayViewManager(OverlayViewManager const&) = delete;
    OverlayViewManager& operator=(OverlayViewManager const&) = delete;

    // The worker.
    void setNotifiedWindow(wxEvtHandler* window);
    // Returns after the placement in progress; queued views are never placed.
    void stopLabelizationThread();
    bool isLabelizationRunning() const { return labelizationThread != nullptr; }

    // Registrations and cached views.
    void registerObserver(OverlayViewObserver* observer, MapModel const& model, const std::string* customView);
    void unregisterObserver(OverlayViewObserver* observer);
    LabelizedView* getBestLabelizedView(OverlayViewObserver const* observer);
    // Caller holds viewsLock.
    LabelizedView* getBestLabelizedViewNoLock(OverlayViewObserver const* observer);
    // The observer's current view when labelled, else null. Caller holds viewsLock.
    LabelizedView* getOptimalLabelizedView(OverlayViewObserver const* observer);
    // Whether the observer's current view is labelled (takes viewsLock).
    bool isCurrentViewLabelized(OverlayViewObserver const* observer);
    LabelCustomPositionDescriptor getDisplayedName(OverlayViewObserver* observer, double x, double y);
    bool isUsed(int id) const;
    void refreshLabelizedView(int id);
    // Caller holds viewsLock; takes queueMutex.
    int createLabelizedView(GenericView& view, MapModel const& model);
    int registerAlreadyLabelizedView(GenericView& view, LabelizedView* labelizedView);
    GenericView* getOrBuildBaseView(int year);
    // The automatic view of the year's slice when it was built, else null.
    GenericView* getBaseView(int year) const;
    // Tells the observers of the view. Called with no lock held.
    void updateView(LabelizedView* view);

    // Custom views (GUI thread).
    const std::string* createCustomView(int year, std::string name, UnitRectangle const& area, double zoomUpp);
    GenericView* getOrBuildCustomView(int year, const std::string* name, UnitRectangle const& area, double zoomUpp);
    // Takes view when the name is free (returns null); otherwise returns the
    // existing view and the caller keeps and deletes its own.
    GenericView* addCustomView(std::string name, GenericView* view);
    bool renameCustomView(std::string const& oldName, std::string const& newName);
    bool deleteCustomView(std::string const& name);
    std::set<std::string> const& getExistingViews() const { return customViewNames; }
    const std::string* getCustomView(std::string name) const;
    int getViewYear(std::string const& name) const;
    double getCustomViewZoomUpp(std::string name) const;
    UnitRectangle const* getCustomViewArea(std::string name) const;
    bool const* getCustomViewLabelizedObjects(std::string name) const;
    FontSizeMode getCustomViewFontSizeMode(std::string name) const;
    // The custom view's labelled view for printing and export; null when there
    // is none or it is not labelled yet.
    LabelizedView* getCustomLabelizedView(MapModel const& model, std::string name) const;
    void updateCustomSites(int year, const std::string* customView, bool changed);
    std::string getDefaultLabelizedViewTitle(int year) const;
    void saveCustomView(std::string name, OrvantisWriter& writer) const;

    // Label edits on the observer's current labelled view.
    void modifyCustomLabel(OverlayViewObserver* observer, LabelCustomPositionDescriptor const& d,
                           std::string const& text, FtFontType font, OrvantisRGBColor color, int size);
    void addCustomLabel(OverlayViewObserver* observer, Label const* linked, UnitVector const& position,
                        std::string const& text, FtFontType font, OrvantisRGBColor color, int size);
    void moveDisplayedName(OverlayViewObserver* observer, LabelCustomPositionDescriptor d, UnitVector delta);
    void deleteDisplayedName(OverlayViewObserver* observer, double x, double y);
    LabelCustomPositionDescriptor useDisplayedName(OverlayViewObserver* observer, double x, double y);

private:
    friend class LabelizationThread;

    struct RegisteredObserver {
        OverlayViewObserver* observer;  // borrowed
        int currentViewId;
        int previousViewId;  // -1: none
    };

    RegisteredObserver* findRegistration(OverlayViewObserver const* observer);
    LabelizedView* labelizedViewOf(int id) const;
    // Cache policy; callers hold viewsLock and queueMutex.
    void deleteUnlabelizedViews();
    void deleteOldestLabelizedView();
    std::size_t deleteLabelizedView(std::size_t position);
    GenericView* findCustomView(std::string const& name) const;
    GenericView* lowestLabelizedViewOwner(std::string const& name, LabelizedView** view) const;
    // Worker side, under viewsLock: observers to tell about a placed view.
    std::vector<OverlayViewObserver*> observersOf(LabelizedView const* view) const;
    // Frees the bookmark points that moves replaced, when no placement can
    // read them. Caller holds viewsLock.
    void releaseReplacedPointsWhenIdle();

    PhysicalData const& physical;
    PoliticalData& political;
    CustomSites& sites;
    std::unique_ptr<GenericView> baseViews[21];
    std::set<std::string> customViewNames;
    std::map<std::string, std::unique_ptr<GenericView>> customViews;
    int nextViewId;
    std::vector<int> lruViewIds;
    std::map<int, LabelizedView*> labelizedViews;  // owned by their generic views
    std::vector<LabelizedView*> labelizationQueue;
    std::vector<std::unique_ptr<RegisteredObserver>> registeredObservers;
    mutable wxCriticalSection viewsLock;
    wxMutex queueMutex;
    wxCondition queueCondition;
    std::unique_ptr<LabelizationThread> labelizationThread;
};
