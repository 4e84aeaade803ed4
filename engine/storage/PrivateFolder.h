// A folder of the game's own for files that come from outside (downloaded
// pictures, the share picture), reached without following a symbolic link
// on any component below it: the folder is opened once, and every folder
// and file under it is opened relative to the one above with O_NOFOLLOW.
// Someone who can write there cannot redirect a write or a read elsewhere
// with a planted link. Missing folders are made 0700: the player's alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PrivateFolder {
public:
    // The folder name inside parent (the game's own folder, which is
    // trusted as it is), made when missing; a link at name is refused.
    PrivateFolder(const std::string& parent, const std::string& name);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool isOpen() const { return m_folder >= 0; }
    // Makes every folder of relative ("a/b/") below this one.
    bool makeFolders(const std::string& relative) const;
    // Replaces relative ("a/b/file") whole, its folders made when missing.
    bool writeFile(const std::string& relative, const void* data, size_t size) const;
    // False, out empty, when a component is missing, a link or unreadable.
    bool readFile(const std::string& relative, std::vector<uint8_t>& out) const;
    // When relative, a plain file, was last changed (seconds since the
    // epoch); false when a component is missing or a link, or it is no
    // plain file.
    bool modificationTime(const std::string& relative, int64_t& seconds) const;

private:
    // A descriptor of the folder part of relative (cut at its last '/'),
    // or -1; the caller closes it.
    int openFolderOf(const std::string& relative, bool create) const;

    int m_folder = -1;
    std::string m_path;  // for the log
};

}  // namespace engine
