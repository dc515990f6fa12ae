#pragma once

#include <functional>

// Runs the toolkit's pending events for at least milliseconds.
void pumpEvents(int milliseconds);
// Runs pending events until done() or until timeoutMilliseconds have passed;
// returns done() as it stands then.
bool pumpEventsUntil(std::function<bool()> const& done, int timeoutMilliseconds);
