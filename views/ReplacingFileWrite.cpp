#include "views/ReplacingFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <sstream>

#include "views/TextOrvantisWriter.h"

namespace {

// Names tried before giving up. A name is taken only by a leftover of a
// crashed write or a writer that drew the same 64 random bits.
const int NAME_ATTEMPTS = 16;

// ".new-" and 16 hex digits.
const std::size_t SUFFIX_LENGTH = 21;

// What of path's name goes before the suffix: all of it, or as much as lets
// the temporary name fit the folder's longest name, cut where a UTF-8
// character starts. A name near the limit is still a valid target.
std::string temporaryStem(std::string const& path) {
    std::size_t const slash = path.rfind('/');
    std::size_t const nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string const folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    std::size_t const room = static_cast<std::size_t>(longest) > SUFFIX_LENGTH ? longest - SUFFIX_LENGTH : 0;
    std::size_t end = path.size();
    if (end - nameStart > room) {
        end = nameStart + room;
        while (end > nameStart && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) --end;
    }
    return path.substr(0, end);
}

// Creates a file of this write's own beside path and opens it for writing;
// -1 when none can be made. The name is path's stem (temporaryStem), ".new-"
// and 16 random hex digits. O_EXCL takes no existing file and follows no
// link at the name; mode 0666 lets the user's umask give the mode, as for
// any new file.
int createTemporary(std::string const& path, std::string& temporary) {
    std::random_device entropy;
    std::string const stem = temporaryStem(path);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        unsigned long long const bits = (static_cast<unsigned long long>(entropy()) << 32) ^ entropy();
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", bits);
        temporary = stem + ".new-" + suffix;
        int const fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string const& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t const n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool writeReplacing(std::string const& path, std::function<void(TextOrvantisWriter&)> const& write) {
    // Made whole in memory first: the files are small, and the temporary file
    // is then written through its descriptor alone, never reopened by name.
    std::ostringstream records;
    {
        TextOrvantisWriter writer(records);
        write(writer);
    }
    if (!records) return false;
    std::string const bytes = records.str();

    std::string temporary;
    int const fd = createTemporary(path, temporary);
    if (fd < 0) return false;
    // On disk, and holding every byte, before it replaces the old file.
    struct stat info;
    bool complete = writeAll(fd, bytes) && ::fsync(fd) == 0 && ::fstat(fd, &info) == 0 &&
                    info.st_size == static_cast<off_t>(bytes.size());
    complete = ::close(fd) == 0 && complete;
    if (!complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
