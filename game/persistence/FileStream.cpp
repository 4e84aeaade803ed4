/*
 * Reads and writes files in binary mode, so bytes pass through without newline translation. The
 * input side measures the file once at Open and judges its end by comparing the position with that
 * offset, so the end is seen right after the last byte, without a failed read. Reads, writes,
 * skips and position queries on a closed stream give 0.
 */
#include "persistence/FileStream.h"

#include "engine/base/Log.h"

CInputFileStream::~CInputFileStream() { Close(); }

bool CInputFileStream::Open(const char* path) {
    // Lets one object be opened again without leaking the earlier handle.
    Close();
    m_pFile = std::fopen(path, "rb");
    if (!m_pFile) {
        engine::log("[CInputFileStream] Failed to open: %s", path);
        return false;
    }
    std::rewind(m_pFile);
    const int64_t start = std::ftell(m_pFile);
    // The size is found by moving to the end and asking for the position; the rewind below puts
    // reading back at the first byte.
    std::fseek(m_pFile, 0, SEEK_END);
    m_nEndOffset = std::ftell(m_pFile);
    m_nFileSize = m_nEndOffset - start;
    std::rewind(m_pFile);
    return true;
}

void CInputFileStream::Close() {
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = nullptr;
    // With the offset at 0 and the position reported as 0, a closed stream counts as being at its
    // end.
    m_nEndOffset = 0;
    m_nFileSize = 0;
}

uint32_t CInputFileStream::Read(void* buffer, uint32_t length) {
    if (!m_pFile) return 0;
    return static_cast<uint32_t>(std::fread(buffer, 1, length, m_pFile));
}

bool CInputFileStream::Rewind() { return m_pFile && std::fseek(m_pFile, 0, SEEK_SET) == 0; }

uint32_t CInputFileStream::Skip(uint32_t length) {
    if (!m_pFile) return 0;
    const long before = std::ftell(m_pFile);
    if (std::fseek(m_pFile, static_cast<long>(length), SEEK_CUR) == 0) return length;
    return static_cast<uint32_t>(std::ftell(m_pFile) - before);
}

int64_t CInputFileStream::GetCurrentPosition() const { return m_pFile ? std::ftell(m_pFile) : 0; }

bool CInputFileStream::IsEndOfStream() const { return GetCurrentPosition() >= m_nEndOffset; }

int64_t CInputFileStream::GetRemainingLength() const {
    const int64_t left = m_nEndOffset - GetCurrentPosition();
    // A skip can leave the position beyond the recorded end; the negative difference then reads as
    // 0.
    return left > 0 ? left : 0;
}

COutputFileStream::~COutputFileStream() { Close(); }

bool COutputFileStream::Open(const char* path) {
    Close();
    m_pFile = std::fopen(path, "wb");
    if (!m_pFile) engine::log("[COutputFileStream] Failed to open: %s", path);
    return m_pFile != nullptr;
}

void COutputFileStream::Close() {
    // fclose also writes out what C standard I/O still holds in its buffer.
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = nullptr;
}

uint32_t COutputFileStream::Write(const void* data, uint32_t length) {
    if (!m_pFile) return 0;
    return static_cast<uint32_t>(std::fwrite(data, 1, length, m_pFile));
}

int32_t COutputFileStream::GetCurrentPosition() const {
    return m_pFile ? static_cast<int32_t>(std::ftell(m_pFile)) : 0;
}
