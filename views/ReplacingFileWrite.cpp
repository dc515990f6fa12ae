#include "views/ReplacingFileWrite.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "views/TextOrvantisWriter.h"

bool writeReplacing(std::string const& path, std::function<void(TextOrvantisWriter&)> const& write) {
    std::string const temporary = path + ".new";
    std::streamoff written = -1;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out.is_open()) {
            TextOrvantisWriter writer(out);
            write(writer);
            out.flush();
            if (out) written = out.tellp();
            out.close();
            if (out.fail()) written = -1;
        }
    }
    // The file on disk must hold every byte written before it replaces the old one.
    struct stat info;
    bool const checked = written >= 0 && ::stat(temporary.c_str(), &info) == 0 && info.st_size == written;
    if (!checked || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
