// The binary items on hostile bytes, through a stream that knows its length
// and one that does not (as a decompressing stream cannot): no crash, no
// allocation beyond the data, and both readers agree.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persistence/BinaryIO.h"
#include "persistence/MemoryStream.h"

namespace {

class CUnsizedStream : public IInputStream {
public:
    CUnsizedStream(const void* data, uint32_t length) : m_cMemory(data, length) {}
    uint32_t Read(void* buffer, uint32_t length) override { return m_cMemory.Read(buffer, length); }
    bool Rewind() override { return m_cMemory.Rewind(); }
    uint32_t Skip(uint32_t length) override { return m_cMemory.Skip(length); }
    int64_t GetCurrentPosition() const override { return m_cMemory.GetCurrentPosition(); }
    bool IsEndOfStream() const override { return m_cMemory.IsEndOfStream(); }

private:
    CInputMemoryStream m_cMemory;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CInputMemoryStream sized(data, static_cast<uint32_t>(size));
    CUnsizedStream unsized(data, static_cast<uint32_t>(size));
    for (int item = 0; item < 64; ++item) {
        std::string a = "unchanged", b = "unchanged";
        const bool gotA = ReadStringFromBinary(sized, a);
        const bool gotB = ReadStringFromBinary(unsized, b);
        if (gotA != gotB || a != b) std::abort();
        if (!gotA) break;
        int32_t x = 0, y = 0;
        if (ReadIntFromBinary(sized, x) != ReadIntFromBinary(unsized, y) || x != y) std::abort();
    }
    return 0;
}
