#pragma once

// One sink for every diagnostic line of the libraries. A line is the whole
// message as the user reads it ("ERROR: ...", "WARNING: ...", a timing), without
// its newline; its level says what it is. By default errors and warnings go to
// the standard error stream and information and timings to the standard output,
// one line each, as they always have. Tests install a sink of their own
// (collecting, or silent) to assert on the lines they expect.
//
// Thread safety: lines may be written from any thread (the display-list
// builder and the labelling worker write them); the default sink writes each
// line whole. Installing a sink is not synchronised with writers: install it
// before the threads that write start, and restore it after they end.

#include <sstream>
#include <string>

enum class DiagnosticLevel {
    Error,    // a failure: something could not be read, drawn or written
    Warning,  // something was skipped or repaired and processing went on
    Info,     // progress and statistics
    Timing,   // measured durations
};

class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    virtual void write(DiagnosticLevel level, std::string const& line) = 0;
};

// Writes one line to the installed sink.
void diagnose(DiagnosticLevel level, std::string const& line);

inline void logError(std::string const& line) { diagnose(DiagnosticLevel::Error, line); }
inline void logWarning(std::string const& line) { diagnose(DiagnosticLevel::Warning, line); }
inline void logInfo(std::string const& line) { diagnose(DiagnosticLevel::Info, line); }
inline void logTiming(std::string const& line) { diagnose(DiagnosticLevel::Timing, line); }

// Builds a line with stream syntax and writes it when it goes out of scope:
//   DiagnosticLine(DiagnosticLevel::Error) << "ERROR: cannot read " << path;
// The stream is imbued with the classic locale, so numbers read the same in
// every user-interface language.
class DiagnosticLine {
public:
    explicit DiagnosticLine(DiagnosticLevel level);
    ~DiagnosticLine();
    DiagnosticLine(DiagnosticLine const&) = delete;
    DiagnosticLine& operator=(DiagnosticLine const&) = delete;

    template <typename T>
    DiagnosticLine& operator<<(T const& value) {
        text << value;
        return *this;
    }

private:
    DiagnosticLevel level;
    std::ostringstream text;
};

// The installed sink (never null; the default one when none was installed).
DiagnosticSink& diagnosticSink();

// Installs a sink for the lifetime of this object and restores the previous
// one afterwards. The sink is borrowed and must outlive the guard.
class ScopedDiagnosticSink {
public:
    explicit ScopedDiagnosticSink(DiagnosticSink& sink);
    ~ScopedDiagnosticSink();
    ScopedDiagnosticSink(ScopedDiagnosticSink const&) = delete;
    ScopedDiagnosticSink& operator=(ScopedDiagnosticSink const&) = delete;

private:
    DiagnosticSink* previous;  // borrowed
};
