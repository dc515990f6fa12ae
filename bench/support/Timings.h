#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

// The times of repeated runs of one measurement, in milliseconds, and the
// figures printed from them. A percentile p is the time at index p * count
// of the sorted times (the largest for 1), so the median of an even count is
// the upper of the two middle times; an empty set gives 0.
class Timings {
public:
    typedef std::chrono::steady_clock Clock;

    // Milliseconds from start to end.
    static double since(Clock::time_point start, Clock::time_point end = Clock::now());
    // Milliseconds one run of work takes.
    static double millisecondsOf(std::function<void()> const& work);

    void add(double milliseconds) { times.push_back(milliseconds); }
    // Runs work once and records its time.
    void time(std::function<void()> const& work) { add(millisecondsOf(work)); }

    double percentile(double p) const;
    double median() const { return percentile(0.5); }
    double max() const { return percentile(1.0); }
    std::size_t count() const { return times.size(); }

    // Prints one figure as "<what padded to 58> <ms> ms", followed by
    // "(goal < <goal> ms: met|MISSED)" when a goal is given (positive).
    static void report(char const* what, double ms, double goal = -1);

private:
    std::vector<double> times;
};
