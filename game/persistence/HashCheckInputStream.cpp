/*
 * Reads the inner stream twice: once in full to compute the HMAC and compare it with the last 32
 * bytes, then again to deliver the data. The first pass also fixes where the data ends, and later
 * reads, skips and length queries are measured against that offset. The file and memory variants
 * run the check while opening or being constructed. The zip variants set up decompression only
 * after it has passed.
 */
#include "persistence/HashCheckInputStream.h"

#include <cstdlib>  // malloc, free
#include <cstring>  // memcpy, memmove

#include "engine/base/Log.h"
#include "persistence/HmacSha256.h"

bool IInputHashCheckStream::HashCheck(int64_t& length, const SHashCheckInfo& info) {
    // The check splits each full chunk into data and a possible 32-byte tag; with a smaller chunk
    // the unsigned subtraction would wrap.
    if (info.nChunkSize <= HASH_SIZE) {
        engine::log("Chunk size [%d] must exceed hash size %d", static_cast<int>(info.nChunkSize),
                    static_cast<int>(HASH_SIZE));
        return false;
    }
    uint8_t* chunk = static_cast<uint8_t*>(std::malloc(info.nChunkSize));
    if (!chunk) {
        engine::log("Insufficient memory [%d]", static_cast<int>(info.nChunkSize));
        return false;
    }
    // The tag covers the stream from its first byte, so the position the caller left it at must
    // not matter. The second rewind readies it for delivery.
    m_pcInner->Rewind();
    const bool ok = HmacShaTest(chunk, length, info);
    std::free(chunk);
    m_pcInner->Rewind();
    return ok;
}

// Reads in chunks while holding back the last 32 bytes seen, since they may
// be the tag: every data byte reaches the HMAC once, in order, and no tag
// byte does, wherever the chunk borders fall.
bool IInputHashCheckStream::HmacShaTest(uint8_t* chunk, int64_t& length, const SHashCheckInfo& info) {
    m_nHashSize = HASH_SIZE;
    CHmacSha256 hmac;
    hmac.Begin(info.pKey, info.nKeyLength);
    uint8_t scratch[HASH_SIZE];
    // The caller's buffer, when given, doubles as the working space for the held bytes, so it is
    // written even if the check then fails.
    uint8_t* held = info.pStoredHash ? info.pStoredHash : scratch;
    const uint32_t size = info.nChunkSize;
    const int64_t start = m_pcInner->GetCurrentPosition();
    int64_t total = 0;

    uint32_t got = m_pcInner->Read(chunk, size);
    // A full read may have more behind it; a short one ends the loop. With chunks of 256 and a
    // 300-byte stream, the first read hashes 224 bytes and holds 32. The second gets 44, so the
    // held 32 and 12 more are hashed: 268 in all, leaving the last 32 as the tag.
    while (got == size) {
        // On the first chunk nothing is held yet.
        if (total > 0) hmac.Update(held, HASH_SIZE);
        hmac.Update(chunk, size - HASH_SIZE);
        std::memcpy(held, chunk + size - HASH_SIZE, HASH_SIZE);
        total += size;
        got = m_pcInner->Read(chunk, size);
    }

    if (total == 0) {
        // Exactly 32 bytes are refused too: a tag needs at least one byte of data before it.
        if (got <= HASH_SIZE) {
            engine::log("File size [%d] is smaller than hash size %d", static_cast<int>(got),
                        static_cast<int>(HASH_SIZE));
            return false;
        }
        hmac.Update(chunk, got - HASH_SIZE);
        std::memcpy(held, chunk + got - HASH_SIZE, HASH_SIZE);
    } else if (got >= HASH_SIZE) {
        // At least 32 newer bytes followed, so the held ones were data after all.
        hmac.Update(held, HASH_SIZE);
        hmac.Update(chunk, got - HASH_SIZE);
        std::memcpy(held, chunk + got - HASH_SIZE, HASH_SIZE);
    } else if (got > 0) {
        // The tag straddles the last two reads.
        hmac.Update(held, got);
        // For a 266-byte stream and chunks of 256, got is 10: the first 10 held bytes were data,
        // the other 22 move to the front and the 10 new ones complete the tag. The two ranges can
        // overlap, hence memmove.
        std::memmove(held, held + got, HASH_SIZE - got);
        std::memcpy(held + HASH_SIZE - got, chunk, got);
    }
    // If got is 0 the stream ended on a chunk border, and the held bytes already are the tag.
    total += got;
    length = total;
    m_nDataEnd = start + total - HASH_SIZE;

    uint8_t computed[HASH_SIZE];
    hmac.End(computed);
    // Compare every byte, so the time taken says nothing about where they differ.
    uint8_t difference = 0;
    for (uint32_t i = 0; i < HASH_SIZE; ++i) difference |= static_cast<uint8_t>(computed[i] ^ held[i]);
    return difference == 0;
}

