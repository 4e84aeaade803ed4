/*
 * Reads and writes files below one folder that stays open as a descriptor for the object's life.
 * Each call walks the relative path from that descriptor with openFolderOf, one component at a
 * time, and openBelow refuses links, ".." and empty parts, so the walk only goes down. The last
 * part is handled by name in the folder reached; writing it is left to AtomicFileWriter. If the
 * folder could not be opened, m_folder is negative and the calls return false.
 */
#include "engine/storage/PrivateFolder.h"

#include <fcntl.h>     // openat, O_NOFOLLOW, O_DIRECTORY
#include <sys/stat.h>  // mkdirat
#include <unistd.h>    // read, close

#include <cerrno>
#include <cstring>  // strerror

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

constexpr mode_t kFolderMode = 0700;

// Opens name below folder as a folder, never through a link; makes it first
// when asked. -1 on failure.
int openBelow(int folder, const std::string& name, bool create) {
    if (name.empty() || name == "." || name == "..") {
        errno = EINVAL;
        return -1;
    }
    // Something already there is accepted here, whatever it is; the open below then fails unless
    // it is a real folder.
    if (create && ::mkdirat(folder, name.c_str(), kFolderMode) != 0 && errno != EEXIST) return -1;
    return ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The last part of a relative path: the file's own name.
std::string nameOf(const std::string& relative) { return relative.substr(relative.rfind('/') + 1); }

}  // namespace

// parent must end in '/', as the name is joined straight to it.
PrivateFolder::PrivateFolder(const std::string& parent, const std::string& name) : m_path(parent + name + "/") {
    const int top = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top >= 0) {
        m_folder = openBelow(top, name, true);
        ::close(top);
    }
    if (m_folder < 0) log("Cannot open the folder %s: %s", m_path.c_str(), std::strerror(errno));
}

PrivateFolder::~PrivateFolder() {
    if (m_folder >= 0) ::close(m_folder);
}

int PrivateFolder::openFolderOf(const std::string& relative, bool create) const {
    if (m_folder < 0) return -1;
    // Works on a duplicate, so the loop can close each level it leaves without closing m_folder,
    // and the caller closes the result.
    int folder = ::fcntl(m_folder, F_DUPFD_CLOEXEC, 0);
    const size_t end = relative.rfind('/');
    for (size_t start = 0; folder >= 0 && end != std::string::npos && start < end;) {
        // For "a/b/c.txt" end is 3: the loop opens "a" and then "b", and stops at start 4. A name
        // without '/' skips the loop and gets the folder itself.
        const size_t slash = relative.find('/', start);
        const int next = openBelow(folder, relative.substr(start, slash - start), create);
        ::close(folder);
        folder = next;
        start = slash + 1;
    }
    return folder;
}

bool PrivateFolder::makeFolders(const std::string& relative) const {
    // Only the parts before the last '/' are made: "a/b/" makes both folders, "a/b" just "a".
    const int folder = openFolderOf(relative, true);
    if (folder < 0) {
        log("Cannot make the folder %s%s: %s", m_path.c_str(), relative.c_str(), std::strerror(errno));
        return false;
    }
    ::close(folder);
    return true;
}

bool PrivateFolder::writeFile(const std::string& relative, const void* data, size_t size) const {
    const int folder = openFolderOf(relative, true);
    const std::string path = m_path + relative;
    if (folder < 0) {
        log("Cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    AtomicFileWriter writer;
    const bool opened = writer.openIn(folder, nameOf(relative), path);
    ::close(folder);
    if (!opened) return false;
    if (writer.write(data, size) != size) {
        log("Cannot write %s", path.c_str());
        return false;
    }
    return writer.commit();
}

bool PrivateFolder::modificationTime(const std::string& relative, int64_t& seconds) const {
    const int folder = openFolderOf(relative, false);
    if (folder < 0) return false;
    const std::string name = nameOf(relative);
    struct stat info {};
    const bool found =
        !name.empty() && ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
    ::close(folder);
    if (found) seconds = static_cast<int64_t>(info.st_mtime);
    return found;
}

bool PrivateFolder::readFile(const std::string& relative, std::vector<uint8_t>& out) const {
    out.clear();
    const int folder = openFolderOf(relative, false);
    if (folder < 0) return false;
    const std::string name = nameOf(relative);
    // Non-blocking, so a planted pipe cannot hang the read; only a plain file is read.
    const int fd = name.empty() ? -1 : ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(folder);
    struct stat info {};
    // Tested on the open descriptor and not by name, so the file checked is the file read.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return false;
    }
    if (fd < 0) return false;
    uint8_t chunk[65536];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + got);
    ::close(fd);
    // Zero means the end was reached, negative an error; a partial read is dropped.
    if (got < 0) out.clear();
    return got == 0;
}

}  // namespace engine
