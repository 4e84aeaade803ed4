// The sealed-file reader on hostile bytes: the tag check, then (for inputs
// this target seals itself, so that they pass the check) decompression,
// the string item and the property list inside.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/PropertyList.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckInputStream.h"
#include "persistence/HmacSha256.h"
#include "support/fuzz/FuzzKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size == 0) return 0;
    const uint8_t* const key = fuzzkeys::SEALED_FILE_KEY;
    // The first byte picks the chunk size and whether to seal the rest.
    const uint32_t chunk = 33 + data[0] % 300;
    const bool seal = data[0] & 1;
    std::vector<uint8_t> file(data + 1, data + size);
    if (seal) {
        CHmacSha256 hmac;
        hmac.Begin(key, 32);
        hmac.Update(file.data(), static_cast<uint32_t>(file.size()));
        file.resize(file.size() + 32);
        hmac.End(file.data() + file.size() - 32);
    }
    uint8_t stored[32];
    const SHashCheckInfo info{chunk, key, 32, stored};
    CInputHashCheckZipMemoryStream stream(file.data(), static_cast<uint32_t>(file.size()), info);
    if (!stream.IsValid()) return 0;
    std::string text;
    while (ReadStringFromBinary(stream, text)) {
        engine::ValueMap map;
        engine::readPropertyList(text, map);
    }
    return 0;
}
