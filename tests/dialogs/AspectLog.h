#pragma once

#include <vector>

#include "data/Observable.h"
#include "data/Observer.h"

// Records the aspects an observable notifies, in order.
class AspectLog : public Observer {
public:
    void update(Observable*, ChangedAspect const* aspect) override { aspects.push_back(aspect); }
    std::vector<ChangedAspect const*> aspects;
};
