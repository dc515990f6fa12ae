#pragma once

#include <istream>
#include <string>

#include <wx/thread.h>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"
#include "core/UnitVector.h"
#include "data/ChangedAspect.h"
#include "data/Observable.h"
#include "data/Observer.h"
#include "data/Constants.h"
#include "views/OverlayViewObserver.h"

class CustomSites;
class MainMapModel;
class MapModel;
class OverlayViewManager;

// What the main map shows over the map: the labelled view of the current
// configuration, the automatic view of the displayed century or one custom
// view. Keeps its registration with the view manager in step with the main
// map, creates, selects, renames, deletes and loads custom views and passes
// the label edits on. Every change is announced as OVERLAY_VIEW_CHANGED.
//
// Threads: only update() runs on the labelling worker; everything else on the
// GUI thread. The application stops the worker before destroying this model.
class OverlayViewModel : public Observable, public Observer, public OverlayViewObserver {
public:
    static const ChangedAspect OVERLAY_VIEW_CHANGED;
    static const ChangedAspect LABELIZED_OBJECTS_CHANGED;
    // Longest wait of createNewView for the worker to place the new view.
    static constexpr int VIEW_READY_TIMEOUT_MS = 30000;

    OverlayViewModel(MainMapModel& mainModel, CustomSites& sites, OverlayViewManager& manager);
    ~OverlayViewModel() override;

    // First call only: labelling starts and the model registers.
    void startLabelization();
    bool isLabelizationStarted() const { return labellingStarted; }
    void update(Observable* source, ChangedAspect const* aspect) override;
    // The worker's call once a view of this observer is placed.
    void update() override;

    // The new view's year, or -1 when the name is taken. When labelling runs
    // and the labels are shown, returns once the new view is labelled; at
    // once, with an "ERROR: " line, when the worker does not run; after
    // VIEW_READY_TIMEOUT_MS at the latest.
    int createNewView(std::string name, MapModel const* model);
    // The selected custom view's year; -1 for no change or the automatic view.
    int selectView(const std::string* name);
    bool deleteView(std::string const& name);
    bool renameView(std::string const& oldName, std::string const& newName);
    // Reads one custom view and adds it: 0 added, 1 name in use, 2 damaged
    // (nothing added). Version below 2: binary encoding, else text.
    int loadView(std::istream& stream, int version);
    void updateOverlayView(MapModel const* model);

    void addCustomLabel(UnitVector const& position, std::string const& text, FtFontType font,
                        OrvantisRGBColor colour, int size);
    void modifyCustomLabel(LabelCustomPositionDescriptor const& d, std::string const& text, FtFontType font,
                           OrvantisRGBColor colour, int size);
    void moveCustomDisplayedName(LabelCustomPositionDescriptor d, UnitVector delta);
    void deleteDisplayedName(double x, double y);
    LabelCustomPositionDescriptor setCustomDisplayedName(double x, double y);
    LabelCustomPositionDescriptor getDisplayedName(double x, double y);

    // Identity of the current custom view; null for the automatic view.
    const std::string* currentView;

private:
    MapModel const& mainMapModel() const;
    void registerView(MapModel const& model);
    bool labelsShown(MapModel const& model) const;
    // Leaves a custom view whose year is not the map's.
    void followMapYear();

    MainMapModel& mainModel;
    CustomSites& sites;
    OverlayViewManager& manager;
    bool labellingStarted;
    wxMutex viewReadyMutex;
    wxCondition viewReadyCondition;
};
