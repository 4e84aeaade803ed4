// Readers of the sealed envelope: a zlib stream followed by a 32-byte
// HMAC-SHA-256 tag over it. The whole tag is checked before a byte is
// delivered; afterwards reads stop where the tag begins, so the tag never
// reaches the caller. The zip variants deliver the decompressed payload.
#pragma once

#include <cstdint>

#include "persistence/FileStream.h"
#include "persistence/MemoryStream.h"
#include "persistence/ZipStream.h"

struct SHashCheckInfo {
    uint32_t nChunkSize;  // read chunk while checking, and the zip buffer; > 32
    const uint8_t* pKey;  // HMAC key
    uint32_t nKeyLength;
    uint8_t* pStoredHash;  // receives the tag found in the data; may be null
};

class IInputHashCheckStream : public IInputStream {
public:
    static constexpr uint32_t HASH_SIZE = 32;

    explicit IInputHashCheckStream(IInputStream* inner) : m_pcInner(inner) {}

    // Authenticates the whole inner stream from its start; length receives
    // how many bytes it held. The inner stream is rewound afterwards.
    bool HashCheck(int64_t& length, const SHashCheckInfo& info);

    // Read and Skip never pass the start of the tag.
    uint32_t Read(void* buffer, uint32_t length) override;
    bool Rewind() override { return m_pcInner->Rewind(); }
    uint32_t Skip(uint32_t length) override;
    int64_t GetCurrentPosition() const override { return m_pcInner->GetCurrentPosition(); }
    bool IsEndOfStream() const override { return m_pcInner->GetCurrentPosition() >= m_nDataEnd; }
    int64_t GetRemainingLength() const override;
    virtual ~IInputHashCheckStream() = default;

private:
    bool HmacShaTest(uint8_t* chunk, int64_t& length, const SHashCheckInfo& info);
    uint32_t ClampToData(uint32_t length) const;

    IInputStream* m_pcInner;
    uint32_t m_nHashSize = 0;
    int64_t m_nDataEnd = 0;
};

// A sealed block in memory that the caller keeps alive; checked at construction.
class CInputHashCheckMemorytream : public IInputHashCheckStream {
public:
    CInputHashCheckMemorytream(const void* data, uint32_t length, const SHashCheckInfo& info);
    virtual ~CInputHashCheckMemorytream() = default;
    virtual bool IsHashOk() const { return m_bHashOk; }

private:
    CInputMemoryStream m_cMemory;
    bool m_bHashOk = false;
};

class CInputHashCheckFileStream : public IInputHashCheckStream {
public:
    CInputHashCheckFileStream() : IInputHashCheckStream(&m_cFile) {}
    virtual ~CInputHashCheckFileStream() = default;

    // Opens and authenticates path; a file whose tag fails is closed again.
    bool Open(const char* path, const SHashCheckInfo& info);
    bool IsOpened() const { return m_cFile.IsOpened(); }
    void Close() { m_cFile.Close(); }

private:
    CInputFileStream m_cFile;
};

class CInputHashCheckZipFileStream : public IInputZipStream {
public:
    CInputHashCheckZipFileStream() : IInputZipStream(&m_cHashFile) {}
    virtual ~CInputHashCheckZipFileStream();

    bool Open(const char* path, const SHashCheckInfo& info);
    void Close();

private:
    CInputHashCheckFileStream m_cHashFile;
};

class CInputHashCheckZipMemoryStream : public IInputZipStream {
public:
    CInputHashCheckZipMemoryStream(const void* data, uint32_t length, const SHashCheckInfo& info);
    virtual ~CInputHashCheckZipMemoryStream() = default;
    // The tag matched and decompression is ready.
    virtual bool IsValid() const { return m_bValid; }

private:
    CInputHashCheckMemorytream m_cHashMemory;
    bool m_bValid = false;
};
