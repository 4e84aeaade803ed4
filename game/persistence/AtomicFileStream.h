// An output file stream that replaces its target only when told the data
// is complete: bytes go to a temporary file of its own beside it (created
// exclusively, never through a link), and Commit flushes, syncs and renames.
// Closing without a commit leaves the old file whole.
#pragma once

#include <cstdint>

#include "engine/storage/AtomicFile.h"
#include "persistence/Stream.h"

class COutputAtomicFileStream : public IOutputStream {
public:
    COutputAtomicFileStream() = default;
    virtual ~COutputAtomicFileStream() = default;

    bool Open(const char* path) { return m_cWriter.open(path); }
    bool IsOpened() const { return m_cWriter.isOpen(); }
    // True when the new file is in place.
    bool Commit() { return m_cWriter.commit(); }
    // Drops what was written; the target stays as it was.
    void Close() { m_cWriter.discard(); }

    uint32_t Write(const void* data, uint32_t length) override {
        return static_cast<uint32_t>(m_cWriter.write(data, length));
    }
    int32_t GetCurrentPosition() const override { return static_cast<int32_t>(m_cWriter.position()); }

private:
    engine::AtomicFileWriter m_cWriter;
};
