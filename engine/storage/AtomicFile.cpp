/*
 * Replaces and deletes files so that the change either survives a power cut or is reported as
 * failed. Both ways of opening a writer end in start, which creates the temporary file and keeps
 * the folder's descriptor; write then feeds a stdio stream, and commit or discard ends the
 * replacement and closes both. Creating, renaming and unlinking the temporary all go through that
 * one descriptor, so they reach the same folder even if its path is renamed meanwhile. The sync
 * hook and the step listener are shared by the whole process.
 */
#include "engine/storage/AtomicFile.h"

#include <dirent.h>      // the folder walk for leftover temporary files
#include <fcntl.h>       // open: the exclusive temporary file, the directory to sync
#include <sys/random.h>  // getrandom, for the temporary file's name
#include <unistd.h>      // fsync, close, unlink, getpid

#include <atomic>
#include <cctype>  // isxdigit
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>  // strerror

#include "engine/base/Log.h"

namespace engine {
namespace {

// Atomic because it may be set while another thread commits. Callers load it once into a local, so
// the null test and the call see the same pointer.
std::atomic<CommitSyncHook> commitSyncHook{nullptr};

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

FileStepListener& stepListener() {
    static FileStepListener listener;
    return listener;
}

// False when the listener fails the step (errno EIO, as a failing disk's).
bool tell(FileStep::Kind kind, const std::string& path, const std::string& other = std::string(),
          const void* data = nullptr, size_t size = 0) {
    // Without a listener the step passes before a FileStep is built, so an ordinary save copies no
    // data.
    if (!stepListener()) return true;
    FileStep step{kind, path, other, std::string()};
    if (data != nullptr) step.bytes.assign(static_cast<const char*>(data), size);
    if (stepListener()(step)) return true;
    errno = EIO;
    return false;
}

// fsync sees only what the kernel holds, so stdio's buffer must be flushed first; a failure at one
// stage skips the rest.
bool syncFile(std::FILE* file, const std::string& path) {
    return std::fflush(file) == 0 && tell(FileStep::SYNC, path) && ::fsync(fileno(file)) == 0;
}

// A rename or a removal lives in the directory: only its sync makes it
// survive a power cut, so a failed sync is a failed save.
bool syncFolder(int folder, const std::string& dir) {
    const bool ok = folder >= 0 && tell(FileStep::SYNC_FOLDER, dir) && ::fsync(folder) == 0;
    if (!ok) log("Cannot sync the folder %s: %s", dir.c_str(), std::strerror(errno));
    return ok;
}

bool syncDirectoryOf(const std::string& path) {
    const std::string dir = folderOf(path);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = syncFolder(fd, dir);
    if (fd >= 0) ::close(fd);
    return ok;
}

// A name nobody can guess ahead, so a file planted at it costs no more than
// a retry. O_EXCL keeps a guessable name safe too, so when the kernel has no
// random bytes yet the clock and a counter do.
std::string randomTemporaryName(const std::string& name) {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        static std::atomic<uint64_t> counter{0};
        // The counter starts at bit 40, so two calls in the same clock tick still get different
        // names.
        bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (counter.fetch_add(1) << 40) ^ static_cast<uint64_t>(::getpid());
    }
    // A dot, 16 digits, ".tmp" and the terminator take 22 bytes; bits of 0x2a give
    // ".000000000000002a.tmp".
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016" PRIx64 ".tmp", bits);
    return name + suffix;
}

constexpr int kCreateAttempts = 8;
// Must match the width printed by randomTemporaryName, or isTemporaryName no longer recognises
// leftovers.
constexpr size_t kRandomSuffixDigits = 16;

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::open(const std::string& path) {
    discard();
    const std::string dir = folderOf(path);
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        log("Cannot open the folder of %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const size_t slash = path.find_last_of('/');
    return start(folder, slash == std::string::npos ? path : path.substr(slash + 1), path);
}

bool AtomicFileWriter::openIn(int folder, const std::string& name, const std::string& path) {
    discard();
    // The writer closes its descriptor when it ends, so it takes a duplicate and the caller's
    // stays the caller's to close.
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        log("Cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return start(own, name, path);
}

bool AtomicFileWriter::start(int folder, const std::string& name, const std::string& path) {
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const std::string temporary = randomTemporaryName(name);
        const int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        const std::string temporaryPath = folderOf(path) + "/" + temporary;
        if (fd < 0) {
            log("Cannot create %s: %s", temporaryPath.c_str(), std::strerror(errno));
            ::close(folder);
            return false;
        }
        // From here the stream owns fd, and fclose closes it; only when fdopen fails must fd be
        // closed by hand.
        m_file = ::fdopen(fd, "wb");
        if (!m_file) {
            log("Cannot write %s: %s", temporaryPath.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlinkat(folder, temporary.c_str(), 0);
            ::close(folder);
            return false;
        }
        // Members are set only after the steps that can fail have succeeded, so a failed start
        // leaves the writer closed.
        m_folder = folder;
        m_name = name;
        m_temporaryName = temporary;
        m_path = path;
        m_temporary = temporaryPath;
        m_failed = false;
        tell(FileStep::CREATE, m_temporary);
        return true;
    }
    log("Cannot create a temporary file beside %s: every name tried was taken", path.c_str());
    ::close(folder);
    return false;
}

size_t AtomicFileWriter::write(const void* data, size_t size) {
    if (!m_file) return 0;
    // fwrite may only have buffered the bytes, so a full disk can first show in commit's flush.
    const size_t written = std::fwrite(data, 1, size, m_file);
    // Stays set when later writes succeed: a file with a gap must not be committed.
    if (written != size) m_failed = true;
    tell(FileStep::WRITE, m_temporary, std::string(), data, written);
    return written;
}

long AtomicFileWriter::position() const { return m_file ? std::ftell(m_file) : 0; }

bool AtomicFileWriter::commit() {
    if (!m_file) return false;
    // Emptied now so that temporaryPath() is "" however the commit ends; the local keeps the name
    // for the listener.
    const std::string temporary = std::move(m_temporary);
    m_temporary.clear();
    bool ok = !m_failed && syncFile(m_file, temporary);
    // fclose stands first in the condition so that the stream is closed even after a failed sync;
    // its own failure also fails the save.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (ok && ::renameat(m_folder, m_temporaryName.c_str(), m_folder, m_name.c_str()) != 0) {
        log("Cannot replace %s: %s", m_path.c_str(), std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        ::unlinkat(m_folder, m_temporaryName.c_str(), 0);
        tell(FileStep::REMOVE, temporary);
        log("Save of %s abandoned; the previous file stays", m_path.c_str());
    } else {
        tell(FileStep::RENAME, temporary, m_path);
        // The new file is in place but may not outlive a power cut.
        ok = syncFolder(m_folder, folderOf(m_path));
        if (!ok) log("Save of %s not made durable", m_path.c_str());
    }
    ::close(m_folder);
    m_folder = -1;
    // The hook runs only once the folder is synced, so it hears of no save that commit reports as
    // failed.
    if (ok) {
        if (const CommitSyncHook hook = commitSyncHook.load()) hook(m_path);
    }
    return ok;
}

void AtomicFileWriter::discard() {
    // After a commit or a failed open there is nothing to drop, which lets the destructor call
    // this unconditionally.
    if (!m_file) return;
    std::fclose(m_file);
    m_file = nullptr;
    ::unlinkat(m_folder, m_temporaryName.c_str(), 0);
    ::close(m_folder);
    m_folder = -1;
    tell(FileStep::REMOVE, m_temporary);
    m_temporary.clear();
}

bool removeFileDurably(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        log("Cannot delete %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    tell(FileStep::REMOVE, path);
    if (const CommitSyncHook hook = commitSyncHook.load()) hook(path);
    return syncDirectoryOf(path);
}

void setCommitSyncHook(CommitSyncHook hook) { commitSyncHook.store(hook); }

void setFileStepListener(FileStepListener listener) { stepListener() = std::move(listener); }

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

namespace {

// "<target>.<16 hex digits>.tmp"; any target when target is "".
bool isTemporaryName(const std::string& name, const std::string& target) {
    const std::string suffix = ".tmp";
    // 1 + 16 + 4 = 21 characters. "save.dat.0123456789abcdef.tmp" has 29, so its dot is expected
    // at 29 - 21 = 8, just after "save.dat".
    const size_t tail = 1 + kRandomSuffixDigits + suffix.size();
    // A name of 21 characters or fewer has no target part; refusing it first also keeps the
    // subtractions from wrapping.
    if (name.size() <= tail || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const size_t dot = name.size() - tail;
    if (name[dot] != '.') return false;
    for (size_t i = dot + 1; i < dot + 1 + kRandomSuffixDigits; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    // The lengths are compared too, so a sweep for "save" leaves the temporaries of "save.dat"
    // alone.
    return target.empty() || (dot == target.size() && name.compare(0, dot, target) == 0);
}

// Deletes the temporaries in folder of target, or of any file for "".
int sweep(const std::string& folder, const std::string& target) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Flag 0 removes no folders, so one with a matching name stays and is not counted.
        if (isTemporaryName(name, target) && ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace

int removeLeftoverTemporaries(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int removed = sweep(folder, name);
    if (removed > 0) log("removed %d unfinished saves beside %s", removed, path.c_str());
    return removed;
}

int removeLeftoverTemporariesIn(const std::string& folder) {
    const int removed = sweep(folder, std::string());
    if (removed > 0) log("removed %d unfinished saves in %s", removed, folder.c_str());
    return removed;
}

}  // namespace engine
