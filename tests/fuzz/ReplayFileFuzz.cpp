// The host's replay files on hostile bytes: each input is read as it stands
// and once more closed with its own checksum, so the fuzzer gets past the
// CRC into the header and touches. Never a crash or a huge allocation; a
// refusal says why; what is accepted writes out to bytes that read back to
// the same replay (touches far off the screen are brought to its edge on
// reading, so the first writing may differ from the input, never the next).
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ReplayFile.h"

namespace {

void check(const std::vector<uint8_t>& bytes) {
    Replay replay;
    std::string error;
    if (!decodeReplay(bytes.data(), bytes.size(), replay, error)) {
        if (error.empty()) std::abort();
        return;
    }
    const std::vector<uint8_t> written = encodeReplay(replay);
    Replay again;
    if (!decodeReplay(written.data(), written.size(), again, error)) std::abort();
    if (encodeReplay(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    check(bytes);
    // The magic in front and a fresh checksum behind.
    const char magic[] = "VELMOREP";
    bytes.insert(bytes.begin(), magic, magic + 8);
    const uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    check(bytes);
    return 0;
}
