/*
 * Test observer that subscribes on construction and appends each notified aspect pointer to seen.
 * count compares by pointer identity, so an equal but distinct aspect object is not counted.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "data/ChangedAspect.h"
#include "data/Observable.h"
#include "data/Observer.h"

// Records the aspects an observable notifies, in order.
class AspectRecorder : public Observer {
public:
    explicit AspectRecorder(Observable& observable) { observe(observable); }
    void update(Observable*, ChangedAspect const* aspect) override { seen.push_back(aspect); }
    int count(ChangedAspect const& aspect) const { return int(std::count(seen.begin(), seen.end(), &aspect)); }
    void clear() { seen.clear(); }

    std::vector<ChangedAspect const*> seen;
};
