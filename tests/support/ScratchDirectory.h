// A fresh directory under /tmp for one test, removed with everything in it
// when the test ends. Shared by the storage, persistence and app tests.
#pragma once

#include <ftw.h>     // nftw, to empty the directory
#include <stdlib.h>  // mkdtemp

#include <cstdio>
#include <string>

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

private:
    std::string m_path;
};
