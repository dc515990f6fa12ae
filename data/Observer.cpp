/*
 * Keeps the list of models an observer watches, so its destructor can detach from each one and
 * observe can add each model only once.
 */
#include "data/Observer.h"

#include <algorithm>

#include "data/Observable.h"

Observer::~Observer() {
    for (Observable* model : observables) {
        model->detach(this);
    }
    observables.clear();
}

void Observer::observe(Observable& model) {
    if (std::find(observables.begin(), observables.end(), &model) != observables.end()) {
        return;
    }
    model.attach(this);
    observables.push_back(&model);
}
