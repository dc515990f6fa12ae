/*
 * Reads the options into a seed, a size and a faulty flag, creates the data directory, then builds
 * the atlas from AtlasSettings and writes it there, printing the elapsed time. Bad options end
 * with exit code 2, and a directory or generation failure with 1.
 */
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include "tools/atlasgen/AtlasBuilder.h"
#include "tools/atlasgen/AtlasSettings.h"

namespace {

void usage() {
    std::cerr << "usage: atlasgen [--seed N] [--size small|default|large] [--faulty] [--data-dir DIR]\n";
}

// Creates the directory and its parents; true when it exists afterwards.
bool makeDirectories(std::string const& path) {
    // Calls mkdir on each prefix that ends before a '/' and on the whole path. Starting at 1 skips
    // an empty prefix for an absolute path. For "a/b" it makes "a" at index 1, then "a/b" at index
    // 3. EEXIST is tolerated, so parents that already exist pass.
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            std::string prefix = path.substr(0, at);
            if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    // mkdir also reports EEXIST when a plain file has that name, so stat must confirm that the
    // path is a directory.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = AtlasSettings::DEFAULT_SEED;
    AtlasSettings::Size size = AtlasSettings::DEFAULT;
    bool faulty = false;
    std::string dataDir = ".";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // When an option that needs a value is the last argument, it falls through to the final
        // else and ends with the usage text.
        bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            char* end = nullptr;
            std::string value = argv[++i];
            seed = std::strtoull(value.c_str(), &end, 10);
            // strtoull leaves end at the start of an empty string, where it also finds '\0', so
            // the empty case is tested apart. "12x" stops at 'x' and is refused.
            if (value.empty() || *end != '\0') {
                std::cerr << "ERROR: --seed needs a whole number, not \"" << value << "\"\n";
                return 2;
            }
        } else if (arg == "--size" && hasValue) {
            if (!AtlasSettings::parseSize(argv[++i], size)) {
                std::cerr << "ERROR: unknown size \"" << argv[i] << "\"\n";
                usage();
                return 2;
            }
        } else if (arg == "--faulty") {
            faulty = true;
        } else if (arg == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else {
            usage();
            return 2;
        }
    }
    // The faulty atlas is a small one with planted faults.
    if (faulty) size = AtlasSettings::SMALL;
    // This runs after the loop, so --faulty forces the small size whatever --size said and
    // wherever it stood.
    if (!makeDirectories(dataDir)) {
        std::cerr << "ERROR: cannot create the data directory " << dataDir << "\n";
        return 1;
    }
    try {
        // The timing covers both the settings and the build, and any std::exception from either is
        // caught below.
        auto start = std::chrono::steady_clock::now();
        AtlasSettings settings(seed, size, faulty);
        AtlasBuilder(settings).write(dataDir);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "atlasgen: wrote " << dataDir << "/" << AtlasBuilder::atlasFileName() << " in " << seconds << " s\n";
    } catch (std::exception const& e) {
        std::cerr << "ERROR: atlas generation failed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
