// Writers of the sealed envelope: the payload is deflated, the compressed
// bytes pass through the HMAC into the file, and closing appends the
// 32-byte tag. THash is CHmacSha256 (Begin(key, length), Update, End).
//
// A save never tears the previous file: the bytes go to a temporary file
// beside it, which replaces the old file only once the tag is written and
// synced. A save that fails anywhere leaves the old file as it was.
#pragma once

#include <cstdint>

#include "engine/base/Log.h"
#include "persistence/AtomicFileStream.h"
#include "persistence/ZipStream.h"

// Feeds every byte written to the hash, then to the inner stream.
template <class THash>
class IOutputHashCheckStreamT : public IOutputStream {
public:
    static constexpr uint32_t HASH_SIZE = THash::DIGEST_SIZE;

    explicit IOutputHashCheckStreamT(IOutputStream* inner) : m_pcInner(inner) {}
    virtual ~IOutputHashCheckStreamT() = default;

    uint32_t Write(const void* data, uint32_t length) override {
        m_cHash.Update(data, length);
        return m_pcInner->Write(data, length);
    }
    int32_t GetCurrentPosition() const override { return m_pcInner->GetCurrentPosition(); }

protected:
    IOutputStream* m_pcInner;
    THash m_cHash;
};

// The hash stream over its own (atomically replaced) file.
template <class THash>
class COutputHashCheckFileStreamT : public IOutputHashCheckStreamT<THash> {
public:
    COutputHashCheckFileStreamT() : IOutputHashCheckStreamT<THash>(&m_cFile) {}
    virtual ~COutputHashCheckFileStreamT() = default;

    bool Open(const char* path, const uint8_t* key, uint32_t keyLength) {
        if (!m_cFile.Open(path)) {
            engine::log("[COutputHashCheckFileStreamT] Failed to open: %s", path);
            return false;
        }
        this->m_cHash.Begin(key, keyLength);
        return true;
    }
    bool IsOpened() const { return m_cFile.IsOpened(); }

    // When complete is true: appends the tag (straight to the file, not
    // through the hash) and puts the file in place. Otherwise, or when that
    // fails, drops the new bytes. Returns whether the file was replaced.
    bool Close(bool complete) {
        if (!m_cFile.IsOpened()) return false;
        if (complete) {
            uint8_t tag[THash::DIGEST_SIZE];
            this->m_cHash.End(tag);
            if (m_cFile.Write(tag, sizeof tag) == sizeof tag && m_cFile.Commit()) return true;
        }
        m_cFile.Close();
        return false;
    }

private:
    COutputAtomicFileStream m_cFile;
};

// Deflate, then HMAC and file: what every save of the game goes through.
template <class THash>
class COutputHashCheckZipFileStreamT : public IOutputZipStream {
public:
    COutputHashCheckZipFileStreamT() : IOutputZipStream(&m_cHashFile) {}
    // Closing here completes the save, as an explicit Close would.
    virtual ~COutputHashCheckZipFileStreamT() { Close(); }

    bool Open(const char* path, const uint8_t* key, uint32_t keyLength, uint32_t bufferSize, ZIP_COMPRESS_LEVEL level) {
        Close();
        if (!Initialize(bufferSize, level)) {
            engine::log("Failed to initialize z stream for %s", path);
            return false;
        }
        if (!m_cHashFile.Open(path, key, keyLength)) {
            Abandon();
            engine::log("[COutputHashCheckZipFileStreamT] Failed to open: %s", path);
            return false;
        }
        return true;
    }

    // Finishes the compressed stream, appends the tag and replaces the old
    // file; when any byte failed to go out, the old file stays instead.
    // Returns whether the new file is in place.
    bool Close() {
        if (!m_cHashFile.IsOpened()) return false;
        Terminate();
        const bool replaced = m_cHashFile.Close(GetErrorCode() == ZIP_ERROR_NONE);
        if (!replaced) engine::log("Failed to save; the previous file is kept");
        return replaced;
    }

private:
    COutputHashCheckFileStreamT<THash> m_cHashFile;
};
