#pragma once

// A client of the view manager, told by the labelling worker that its labelled
// view has been placed. update() runs on the worker thread with no manager lock
// held; it must be quick and must not call back into the manager's locking
// operations while it holds a lock that the GUI thread takes before them.
class OverlayViewObserver {
public:
    virtual ~OverlayViewObserver() = default;
    virtual void update() = 0;
};
