/*
 * Reads from and writes to caller-owned memory with a position that never passes the end, so
 * requests are shortened rather than refused. The size-check stream accepts the same writes but
 * only adds up their lengths, which lets a dry run measure a buffer before the real one.
 */
#include "persistence/MemoryStream.h"

#include <algorithm>
#include <cstring>  // memcpy

#include "engine/base/Log.h"

CInputMemoryStream::CInputMemoryStream(const void* data, uint32_t length)
    : m_pData(static_cast<const uint8_t*>(data)), m_nLength(data ? length : 0) {}

uint32_t CInputMemoryStream::Read(void* buffer, uint32_t length) {
    // The inner min keeps the subtraction from wrapping below zero. With 10 bytes and position 8,
    // a request for 5 yields 2.
    const uint32_t count = std::min(length, m_nLength - std::min(m_nPosition, m_nLength));
    if (count > 0) std::memcpy(buffer, m_pData + m_nPosition, count);
    m_nPosition += count;
    return count;
}

bool CInputMemoryStream::Rewind() {
    m_nPosition = 0;
    return true;
}

uint32_t CInputMemoryStream::Skip(uint32_t length) {
    const uint32_t count = std::min(length, m_nLength - std::min(m_nPosition, m_nLength));
    m_nPosition += count;
    return count;
}

bool COutputMemoryStream::Open(void* buffer, uint32_t capacity) {
    // Closing first means a refused Open leaves the stream closed, and Write then takes nothing.
    Close();
    if (!buffer || capacity == 0) return false;
    m_pBuffer = static_cast<uint8_t*>(buffer);
    m_nCapacity = capacity;
    m_nPosition = 0;
    return true;
}

uint32_t COutputMemoryStream::Write(const void* data, uint32_t length) {
    if (!m_pBuffer) return 0;
    // The position never exceeds the capacity, so this cannot wrap.
    const uint32_t room = m_nCapacity - m_nPosition;
    if (length > room) {
        engine::log("Tried to write over buffer length. request:%d possible:%ld\n", static_cast<int>(length),
                    static_cast<long>(room));
        length = room;
    }
    if (length > 0) std::memcpy(m_pBuffer + m_nPosition, data, length);
    m_nPosition += length;
    return length;
}

void COutputMemoryStream::Close() {
    m_pBuffer = nullptr;
    m_nCapacity = 0;
    m_nPosition = 0;
}

bool COutputSizeCheckStream::Open() {
    m_bOpen = true;
    m_nCount = 0;
    return true;
}

uint32_t COutputSizeCheckStream::Write(const void*, uint32_t length) {
    if (!m_bOpen) return 0;
    m_nCount += length;
    return length;
}
