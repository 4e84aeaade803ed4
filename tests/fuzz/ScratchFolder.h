// A folder of its own under /tmp for a fuzz target that reads files from
// disk, emptied and removed when the process ends.
#pragma once

#include <ftw.h>     // nftw, to empty the folder
#include <stdlib.h>  // mkdtemp, atexit

#include <cstdint>
#include <cstdio>
#include <cstdlib>  // abort
#include <string>

namespace fuzzing {

// Ends in '/'.
inline const std::string& scratchFolder() {
    static const std::string path = [] {
        char pattern[] = "/tmp/velmo-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();  // never fall back to a shared folder: it is emptied at exit
        return std::string(made) + "/";
    }();
    static const bool removedAtExit =
        (std::atexit([] {
             nftw(
                 path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); }, 16,
                 FTW_DEPTH | FTW_PHYS);
         }),
         true);
    (void)removedAtExit;
    return path;
}

inline bool writeWhole(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace fuzzing
