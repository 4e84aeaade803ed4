// Streams over a block of memory that the caller owns and keeps alive.
#pragma once

#include <cstdint>

#include "persistence/Stream.h"

class CInputMemoryStream : public IInputStream {
public:
    CInputMemoryStream(const void* data, uint32_t length);
    virtual ~CInputMemoryStream() = default;

    uint32_t Read(void* buffer, uint32_t length) override;
    bool Rewind() override;
    uint32_t Skip(uint32_t length) override;
    int64_t GetCurrentPosition() const override { return m_nPosition; }
    bool IsEndOfStream() const override { return m_nPosition >= m_nLength; }
    int64_t GetRemainingLength() const override { return m_nLength - m_nPosition; }

private:
    const uint8_t* m_pData;
    uint32_t m_nLength;
    uint32_t m_nPosition = 0;
};

class COutputMemoryStream : public IOutputStream {
public:
    COutputMemoryStream() = default;
    virtual ~COutputMemoryStream() = default;

    // False when buffer is null or capacity is 0.
    bool Open(void* buffer, uint32_t capacity);
    // A write past the capacity is shortened to the room left, with a log line.
    uint32_t Write(const void* data, uint32_t length) override;
    int32_t GetCurrentPosition() const override { return static_cast<int32_t>(m_nPosition); }
    void Close();

private:
    uint8_t* m_pBuffer = nullptr;
    uint32_t m_nCapacity = 0;
    uint32_t m_nPosition = 0;
};

// Counts what a writer would produce and stores none of it.
class COutputSizeCheckStream : public IOutputStream {
public:
    COutputSizeCheckStream() = default;
    virtual ~COutputSizeCheckStream() = default;

    bool Open();
    uint32_t Write(const void* data, uint32_t length) override;
    int32_t GetCurrentPosition() const override { return static_cast<int32_t>(m_nCount); }
    // The count stays readable after closing.
    void Close() { m_bOpen = false; }

private:
    uint32_t m_nCount = 0;
    bool m_bOpen = false;
};
