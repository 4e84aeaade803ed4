/*
 * Inflates from and deflates to another byte stream through one heap buffer of compressed bytes.
 * On the reading side, Read refills that buffer from the inner stream until the caller's request
 * is met or the data ends. On the writing side, Write passes on whatever deflate releases, and
 * Terminate drains the rest. A non-null m_pBuffer marks a live zlib state in both classes, so
 * Initialize must succeed before any transfer. The inner stream is borrowed and must outlive that
 * state.
 */
#include "persistence/ZipStream.h"

#include <cstdlib>  // malloc, free
#include <cstring>  // memmove

#include "engine/base/Log.h"

namespace {

// Indexed by ZIP_COMPRESS_LEVEL. In zlib, 0 stores without compressing, 1 is fastest and 9
// compresses hardest.
const int kZlibLevel[4] = {0, 1, 9, Z_DEFAULT_COMPRESSION};

// zlib's allocation hooks; the opaque pointer is the stream object.
voidpf ZipAlloc(voidpf, uInt items, uInt size) {
    // Refuses a product that would overflow uInt: with 32 bits and size 8, more than 536870911
    // items. The test for 0 guards the division.
    if (size != 0 && items > static_cast<uInt>(-1) / size) return Z_NULL;
    return std::malloc(static_cast<size_t>(items) * size);
}

void ZipFree(voidpf, voidpf address) { std::free(address); }

// zlib leaves msg null when it has no text, and a null must not reach %s in the log.
const char* ZipMessage(const z_stream& stream) { return stream.msg ? stream.msg : ""; }

void PrepareZStream(z_stream& stream, void* owner) {
    // Zeroing also clears avail_in and total_out, so a restarted stream forgets buffered input and
    // counts from 0 again.
    stream = z_stream{};
    stream.zalloc = ZipAlloc;
    stream.zfree = ZipFree;
    stream.opaque = owner;
}

uint8_t* AllocateBuffer(uint32_t size) {
    // A size of 0 counts as a failure, since zlib could make no progress with an empty buffer.
    uint8_t* buffer = size ? static_cast<uint8_t*>(std::malloc(size)) : nullptr;
    if (!buffer) engine::log("Insufficient memory [%d]", static_cast<int>(size));
    return buffer;
}

void ReleaseBuffer(uint8_t*& buffer, uint32_t& size) {
    std::free(buffer);
    buffer = nullptr;
    size = 0;
}

}  // namespace

// ---- inflating ----

IInputZipStream::~IInputZipStream() { Terminate(); }

bool IInputZipStream::Initialize(uint32_t bufferSize) {
    Terminate();
    m_nError = ZIP_ERROR_NONE;
    if (!m_pcInner) {
        m_nError = ZIP_ERROR_NO_STREAM_OR_MEMORY;
        return false;
    }
    m_pBuffer = AllocateBuffer(bufferSize);
    if (!m_pBuffer) return false;
    m_nBufferSize = bufferSize;
    PrepareZStream(m_cZStream, this);
    const int ret = inflateInit(&m_cZStream);
    if (ret != Z_OK) {
        std::free(m_pBuffer);
        // With the pointer null, Terminate will not call inflateEnd on a state that was never set
        // up.
        m_pBuffer = nullptr;
        engine::log("Failed to call inflateInit. ret:%d %s", ret, ZipMessage(m_cZStream));
        m_nError = ret;
        return false;
    }
    return true;
}

void IInputZipStream::Terminate() {
    if (!m_pBuffer) return;
    inflateEnd(&m_cZStream);
    ReleaseBuffer(m_pBuffer, m_nBufferSize);
}

