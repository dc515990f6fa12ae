/*
 * Sends every diagnostic line to one sink: the one held in an atomic pointer, or a
 * standard-streams sink built on first use when none is installed. DiagnosticLine gathers text in
 * a classic-locale stream and writes it once, on destruction. ScopedDiagnosticSink swaps its sink
 * in and puts the earlier one back, so guards nest when they end in reverse order.
 */
#include "core/Diagnostics.h"

#include <atomic>
#include <iostream>
#include <locale>
#include <mutex>

namespace {

// Errors and warnings on standard error, the rest on standard output; a mutex
// keeps lines of different threads whole.
class StandardStreamsSink : public DiagnosticSink {
public:
    void write(DiagnosticLevel level, std::string const& line) override {
        std::lock_guard<std::mutex> lock(mutex);
        bool toError = level == DiagnosticLevel::Error || level == DiagnosticLevel::Warning;
        std::ostream& out = toError ? std::cerr : std::cout;
        // std::endl flushes each line while the lock is still held.
        out << line << std::endl;
    }

private:
    std::mutex mutex;
};

StandardStreamsSink& standardSink() {
    // A function-local static, built on first use; C++ makes its initialisation safe when several
    // threads reach it at once.
    static StandardStreamsSink sink;
    return sink;
}

std::atomic<DiagnosticSink*> installed{nullptr};

}  // namespace

DiagnosticSink& diagnosticSink() {
    DiagnosticSink* sink = installed.load();
    // A null pointer means no sink is installed.
    return sink ? *sink : standardSink();
}

void diagnose(DiagnosticLevel level, std::string const& line) { diagnosticSink().write(level, line); }

DiagnosticLine::DiagnosticLine(DiagnosticLevel level) : level(level) { text.imbue(std::locale::classic()); }

DiagnosticLine::~DiagnosticLine() { diagnose(level, text.str()); }

ScopedDiagnosticSink::ScopedDiagnosticSink(DiagnosticSink& sink) : previous(installed.exchange(&sink)) {}

// Restores whatever was installed before, even null, which falls back to the standard sink.
ScopedDiagnosticSink::~ScopedDiagnosticSink() { installed.store(previous); }
