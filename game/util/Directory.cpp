/*
 * Creates missing directories through stat and mkdir, and finds parent and cache paths by cutting
 * or joining text without touching the disk.
 */
#include "util/Directory.h"

#include <sys/stat.h>  // mkdir, stat

#include "engine/base/Log.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool MakeDirectory(const std::string& strPath) {
    if (Exists(strPath)) return true;
    engine::log("Create directory: %s", strPath.c_str());
    return ::mkdir(strPath.c_str(), 0770) == 0;
}

bool MakeDirectoryRecursive(const std::string& strPath) {
    // Trying the whole path first means the recursion climbs only to the nearest ancestor that
    // exists or can be made; each level then creates its own directory on the way back.
    if (MakeDirectory(strPath)) return true;
    const size_t separator = strPath.find_last_of("/\\");
    if (separator == std::string::npos) return false;
    // A trailing separator cuts off nothing but itself: a/b/c/ becomes a/b/c.
    const std::string parent = strPath.substr(0, separator);
    if (parent.empty() || !MakeDirectoryRecursive(parent)) return false;
    return MakeDirectory(strPath);
}

bool MakeDirectoryFromFilePath(const std::string& strFilePath) {
    const size_t separator = strFilePath.find_last_of("/\\");
    if (separator == std::string::npos) return false;
    return MakeDirectoryRecursive(strFilePath.substr(0, separator));
}

std::string UpOneDirectory(const std::string& strPath) {
    // Below two characters, size() - 2 would wrap around to a huge index.
    if (strPath.size() < 3) return strPath;
    // Starting at size() - 2 skips a trailing separator: "a/b/" is cut at index 1 and gives "a/".
    // Index 0 is not tried, so "/ab" comes back unchanged.
    for (size_t i = strPath.size() - 2; i >= 1; --i) {
        if (IsSeparator(strPath[i])) return strPath.substr(0, i + 1);
    }
    return strPath;
}

std::string CacheDirectoryFor(const std::string& strWritablePath) { return strWritablePath + CACHE_FOLDER_NAME + "/"; }
