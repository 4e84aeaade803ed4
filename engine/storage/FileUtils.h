// File utilities: the writable path (where the application keeps its own files),
// the search paths that asset and cache names are looked up in, whole-file
// reads, file existence, modification time and directory creation.
//
// A name is resolved by fullPathForFilename: an absolute name stands as it
// is; a relative one is tried under each search path in order, then as it
// is (relative to the working directory). Safe to call from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Names the folder of the default writable path; the program's own
    // name when never set. The host sets it before the first file use.
    void setApplicationName(const std::string& name);

    // Ends in '/'. Unless the host set one, $XDG_DATA_HOME/<name>/ (or
    // <home>/.local/share/<name>/), created on first use; the home is $HOME
    // or else the user's password entry, never a shared folder. "" (logged)
    // when the user has no home: then nothing should be saved.
    std::string getWritablePath() const;
    // The desktop host's --data-dir and the tests set this; a missing
    // trailing '/' is added. The directory is created when missing. ""
    // goes back to the default, worked out again on the next use.
    void setWritablePath(const std::string& path);

    std::vector<std::string> getSearchPaths() const;
    // Each entry gets a trailing '/' when it lacks one.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);

    // The first existing file for name, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    // A regular file exists at name (search paths apply).
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads (search paths apply); false when the file is missing
    // or unreadable, with out left empty.
    bool getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const;
    // The whole file at exactly this path, in one read; touches no search
    // path, so any thread may call it.
    static bool readFile(const std::string& path, std::vector<uint8_t>& out);
    bool getStringFromFile(const std::string& name, std::string& out) const;

    // Seconds since the epoch of the last change to name (search paths apply).
    bool getFileModificationTime(const std::string& name, int64_t& seconds) const;

    // Creates path and every missing parent (mode 0770); true when it exists.
    bool createDirectory(const std::string& path) const;

private:
    FileUtils() = default;

    mutable std::mutex m_mutex;
    std::string m_applicationName;
    mutable std::string m_writablePath;
    mutable bool m_writablePathResolved = false;
    std::vector<std::string> m_searchPaths;
};

}  // namespace engine
