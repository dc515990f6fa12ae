#pragma once

#include <sstream>

#include "core/Diagnostics.h"

namespace pal {

// One diagnostic line of the engine, written to the diagnostics sink when it
// goes out of scope:
//   EngineLine(DiagnosticLevel::Info) << "Problem : " << count << " candidates";
// Numbers keep the engine's twelve significant digits and the classic locale.
// Lines the engine has always written to the standard error stream have the
// level Error or Warning, the others Info or Timing, so that the default sink
// sends each where it always went.
class EngineLine {
public:
    explicit EngineLine(DiagnosticLevel level);
    ~EngineLine();
    EngineLine(EngineLine const&) = delete;
    EngineLine& operator=(EngineLine const&) = delete;

    template <typename T>
    EngineLine& operator<<(T const& value) {
        text << value;
        return *this;
    }

    // The text so far, for a line assembled across several steps.
    std::string str() const { return text.str(); }

private:
    DiagnosticLevel level;
    std::ostringstream text;
};

// Formats numbers as EngineLine does, for text kept before it becomes a line.
void formatLikeEngineLines(std::ostringstream& stream);

}  // namespace pal
