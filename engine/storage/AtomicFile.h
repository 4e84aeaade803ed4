// Whole-file replacement that a crash or a kill cannot tear: the bytes go to
// a temporary file beside the target, are flushed and synced, and only then
// renamed over the target. A reader sees the old file or the new one, never
// a mix; a failed write leaves the old file untouched.
//
// Each replacement makes its own temporary file, under a new random name,
// created exclusively (O_EXCL), never through a symbolic link and readable
// by the owner only (0600, which the target then keeps). Someone else who can
// write the folder therefore cannot make a save write into another file, and
// two writers of one target do not share a temporary file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace engine {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    // An open writer that was never committed discards its temporary file.
    ~AtomicFileWriter();

    // Starts a replacement of path; false (with a log line) when the
    // temporary file cannot be created. Discards any replacement under way.
    bool open(const std::string& path);
    // The same for the file name inside an open folder, reached through it
    // alone (the writer keeps a descriptor of its own); path names it in
    // the log.
    bool openIn(int folder, const std::string& name, const std::string& path);
    bool isOpen() const { return m_file != nullptr; }
    // Returns the bytes taken; fewer than size marks the replacement failed.
    size_t write(const void* data, size_t size);
    // Bytes written so far.
    long position() const;
    // Flushes, syncs and renames over the target. False, leaving the target
    // as it was, when any write failed or a step of the commit did.
    bool commit();
    // Drops the temporary file; the target stays as it was.
    void discard();

    // "<path>.<random>.tmp" of the replacement under way, "" when none is.
    const std::string& temporaryPath() const { return m_temporary; }

private:
    // Takes the folder descriptor over, closing it on failure.
    bool start(int folder, const std::string& name, const std::string& path);

    std::FILE* m_file = nullptr;
    int m_folder = -1;
    std::string m_name;
    std::string m_temporaryName;
    std::string m_path;
    std::string m_temporary;
    bool m_failed = false;
};

// A process killed while it replaced path leaves its temporary file behind.
// Call this only when no replacement of path can be under way (at load, in
// a process that is path's only writer): it deletes every such leftover and
// returns how many it deleted, logging a line when there were any.
int removeLeftoverTemporaries(const std::string& path);

// The same for every file the writer replaced in folder ("<name>.<random>.tmp").
int removeLeftoverTemporariesIn(const std::string& folder);

// Deletes path and syncs its folder, so the deletion outlives a power cut.
// True when the file is gone for good (or was never there).
bool removeFileDurably(const std::string& path);

// The steps that decide what a power cut leaves, in the order they are
// taken: the writer's temporary file created, written (bytes as given to
// write), synced, renamed over its target (other) or removed, and a folder
// synced. A listener sees each just before it is taken, on the thread that
// takes it (the power-cut test replays them), and may fail a sync by
// answering false, as a failing disk would.
struct FileStep {
    enum Kind { CREATE, WRITE, SYNC, RENAME, REMOVE, SYNC_FOLDER };
    Kind kind;
    std::string path;
    std::string other;
    std::string bytes;
};
using FileStepListener = std::function<bool(const FileStep&)>;
// An empty listener stops the telling.
void setFileStepListener(FileStepListener listener);

// Where a file is durable only once the platform writes it through (the
// browser's IndexedDB behind the web build's data directory), the backend
// installs its sync here: every successful commit and every durable removal
// then calls it with the path. Null, the default, adds nothing to fsync,
// rename and unlink.
using CommitSyncHook = void (*)(const std::string& path);
void setCommitSyncHook(CommitSyncHook hook);

// One-call form: replaces path with size bytes of data.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace engine
