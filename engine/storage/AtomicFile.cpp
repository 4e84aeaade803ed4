#include "engine/storage/AtomicFile.h"

#include <dirent.h>      // the folder walk for leftover temporary files
#include <fcntl.h>       // open: the exclusive temporary file, the directory to sync
#include <sys/random.h>  // getrandom, for the temporary file's name
#include <unistd.h>      // fsync, close, unlink, getpid

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>  // strerror

#include "engine/base/Log.h"

namespace engine {
namespace {

std::atomic<CommitSyncHook> commitSyncHook{nullptr};

// A rename or a deletion lives in the directory; sync it so it survives
// power loss. False when the folder cannot be opened or synced.
bool syncDirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A name nobody can guess ahead, so a file planted at it costs no more than
// a retry. O_EXCL keeps a guessable name safe too, so when the kernel has no
// random bytes yet the clock and a counter do.
std::string randomTemporaryPath(const std::string& path) {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        static std::atomic<uint64_t> counter{0};
        bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (counter.fetch_add(1) << 40) ^ static_cast<uint64_t>(::getpid());
    }
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016" PRIx64 ".tmp", bits);
    return path + suffix;
}

constexpr int kCreateAttempts = 8;
constexpr size_t kRandomSuffixDigits = 16;

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::open(const std::string& path) {
    discard();
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const std::string temporary = randomTemporaryPath(path);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            log("Cannot create %s: %s", temporary.c_str(), std::strerror(errno));
            return false;
        }
        m_file = ::fdopen(fd, "wb");
        if (!m_file) {
            log("Cannot write %s: %s", temporary.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        m_path = path;
        m_temporary = temporary;
        m_failed = false;
        return true;
    }
    log("Cannot create a temporary file beside %s: every name tried was taken", path.c_str());
    return false;
}

size_t AtomicFileWriter::write(const void* data, size_t size) {
    if (!m_file) return 0;
    const size_t written = std::fwrite(data, 1, size, m_file);
    if (written != size) m_failed = true;
    return written;
}

long AtomicFileWriter::position() const { return m_file ? std::ftell(m_file) : 0; }

bool AtomicFileWriter::commit() {
    if (!m_file) return false;
    const std::string temporary = std::move(m_temporary);
    m_temporary.clear();
    bool ok = !m_failed && std::fflush(m_file) == 0 && ::fsync(fileno(m_file)) == 0;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (ok && std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        log("Cannot replace %s: %s", m_path.c_str(), std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        log("Save of %s abandoned; the previous file stays", m_path.c_str());
        return false;
    }
    syncDirectoryOf(m_path);
    if (const CommitSyncHook hook = commitSyncHook.load()) hook(m_path);
    return true;
}

void setCommitSyncHook(CommitSyncHook hook) { commitSyncHook.store(hook); }

void AtomicFileWriter::discard() {
    if (!m_file) return;
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    AtomicFileWriter writer;
    if (!writer.open(path)) return false;
    if (writer.write(data, size) != size) {
        writer.discard();
        log("Cannot write %s", path.c_str());
        return false;
    }
    return writer.commit();
}

int removeLeftoverTemporaries(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    const std::string suffix = ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const bool leftover = name.size() == prefix.size() + kRandomSuffixDigits + suffix.size() &&
                              name.compare(0, prefix.size(), prefix) == 0 &&
                              name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (leftover && ::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) log("removed %d unfinished saves beside %s", removed, path.c_str());
    return removed;
}

bool removeFileDurably(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        log("Cannot delete %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (const CommitSyncHook hook = commitSyncHook.load()) hook(path);
    if (syncDirectoryOf(path)) return true;
    log("Deleted %s, but its folder did not sync", path.c_str());
    return false;
}

}  // namespace engine
