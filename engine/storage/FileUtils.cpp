/*
 * Finds, reads and creates files and folders through one shared instance. Reads and checks by name
 * go through fullPathForFilename, which copies the search paths under the mutex and probes the
 * disk without it; readFile then works on the exact path found. The default writable path is
 * worked out at the first getWritablePath and kept, so the application name must be set before
 * that call, or it has no effect until setWritablePath("") drops the kept path.
 */
#include "engine/storage/FileUtils.h"

#include <pwd.h>       // getpwuid_r, the user's home without $HOME
#include <sys/stat.h>  // stat, mkdir
#include <unistd.h>    // getuid, sysconf

#include <algorithm>  // max
#include <cerrno>     // also program_invocation_short_name
#include <cstdio>
#include <cstdlib>  // getenv

#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty path stays empty, so as a search path it means the working directory and not the root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The user's own home: $HOME when it is an absolute path, else the password
// database's entry for the user; "" when neither names one. Never a shared
// folder such as /tmp, where another user could plant links.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); isAbsolute(home)) return home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    int error;
    // ERANGE means the buffer was too small: from 1024 it doubles up to ten times, to 1 MiB, and
    // if that is still too small the lookup counts as failed.
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    // A user without an entry is reported as error 0 with found null, so both are tested. pw_dir
    // points into buffer, so it must be copied into the returned string before buffer goes.
    return error == 0 && found != nullptr && isAbsolute(found->pw_dir) ? found->pw_dir : std::string();
}

// $XDG_DATA_HOME/<name>/, else <home>/.local/share/<name>/; "" without a home.
std::string defaultWritablePath(const std::string& name) {
    if (const char* data = std::getenv("XDG_DATA_HOME"); isAbsolute(data)) {
        return withTrailingSlash(data) + name + "/";
    }
    const std::string home = homeFolder();
    if (home.empty()) {
        log("No home folder (HOME is unset and the user has no password entry): nothing can be saved until a "
            "writable path is set");
        return std::string();
    }
    return withTrailingSlash(home) + ".local/share/" + name + "/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setApplicationName(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_applicationName = name;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_writablePathResolved) {
            m_writablePath =
                defaultWritablePath(m_applicationName.empty() ? program_invocation_short_name : m_applicationName);
            m_writablePathResolved = true;  // a missing home is logged once
        }
        path = m_writablePath;
    }
    // Done at each call and outside the lock, so a folder deleted while running comes back and no
    // other thread waits for the disk. A failure does not change the path returned.
    if (!path.empty()) createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    const std::string normalised = withTrailingSlash(path);
    if (!normalised.empty()) createDirectory(normalised);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = normalised;
    m_writablePathResolved = !normalised.empty();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> normalised;
    normalised.reserve(paths.size());
    for (const std::string& path : paths) normalised.push_back(withTrailingSlash(path));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths = std::move(normalised);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), withTrailingSlash(path));
    } else {
        m_searchPaths.push_back(withTrailingSlash(path));
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (name.front() != '/') {
        // With search paths "a/" and "b/", "x.png" is tried as "a/x.png", then "b/x.png", then as
        // it stands. The loop runs over a copy, so another thread may change the list meanwhile.
        for (const std::string& dir : getSearchPaths()) {
            std::string candidate = dir + name;
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return isRegularFile(name) ? name : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    const std::string path = fullPathForFilename(name);
    return !path.empty() && readFile(path, out);
}

bool FileUtils::readFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // One read of the whole file, its size known; a byte more so that the
    // end shows in the same read. A file that grew meanwhile reads on.
    struct stat info {};
    const size_t expected = ::fstat(fileno(file), &info) == 0 && info.st_size > 0 ? size_t(info.st_size) : 0;
    // A 10000-byte file gets 10001 bytes, so the first fread comes back one short and ends the
    // loop. The 4096 minimum serves files whose size is reported as 0.
    out.resize(std::max<size_t>(expected + 1, 4096));
    size_t have = 0;
    bool ok = true;
    for (;;) {
        have += std::fread(out.data() + have, 1, out.size() - have, file);
        // fread comes back short only at the end of the file or on an error; ferror tells which.
        if (have < out.size()) {
            ok = std::ferror(file) == 0;
            break;
        }
        out.resize(out.size() * 2);
    }
    out.resize(have);
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

bool FileUtils::getStringFromFile(const std::string& name, std::string& out) const {
    std::vector<uint8_t> data;
    const bool ok = getDataFromFile(name, data);
    out.assign(data.begin(), data.end());
    return ok;
}

bool FileUtils::getFileModificationTime(const std::string& name, int64_t& seconds) const {
    const std::string path = fullPathForFilename(name);
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
    seconds = static_cast<int64_t>(info.st_mtime);
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    if (isDirectoryExist(path)) return true;
    // Parents first, one component at a time.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        // The search starts at 1 to skip a leading '/'. For "/a/b/" the parents are "/a" and
        // "/a/b", and the mkdir after the loop then meets EEXIST.
        const std::string parent = path.substr(0, slash);
        // EEXIST is accepted because another thread or process may have made the folder since the
        // check.
        if (!isDirectoryExist(parent) && ::mkdir(parent.c_str(), 0770) != 0 && errno != EEXIST) {
            log("Cannot create directory %s", parent.c_str());
            return false;
        }
    }
    if (::mkdir(path.c_str(), 0770) != 0 && errno != EEXIST) {
        log("Cannot create directory %s", path.c_str());
        return false;
    }
    // EEXIST can also mean that a plain file has the name, so the answer comes from a fresh look.
    return isDirectoryExist(path);
}

}  // namespace engine
