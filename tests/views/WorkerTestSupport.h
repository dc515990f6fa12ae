#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <wx/event.h>

#include "views/OverlayViewObserver.h"

// The handler of the worker's command events: records the id of every event
// queued to it (from any thread) instead of waiting for an event loop.
class EventRecorder : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ids.push_back(event->GetId());
            commands += event->GetEventType() == wxEVT_COMMAND_MENU_SELECTED;
        }
        delete event;
        changed.notify_all();
    }
    // Waits until n events were queued; false after the time limit.
    bool waitFor(std::size_t n, int milliseconds = 20000) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return ids.size() >= n; });
    }
    std::vector<int> received() {
        std::lock_guard<std::mutex> lock(mutex);
        return ids;
    }
    int commandCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return commands;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> ids;
    int commands = 0;
};

// Counts the worker's calls.
class CountingObserver : public OverlayViewObserver {
public:
    void update() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++updates;
    }
    int count() {
        std::lock_guard<std::mutex> lock(mutex);
        return updates;
    }

private:
    std::mutex mutex;
    int updates = 0;
};

// Holds the worker inside its first call until opened: while it is held,
// nothing else is placed, so a test sees the queue as it left it.
class GateObserver : public OverlayViewObserver {
public:
    ~GateObserver() override { open(); }
    void update() override {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return opened; });
    }
    bool waitUntilHeld(int milliseconds = 20000) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return entered; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex);
        opened = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool opened = false;
};
