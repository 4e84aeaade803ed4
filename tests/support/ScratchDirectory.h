// A fresh directory under /tmp for one test, removed with everything in it
// when the test ends. Shared by the storage, persistence and app tests.
#pragma once

#include <dirent.h>  // opendir, to list the directory
#include <ftw.h>     // nftw, to empty the directory
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

class ScratchDirectory {
public:
    ScratchDirectory() {
        char pattern[] = "/tmp/velmo-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = std::string(made ? made : "/tmp") + "/";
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
