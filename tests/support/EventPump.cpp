/*
 * Both helpers alternate Yield(true) with 2 ms sleeps, timed by a wxStopWatch.
 */
#include "tests/support/EventPump.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

void pumpEvents(int milliseconds) {
    wxStopWatch watch;
    // The do-while yields at least once, even for 0 ms.
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    } while (watch.Time() < milliseconds);
}

bool pumpEventsUntil(std::function<bool()> const& done, int timeoutMilliseconds) {
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMilliseconds) {
            // done() is checked once more, so a condition met during the last pass still counts.
            return done();
        }
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}
