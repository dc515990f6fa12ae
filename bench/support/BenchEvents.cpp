/*
 * Drives the toolkit's event loop from benchmark code: pump yields three times, and waitFor yields
 * and sleeps 1 ms between checks until the condition holds or the timeout passes.
 */
#include "support/BenchEvents.h"

#include <wx/app.h>
#include <wx/utils.h>

#include "support/Timings.h"

void BenchEvents::pump() {
    for (int i = 0; i < 3; ++i) {
        wxTheApp->Yield(true);
    }
}

bool BenchEvents::waitFor(std::function<bool()> const& done, int timeoutMs) {
    Timings::Clock::time_point start = Timings::Clock::now();
    while (!done()) {
        if (Timings::since(start) > timeoutMs) {
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    return true;
}
