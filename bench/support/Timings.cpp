/*
 * Measures wall time on the steady clock and keeps one sample per run; percentile sorts a copy, so
 * the samples stay in the order added.
 */
#include "support/Timings.h"

#include <algorithm>
#include <cstdio>

double Timings::since(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Timings::millisecondsOf(std::function<void()> const& work) {
    Clock::time_point start = Clock::now();
    work();
    return since(start);
}

double Timings::percentile(double p) const {
    if (times.empty()) {
        return 0.0;
    }
    std::vector<double> sorted(times);
    std::sort(sorted.begin(), sorted.end());
    // The index p * count is clamped to the last element: with 4 times, p = 0.5 gives index 2, the
    // upper middle, and p = 1.0 gives 4, clamped to 3.
    return sorted[std::min(sorted.size() - 1, std::size_t(p * sorted.size()))];
}

void Timings::report(char const* what, double ms, double goal) {
    if (goal > 0) {
        // A goal counts as met only when the time is strictly below it.
        std::printf("%-58s %9.2f ms  (goal < %.0f ms: %s)\n", what, ms, goal, ms < goal ? "met" : "MISSED");
    } else {
        std::printf("%-58s %9.2f ms\n", what, ms);
    }
}
