// zlib streams (RFC 1950) stacked on another stream: IInputZipStream inflates
// what it reads from its inner stream, IOutputZipStream deflates what is
// written into its inner stream. Each keeps one working buffer of the size
// given to Initialize (256 bytes in every use); zlib allocates through the
// stream's own hooks (malloc and free).
#pragma once

#include <zlib.h>

#include <cstdint>

#include "persistence/Stream.h"

enum ZIP_COMPRESS_LEVEL : int32_t {
    ZIP_COMPRESS_NONE = 0,
    ZIP_COMPRESS_FAST = 1,
    ZIP_COMPRESS_BEST = 2,
    ZIP_COMPRESS_DEFAULT = 3,
};

// Error codes kept in the streams' error field.
enum : int32_t {
    ZIP_ERROR_NONE = 0,
    ZIP_ERROR_NO_STREAM_OR_MEMORY = -1,
    ZIP_ERROR_SHORT_WRITE = -2,
    ZIP_ERROR_ZLIB = -3,
};

class IInputZipStream : public IInputStream {
public:
    explicit IInputZipStream(IInputStream* inner) : m_pcInner(inner) {}
    IInputZipStream(const IInputZipStream&) = delete;
    IInputZipStream& operator=(const IInputZipStream&) = delete;

    uint32_t Read(void* buffer, uint32_t length) override;
    // Back to the first decompressed byte; false when not initialised.
    bool Rewind() override;
    // Allocates a scratch area as large as the skip.
    uint32_t Skip(uint32_t length) override;
    // Decompressed bytes produced since the last initialisation.
    int64_t GetCurrentPosition() const override;
    bool IsEndOfStream() const override;
    virtual ~IInputZipStream();

    bool Initialize(uint32_t bufferSize);
    void Terminate();
    bool IsInitialized() const { return m_pBuffer != nullptr; }
    // 0 while every read inflated cleanly.
    int32_t GetErrorCode() const { return m_nError; }

private:
    IInputStream* m_pcInner;
    uint8_t* m_pBuffer = nullptr;
    uint32_t m_nBufferSize = 0;
    int32_t m_nError = ZIP_ERROR_NONE;
    z_stream m_cZStream{};
};

class IOutputZipStream : public IOutputStream {
public:
    explicit IOutputZipStream(IOutputStream* inner) : m_pcInner(inner) {}
    IOutputZipStream(const IOutputZipStream&) = delete;
    IOutputZipStream& operator=(const IOutputZipStream&) = delete;

    // Returns the input bytes consumed; each chunk of compressed output
    // reaches the inner stream as soon as zlib releases it.
    uint32_t Write(const void* data, uint32_t length) override;
    // Compressed bytes produced so far.
    int32_t GetCurrentPosition() const override;
    virtual ~IOutputZipStream();

    bool Initialize(uint32_t bufferSize, ZIP_COMPRESS_LEVEL level);
    // Finishes the stream into the inner one, then releases zlib and the buffer.
    void Terminate();
    bool IsInitialized() const { return m_pBuffer != nullptr; }
    // 0 while every byte reached the inner stream; read after Terminate to
    // know whether the output is whole.
    int32_t GetErrorCode() const { return m_nError; }

protected:
    // Releases zlib and the buffer without finishing the stream, for a
    // set-up that failed before anything was written.
    void Abandon();

private:
    bool Flush();
    // Hands the deflated bytes waiting in the buffer to the inner stream.
    bool WriteFinishedOutput();

    IOutputStream* m_pcInner;
    uint8_t* m_pBuffer = nullptr;
    uint32_t m_nBufferSize = 0;
    int32_t m_nError = ZIP_ERROR_NONE;
    z_stream m_cZStream{};
};
