/*
 * Stores each written line with its level in arrival order under one mutex. Every reader takes the
 * same lock and copies out what it needs, so a test gets a stable snapshot while other threads
 * keep writing.
 */
#include "tests/support/CollectingDiagnosticSink.h"

// The installation member is declared after mutex and collected, so the sink is installed only
// once they exist and uninstalled before they are destroyed.
CollectingDiagnosticSink::CollectingDiagnosticSink() : installation(*this) {}

CollectingDiagnosticSink::~CollectingDiagnosticSink() = default;

void CollectingDiagnosticSink::write(DiagnosticLevel level, std::string const& line) {
    std::lock_guard<std::mutex> lock(mutex);
    collected.emplace_back(level, line);
}

std::vector<std::string> CollectingDiagnosticSink::lines() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> result;
    for (auto const& entry : collected) {
        result.push_back(entry.second);
    }
    return result;
}

std::vector<std::string> CollectingDiagnosticSink::lines(DiagnosticLevel level) const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> result;
    for (auto const& entry : collected) {
        if (entry.first == level) {
            result.push_back(entry.second);
        }
    }
    return result;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int CollectingDiagnosticSink::count(std::string const& text) const {
    std::lock_guard<std::mutex> lock(mutex);
    int n = 0;
    for (auto const& entry : collected) {
        if (entry.second.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void CollectingDiagnosticSink::clear() {
    std::lock_guard<std::mutex> lock(mutex);
    collected.clear();
}
