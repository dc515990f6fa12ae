#pragma once

#include <list>

#include "data/ChangedAspect.h"

class Observable;

// Base of every watcher. Destroying either side unregisters the pair.
class Observer {
public:
    Observer() = default;
    Observer(Observer const&) = delete;
    Observer& operator=(Observer const&) = delete;
    virtual ~Observer();

    virtual void update(Observable* source, const ChangedAspect* aspect) = 0;

    // Registers with model once; a second call for the same model changes nothing.
    void observe(Observable& model);

    std::list<Observable*> const& getObservables() const { return observables; }

private:
    friend class Observable;
    std::list<Observable*> observables;
};
