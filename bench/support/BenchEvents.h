#pragma once

#include <functional>

// Waits on the toolkit's event loop, for benchmarks that drive real windows.
class BenchEvents {
public:
    // Lets the pending events and paints run.
    static void pump();
    // Runs the event loop until done() holds; false when timeoutMs passed first.
    static bool waitFor(std::function<bool()> const& done, int timeoutMs);
};
