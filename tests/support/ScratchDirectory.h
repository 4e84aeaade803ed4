// A fresh directory under /tmp, removed with everything in it when its owner
// ends: one test's (a member or a local), or a fuzz target's whole run
// (scratchFolder()). When no directory can be made the process stops with
// the reason: falling back to a shared folder would let the destructor empty
// what others keep there.
#pragma once

#include <dirent.h>  // opendir, to list the directory
#include <ftw.h>     // nftw, to empty the directory
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>  // abort
#include <cstring>  // strerror
#include <string>
#include <vector>

class ScratchDirectory {
public:
    ScratchDirectory() {
        char pattern[] = "/tmp/velmo-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) {
            std::fprintf(stderr, "cannot make a scratch directory %s: %s\n", pattern, std::strerror(errno));
            std::abort();
        }
        m_path = std::string(made) + "/";
    }
    ~ScratchDirectory() {
        nftw(
            m_path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Ends in '/'.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }
    // The names directly inside, sorted: what a save left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        if (DIR* listing = opendir(m_path.c_str())) {
            while (const dirent* entry = readdir(listing)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") found.push_back(name);
            }
            closedir(listing);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::string m_path;
};

namespace fuzzing {

// The fuzz target's own directory for the whole run, emptied at exit. Ends in '/'.
inline const std::string& scratchFolder() {
    static const ScratchDirectory folder;
    return folder.path();
}

inline bool writeWhole(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace fuzzing