uint32_t IInputHashCheckStream::ClampToData(uint32_t length) const {
    // With the data ending at 268 and the position at 260, a request for 20 bytes is cut to 8.
    // Before any check the end is 0, so nothing is let through.
    const int64_t left = m_nDataEnd - m_pcInner->GetCurrentPosition();
    if (left <= 0) return 0;
    return left < static_cast<int64_t>(length) ? static_cast<uint32_t>(left) : length;
}

uint32_t IInputHashCheckStream::Read(void* buffer, uint32_t length) {
    const uint32_t allowed = ClampToData(length);
    return allowed ? m_pcInner->Read(buffer, allowed) : 0;
}

uint32_t IInputHashCheckStream::Skip(uint32_t length) {
    const uint32_t allowed = ClampToData(length);
    return allowed ? m_pcInner->Skip(allowed) : 0;
}

int64_t IInputHashCheckStream::GetRemainingLength() const {
    const int64_t left = m_nDataEnd - m_pcInner->GetCurrentPosition();
    return left > 0 ? left : 0;
}

CInputHashCheckMemorytream::CInputHashCheckMemorytream(const void* data, uint32_t length, const SHashCheckInfo& info)
    : IInputHashCheckStream(&m_cMemory), m_cMemory(data, length) {
    int64_t checked = 0;
    // Done in the body because the base is built before m_cMemory and may only store its address;
    // by now the memory stream exists.
    m_bHashOk = HashCheck(checked, info);
}

bool CInputHashCheckFileStream::Open(const char* path, const SHashCheckInfo& info) {
    if (!m_cFile.Open(path)) {
        engine::log("[CInputHashCheckFileStream] Failed to open: %s", path);
        return false;
    }
    int64_t checked = 0;
    if (!HashCheck(checked, info)) {
        // Leaves IsOpened false, which the zip variant's Close relies on.
        m_cFile.Close();
        engine::log("Failed to check hash value for %s", path);
        return false;
    }
    return true;
}

CInputHashCheckZipFileStream::~CInputHashCheckZipFileStream() { Close(); }

bool CInputHashCheckZipFileStream::Open(const char* path, const SHashCheckInfo& info) {
    if (!m_cHashFile.Open(path, info)) {
        engine::log("[CInputHashCheckZipFileStream] Failed to open: %s", path);
        return false;
    }
    // Comes after the tag check, so zlib is never fed bytes that failed it.
    if (!Initialize(info.nChunkSize)) {
        engine::log("Failed to initialize z stream for %s", path);
        m_cHashFile.Close();
        return false;
    }
    return true;
}

void CInputHashCheckZipFileStream::Close() {
    // An open file here means Initialize succeeded, since a failed Open closes it again; Terminate
    // thus runs only on a decompressor that was set up, and before its source closes.
    if (!m_cHashFile.IsOpened()) return;
    Terminate();
    m_cHashFile.Close();
}

CInputHashCheckZipMemoryStream::CInputHashCheckZipMemoryStream(const void* data, uint32_t length,
                                                               const SHashCheckInfo& info)
    : IInputZipStream(&m_cHashMemory), m_cHashMemory(data, length, info) {
    // The && keeps Initialize from running when the tag did not match.
    m_bValid = m_cHashMemory.IsHashOk() && Initialize(info.nChunkSize);
}
