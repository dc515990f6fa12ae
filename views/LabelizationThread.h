#pragma once

#include <vector>

#include <wx/thread.h>

class LabelizedView;
class OverlayViewManager;
class wxEvtHandler;

// Command id of the "labels ready" menu event queued to the map window.
const int ORVANTIS_UPDATE_OVERLAY_ID = 11527;

// The labelling worker: takes queued labelled views one at a time, places
// their names with a fresh engine object, stores the positions under the
// manager's views lock, tells the view's observers and queues one command
// event ORVANTIS_UPDATE_OVERLAY_ID to the notified handler per placed view.
//
// Failure policy: whatever the engine throws is caught on this thread; the
// view is then marked labelled with no positions, an "ERROR: " line is written
// and the observers and the handler are told as after a success, so nobody
// waits for ever.
//
// The view being placed is read here outside the locks; the manager keeps it
// alive and unchanged meanwhile (see OverlayViewManager).
class LabelizationThread : public wxThread {
public:
    // All pointers are borrowed from the manager, which outlives the thread.
    LabelizationThread(OverlayViewManager* manager, wxCriticalSection* viewsLock,
                       std::vector<LabelizedView*>* labelizationQueue, wxMutex* queueMutex,
                       wxCondition* queueCondition, wxEvtHandler* notifiedWindow);

    // The handler that receives the command events; null for none. A handler
    // that goes away sets null first: once this returns, nothing more is
    // queued to the old one.
    void setNotifiedWindow(wxEvtHandler* window);
    // Asks the loop to end after the placement in progress. Takes the queue
    // mutex: the caller must not hold it.
    void stopLabelization();
    // Whether stopping was asked. Caller holds the queue mutex.
    bool isStopRequestedNoLock() const { return stopRequested; }

protected:
    ExitCode Entry() override;

private:
    // Next view to place, marked as being placed; null when stopping.
    LabelizedView* takeNextView();
    void placeView(LabelizedView& view);
    void notifyWindow();

    OverlayViewManager* manager;                   // borrowed
    wxCriticalSection* viewsLock;                  // borrowed
    std::vector<LabelizedView*>* labelizationQueue;  // borrowed, guarded by queueMutex
    wxMutex* queueMutex;                           // borrowed
    wxCondition* queueCondition;                   // borrowed
    wxCriticalSection windowLock;
    wxEvtHandler* notifiedWindow;                  // borrowed, guarded by windowLock
    bool stopRequested;                            // guarded by queueMutex
};
