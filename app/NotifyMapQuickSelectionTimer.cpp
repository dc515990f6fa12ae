/*
 * Stores the start position; when the shot fires, the view quick-selects there.
 */
#include "app/NotifyMapQuickSelectionTimer.h"

#include "app/MainMapView.h"

void NotifyMapQuickSelectionTimer::startAt(int ms, int px, int py) {
    x = px;
    y = py;
    StartOnce(ms);
}

void NotifyMapQuickSelectionTimer::Notify() {
    view.quickSelectionAt(x, y);
}
