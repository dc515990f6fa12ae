#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/Diagnostics.h"

// Keeps every diagnostic line instead of printing it, and installs itself for
// its lifetime: a test asserts on the lines it expects and sees no others on
// its output. Safe to write from several threads.
class CollectingDiagnosticSink : public DiagnosticSink {
public:
    CollectingDiagnosticSink();
    ~CollectingDiagnosticSink() override;

    void write(DiagnosticLevel level, std::string const& line) override;

    std::vector<std::string> lines() const;
    std::vector<std::string> lines(DiagnosticLevel level) const;
    // Number of lines that contain the text.
    int count(std::string const& text) const;
    bool contains(std::string const& text) const { return count(text) > 0; }
    void clear();

private:
    mutable std::mutex mutex;
    std::vector<std::pair<DiagnosticLevel, std::string>> collected;
    ScopedDiagnosticSink installation;
};
