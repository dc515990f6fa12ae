#pragma once

#include "core/Diagnostics.h"

// Drops every diagnostic line: a fuzz target meets damaged input on nearly
// every run, and printing its error lines would cost more than the run.
class SilentDiagnosticSink : public DiagnosticSink {
public:
    void write(DiagnosticLevel, std::string const&) override {}

    // Installs one sink for the whole process, once.
    static void installForProcess() {
        static SilentDiagnosticSink sink;
        static ScopedDiagnosticSink installation(sink);
    }
};
