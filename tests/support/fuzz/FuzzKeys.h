// Keys that fuzz targets and the seed writer share, so that the seeds pass
// the targets' key checks. Test keys only.
#pragma once

#include <cstdint>

namespace fuzzkeys {

inline const uint32_t TEXTURE_KEY[4] = {0x9E3779B9u, 0x7F4A7C15u, 0xF39CC060u, 0x5CEDC834u};
inline const uint8_t SEALED_FILE_KEY[32] = {7, 1, 7, 1};

}  // namespace fuzzkeys
