#include "views/LabelizationThread.h"

#include <list>
#include <memory>

#include <wx/event.h>

#include "core/Diagnostics.h"
#include "pal/internalexception.h"
#include "pal/label.h"
#include "pal/pal.h"
#include "pal/palexception.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewObserver.h"

namespace {

// Deletes an engine result and its labels unless they were stored.
struct PlacedLabels {
    ~PlacedLabels() {
        if (labels) {
            for (pal::Label* label : *labels) {
                delete label;
            }
        }
    }
    std::unique_ptr<std::list<pal::Label*>> labels;
};

void reportPlacementFailure(char const* what) {
    logError(std::string("ERROR: label placement failed: ") + what);
}

}  // namespace

LabelizationThread::LabelizationThread(OverlayViewManager* manager, wxCriticalSection* viewsLock,
                                       std::vector<LabelizedView*>* labelizationQueue, wxMutex* queueMutex,
                                       wxCondition* queueCondition, wxEvtHandler* notifiedWindow)
    : wxThread(wxTHREAD_JOINABLE), manager(manager), viewsLock(viewsLock), labelizationQueue(labelizationQueue),
      queueMutex(queueMutex), queueCondition(queueCondition), notifiedWindow(notifiedWindow), stopRequested(false) {}

void LabelizationThread::setNotifiedWindow(wxEvtHandler* window) {
    wxCriticalSectionLocker lock(windowLock);
    notifiedWindow = window;
}

void LabelizationThread::stopLabelization() {
    wxMutexLocker lock(*queueMutex);
    stopRequested = true;
    queueCondition->Broadcast();
}

LabelizedView* LabelizationThread::takeNextView() {
    while (true) {
        {
            wxMutexLocker lock(*queueMutex);
            while (!stopRequested && labelizationQueue->empty()) {
                queueCondition->Wait();
            }
            if (stopRequested) {
                return nullptr;
            }
        }
        // The views lock comes first: the queue may have changed in between.
        wxCriticalSectionLocker views(*viewsLock);
        wxMutexLocker lock(*queueMutex);
        if (stopRequested) {
            return nullptr;
        }
        if (!labelizationQueue->empty()) {
            LabelizedView* view = labelizationQueue->front();
            labelizationQueue->erase(labelizationQueue->begin());
            view->setLabelizing(true);
            return view;
        }
    }
}

wxThread::ExitCode LabelizationThread::Entry() {
    while (LabelizedView* view = takeNextView()) {
        placeView(*view);
    }
    return nullptr;
}

void LabelizationThread::placeView(LabelizedView& view) {
    PlacedLabels placed;
    try {
        // One engine per placement: every run starts from an empty engine, and
        // the engine is gone before the view can be deleted.
        pal::Pal engine;
        UnitRectangle const& area = view.getViewArea();
        double bbox[4] = {area.x, area.y, area.x + area.width, area.y + area.height};
        {
            // The GUI thread may give new bookmark names to a custom view meanwhile.
            wxCriticalSectionLocker lock(*viewsLock);
            view.registerPalLayers(&engine);
            view.registerPalNames(&engine);
        }
        placed.labels.reset(engine.labeller(view.getScale(engine.getDpi()), bbox, nullptr, false));
    } catch (pal::PalException* e) {
        reportPlacementFailure(e->what());
        delete e;
    } catch (pal::InternalException const& e) {
        reportPlacementFailure(e.what());
    } catch (std::exception* e) {
        reportPlacementFailure(e->what());
        delete e;
    } catch (std::exception const& e) {
        reportPlacementFailure(e.what());
    } catch (...) {
        reportPlacementFailure("unknown exception");
    }

    std::vector<OverlayViewObserver*> observers;
    {
        wxCriticalSectionLocker lock(*viewsLock);
        // Stores each placed name's anchor corner and deletes the result.
        view.setLabelsPositions(placed.labels.release());
        view.setLabelized(true);
        view.setLabelizing(false);
        observers = manager->observersOf(&view);
    }
    // No lock held: an observer may block on a lock of its own that the GUI
    // thread holds while it waits for the views lock.
    for (OverlayViewObserver* observer : observers) {
        observer->update();
    }
    notifyWindow();
}

void LabelizationThread::notifyWindow() {
    wxCriticalSectionLocker lock(windowLock);
    if (notifiedWindow) {
        // Thread-safe queueing; the handler's own thread delivers it.
        wxQueueEvent(notifiedWindow, new wxCommandEvent(wxEVT_COMMAND_MENU_SELECTED, ORVANTIS_UPDATE_OVERLAY_ID));
    }
}
