#pragma once

#include <string>

// The start and end every windowed benchmark shares. It reads the options
// --resources DIR and --large DIR (other words are passed over), starts the
// toolkit on the display (GDK_BACKEND=x11 unless set), logs to standard error,
// installs the style tables, the resources directory and the texts, and at
// its end cleans the toolkit up. Without a display it prints
// "<name>: no display (run it under xvfb-run)" and started() is false.
class BenchProgram {
public:
    BenchProgram(int& argc, char** argv, char const* name, std::string resources, std::string large = "");
    ~BenchProgram();
    BenchProgram(BenchProgram const&) = delete;
    BenchProgram& operator=(BenchProgram const&) = delete;

    bool started() const { return running; }
    std::string const& getResources() const { return resources; }
    std::string const& getLarge() const { return large; }

private:
    std::string resources;
    std::string large;
    bool running = false;
};