// Fills the caller's buffer in two steps: first from compressed bytes left over by the previous
// call, then from the inner stream. A result below length means that the compressed stream ended
// or an error was recorded in m_nError.
uint32_t IInputZipStream::Read(void* buffer, uint32_t length) {
    if (!m_pBuffer || length == 0) return 0;
    m_cZStream.next_out = static_cast<Bytef*>(buffer);
    m_cZStream.avail_out = length;

    if (m_cZStream.avail_in > 0) {
        const int ret = inflate(&m_cZStream, Z_SYNC_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) {
            engine::log("Failed to inflate. ret:%d %s", ret, ZipMessage(m_cZStream));
            m_nError = ZIP_ERROR_ZLIB;
            return 0;
        }
        // Satisfied from leftovers alone, so the inner stream is not touched.
        if (m_cZStream.avail_out == 0) return length;
    }

    uint32_t produced = length - m_cZStream.avail_out;
    while (m_cZStream.avail_out > 0) {
        const uInt pending = m_cZStream.avail_in;
        // Moves unread input to the front so the free space is one piece. With a 1024-byte buffer
        // and 24 bytes left at offset 1000, they go to offset 0 and up to 1000 new bytes follow.
        // The ranges may overlap, hence memmove.
        if (pending > 0 && m_cZStream.next_in != m_pBuffer) std::memmove(m_pBuffer, m_cZStream.next_in, pending);
        const uint32_t got = m_pcInner->Read(m_pBuffer + pending, m_nBufferSize - pending);
        m_cZStream.next_in = m_pBuffer;
        m_cZStream.avail_in = pending + got;

        const int ret = inflate(&m_cZStream, Z_SYNC_FLUSH);
        if (ret == Z_OK) {
            // Remembered so that a later failure still reports the bytes that inflated correctly.
            produced = length - m_cZStream.avail_out;
        } else if (ret == Z_STREAM_END) {
            return length - m_cZStream.avail_out;
        } else {
            // Z_BUF_ERROR here means the inner stream ran dry before the end.
            engine::log("Failed to call inflate. ret:%d %s", ret, ZipMessage(m_cZStream));
            m_nError = ZIP_ERROR_ZLIB;
            return produced;
        }
    }
    return length - m_cZStream.avail_out;
}

bool IInputZipStream::Rewind() {
    if (!m_pBuffer) return false;
    if (!m_pcInner->Rewind()) return false;
    // Inflate cannot step backwards, so its state is rebuilt and decoding starts over from the
    // first compressed byte.
    inflateEnd(&m_cZStream);
    PrepareZStream(m_cZStream, this);
    const int ret = inflateInit(&m_cZStream);
    if (ret != Z_OK) {
        engine::log("Failed to call inflateInit. ret:%d %s", ret, ZipMessage(m_cZStream));
        m_nError = ZIP_ERROR_ZLIB;
        return false;
    }
    return true;
}

uint32_t IInputZipStream::Skip(uint32_t length) {
    if (length == 0) return 0;
    // Skipping means decompressing, as compressed data has no way to jump ahead. The scratch block
    // is as large as the whole skip, so a long one costs that much memory.
    void* scratch = std::malloc(length);
    if (!scratch) {
        engine::log("Failed to skip [%d] due to insufficient memory", static_cast<int>(length));
        m_nError = ZIP_ERROR_NO_STREAM_OR_MEMORY;
        return 0;
    }
    const uint32_t skipped = Read(scratch, length);
    std::free(scratch);
    return skipped;
}

// Counts decompressed bytes delivered, not the position in the inner stream.
int64_t IInputZipStream::GetCurrentPosition() const { return static_cast<int64_t>(m_cZStream.total_out); }

bool IInputZipStream::IsEndOfStream() const {
    // The inner stream can be at its end while bytes already fetched from it still wait in the
    // buffer.
    return !m_pcInner || (m_pcInner->IsEndOfStream() && m_cZStream.avail_in == 0);
}

// ---- deflating ----

IOutputZipStream::~IOutputZipStream() { Terminate(); }

bool IOutputZipStream::Initialize(uint32_t bufferSize, ZIP_COMPRESS_LEVEL level) {
    Terminate();
    m_nError = ZIP_ERROR_NONE;
    if (!m_pcInner) {
        m_nError = ZIP_ERROR_NO_STREAM_OR_MEMORY;
        return false;
    }
    m_pBuffer = AllocateBuffer(bufferSize);
    if (!m_pBuffer) return false;
    m_nBufferSize = bufferSize;
    PrepareZStream(m_cZStream, this);
    // A level outside the enum's range falls back to zlib's default instead of indexing past the
    // table.
    const int zlibLevel =
        level >= ZIP_COMPRESS_NONE && level <= ZIP_COMPRESS_DEFAULT ? kZlibLevel[level] : Z_DEFAULT_COMPRESSION;
    const int ret = deflateInit(&m_cZStream, zlibLevel);
    if (ret != Z_OK) {
        std::free(m_pBuffer);
        m_pBuffer = nullptr;
        engine::log("Failed to call deflateInit. ret:%d %s", ret, ZipMessage(m_cZStream));
        m_nError = ret;
        return false;
    }
    return true;
}

