#pragma once

#include <list>
#include <vector>

#include "data/ChangedAspect.h"

class Observer;

// Base of every model that tells its observers what changed.
class Observable {
public:
    static const ChangedAspect OBSERVABLE_DEFAULT_CHANGED_ASPECT;

    Observable() = default;
    // A copy starts without observers.
    Observable(Observable const&) {}
    Observable& operator=(Observable const&) { return *this; }
    virtual ~Observable();

    // Calls update on every observer in registration order, synchronously.
    virtual void notify(const ChangedAspect* aspect);

    std::list<Observer*> const& getObservers() const { return observers; }

private:
    friend class Observer;
    typedef std::list<Observer*>::iterator Position;

    // One running notification walk; kept valid when observers go away meanwhile.
    struct Walk {
        Position current;
        bool advance;
    };

    void attach(Observer* observer);
    void detach(Observer* observer);

    std::list<Observer*> observers;
    std::vector<Walk*> walks;
};
