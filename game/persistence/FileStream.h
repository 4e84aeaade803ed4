// Streams over a file through C standard I/O; each owns its FILE handle and
// closes it when destroyed.
#pragma once

#include <cstdint>
#include <cstdio>

#include "persistence/Stream.h"

class CInputFileStream : public IInputStream {
public:
    CInputFileStream() = default;
    CInputFileStream(const CInputFileStream&) = delete;
    CInputFileStream& operator=(const CInputFileStream&) = delete;
    virtual ~CInputFileStream();

    // Closes any open file first. Records the file's size for the end test.
    bool Open(const char* path);
    int64_t GetFileSize() const { return m_nFileSize; }
    bool IsOpened() const { return m_pFile != nullptr; }
    void Close();

    uint32_t Read(void* buffer, uint32_t length) override;
    bool Rewind() override;
    uint32_t Skip(uint32_t length) override;
    int64_t GetCurrentPosition() const override;
    bool IsEndOfStream() const override;
    int64_t GetRemainingLength() const override;

private:
    std::FILE* m_pFile = nullptr;
    int64_t m_nEndOffset = 0;
    int64_t m_nFileSize = 0;
};

class COutputFileStream : public IOutputStream {
public:
    COutputFileStream() = default;
    COutputFileStream(const COutputFileStream&) = delete;
    COutputFileStream& operator=(const COutputFileStream&) = delete;
    virtual ~COutputFileStream();

    // Creates or truncates path.
    bool Open(const char* path);
    bool IsOpened() const { return m_pFile != nullptr; }
    void Close();

    // Takes nothing while closed.
    uint32_t Write(const void* data, uint32_t length) override;
    int32_t GetCurrentPosition() const override;

private:
    std::FILE* m_pFile = nullptr;
};
