/*
 * Keeps the observers of a model in a list and calls them in order, even when some detach during a
 * notification. Each running notify pushes a Walk, and detach moves any walk resting on a removed
 * entry to the following entry. Nested notify calls stack their walks in walks.
 */
#include "data/Observable.h"

#include <algorithm>

#include "data/Observer.h"

const ChangedAspect Observable::OBSERVABLE_DEFAULT_CHANGED_ASPECT = {0};

// Each observer only drops its back reference to this model; the observers themselves stay alive.
Observable::~Observable() {
    for (Observer* observer : observers) {
        observer->observables.remove(this);
    }
    observers.clear();
}

void Observable::notify(const ChangedAspect* aspect) {
    Walk walk{observers.begin(), true};
    walks.push_back(&walk);
    while (walk.current != observers.end()) {
        walk.advance = true;
        (*walk.current)->update(this, aspect);
        // The next entry is taken after update returns, so observers appended
        // meanwhile are reached in this walk.
        if (walk.advance) {
            // When update detached the current observer, detach already moved the cursor to the
            // next entry and cleared advance, so that entry is not skipped. Example: A detaches
            // itself, current becomes B, and B is updated next.
            ++walk.current;
        }
    }
    walks.pop_back();
}

void Observable::attach(Observer* observer) {
    observers.push_back(observer);
}

void Observable::detach(Observer* observer) {
    // Every occurrence of observer is removed, not just the first.
    for (Position it = observers.begin(); it != observers.end();) {
        if (*it != observer) {
            ++it;
            continue;
        }
        Position next = std::next(it);
        for (Walk* walk : walks) {
            if (walk->current == it) {
                walk->current = next;
                walk->advance = false;
            }
        }
        observers.erase(it);
        it = next;
    }
}
