#pragma once

#include <wx/timer.h>

class MainMapView;

// One-shot timer that shows what lies under a resting mouse.
class NotifyMapQuickSelectionTimer : public wxTimer {
public:
    explicit NotifyMapQuickSelectionTimer(MainMapView& view) : view(view) {}

    // Remembers (x, y) and starts once for ms milliseconds, restarting when running.
    void startAt(int ms, int x, int y);
    void Notify() override;

private:
    MainMapView& view;
    int x = -1;
    int y = -1;
};