// Loops until deflate has accepted all the input, sending each piece of output on before the
// buffer is reused. Deflate may hold data back, so a small write often produces nothing until
// later.
uint32_t IOutputZipStream::Write(const void* data, uint32_t length) {
    if (!m_pBuffer) return 0;
    // zlib's input pointer is not const, but deflate only reads through it.
    m_cZStream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    m_cZStream.avail_in = length;
    m_cZStream.next_out = m_pBuffer;
    m_cZStream.avail_out = m_nBufferSize;
    uint32_t consumed = 0;
    while (m_cZStream.avail_in > 0) {
        const int ret = deflate(&m_cZStream, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) {
            m_nError = ZIP_ERROR_ZLIB;
            return consumed;
        }
        // Counts input that deflate accepted, not output that arrived. After a short write the
        // loss therefore shows in m_nError, not reliably in the returned count.
        consumed = length - m_cZStream.avail_in;
        const uint32_t produced = m_nBufferSize - m_cZStream.avail_out;
        if (produced > 0) {
            const uint32_t taken = m_pcInner->Write(m_pBuffer, produced);
            if (taken < produced) {
                engine::log("Incomplete write %d/%d", static_cast<int>(taken), static_cast<int>(produced));
                m_nError = ZIP_ERROR_SHORT_WRITE;
                return consumed;
            }
        }
        m_cZStream.next_out = m_pBuffer;
        m_cZStream.avail_out = m_nBufferSize;
    }
    return length - m_cZStream.avail_in;
}

// Ends the compressed stream for good rather than just pushing out pending bytes: a later Write
// with data fails. A second Flush, such as the one in Terminate, finds nothing left to write and
// succeeds.
bool IOutputZipStream::Flush() {
    if (!m_pBuffer) return false;
    m_cZStream.next_in = Z_NULL;
    m_cZStream.avail_in = 0;
    m_cZStream.next_out = m_pBuffer;
    m_cZStream.avail_out = m_nBufferSize;
    int ret;
    for (;;) {
        ret = deflate(&m_cZStream, Z_FINISH);
        // Z_OK means the buffer filled before the stream was finished, so it is emptied and
        // deflate is called again.
        if (ret != Z_OK) break;
        if (!WriteFinishedOutput()) return false;
        m_cZStream.next_out = m_pBuffer;
        m_cZStream.avail_out = m_nBufferSize;
    }
    if (ret != Z_STREAM_END) {
        engine::log("Failed to deflate. ret:%d %s", ret, ZipMessage(m_cZStream));
        m_nError = ZIP_ERROR_ZLIB;
        return false;
    }
    // The final piece is still in the buffer when Z_STREAM_END arrives.
    return WriteFinishedOutput();
}

bool IOutputZipStream::WriteFinishedOutput() {
    const uint32_t produced = m_nBufferSize - m_cZStream.avail_out;
    if (produced == 0) return true;
    const uint32_t taken = m_pcInner->Write(m_pBuffer, produced);
    if (taken < produced) {
        engine::log("Failed to write data %d/%d", static_cast<int>(taken), static_cast<int>(produced));
        m_nError = ZIP_ERROR_SHORT_WRITE;
        return false;
    }
    return true;
}

// Flushes, frees the zlib state, then checks the outcome, so the inner stream must still be open
// here. m_nError outlives the call, which lets an owner decide afterwards whether to keep the
// output.
void IOutputZipStream::Terminate() {
    if (!m_pBuffer) return;
    Flush();
    const int ended = deflateEnd(&m_cZStream);
    // The first error wins; a later success does not erase it.
    if (m_nError == ZIP_ERROR_NONE) m_nError = ended;
    // Cross-checks the sink: if deflate made 500 bytes but the inner stream holds 480, the write
    // was short. total_out stays readable after deflateEnd.
    if (m_nError == ZIP_ERROR_NONE &&
        static_cast<uint32_t>(m_pcInner->GetCurrentPosition()) < static_cast<uint32_t>(m_cZStream.total_out)) {
        m_nError = ZIP_ERROR_SHORT_WRITE;
    }
    ReleaseBuffer(m_pBuffer, m_nBufferSize);
}

// Drops the stream without flushing, so nothing more reaches the inner stream and m_nError stays
// as it was.
void IOutputZipStream::Abandon() {
    if (!m_pBuffer) return;
    deflateEnd(&m_cZStream);
    ReleaseBuffer(m_pBuffer, m_nBufferSize);
}

// Counts compressed bytes produced so far; input that deflate still holds back is not included.
int32_t IOutputZipStream::GetCurrentPosition() const { return static_cast<int32_t>(m_cZStream.total_out); }
