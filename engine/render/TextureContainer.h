// The ".pvr.ccz" texture container: our own simple format for packed atlas
// textures, zlib-compressed RGBA, optionally encrypted with a 128-bit key.
//
// Byte layout (all integers little-endian):
//   offset size  field
//        0    4  magic "VTXC"
//        4    1  version, 1
//        5    1  flags: bit 0 set = payload encrypted; bit 1 set = pixels
//                premultiplied (as the renderer uploads them); other bits 0
//        6    2  reserved, 0
//        8    4  width in pixels  (1 .. 8192)
//       12    4  height in pixels (1 .. 8192)
//       16    4  compressed length C: bytes of the zlib stream
//       20    4  CRC-32 (zlib's) of the uncompressed pixels
//       24    P  payload
// Pixels: width * height * 4 bytes of RGBA, straight alpha unless flag bit
// 1 says premultiplied (each colour c * a / 255, rounded), top row first, compressed as one zlib stream (RFC 1950).
// Unencrypted: P = C and the payload is that stream. Encrypted: the stream
// is padded with zero bytes to P = max(8, C rounded up to a multiple of 4)
// and enciphered as one block with XXTEA (corrected Block TEA, delta
// 0x9E3779B9, 6 + 52/n rounds over the n = P/4 little-endian 32-bit words)
// under the four key words. The CRC tells a wrong key from a good one.
//
// Anything else (short data, bad magic, sizes out of range, trailing bytes,
// a stream that does not inflate to exactly the pixels) is rejected. The
// pixel buffer grows as the stream inflates, so a header's size is only
// believed as far as the data bears it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Premultiplies straight RGBA in place, each colour c * a / 255 rounded:
// how textures upload straight pixels, and how stored atlases are made.
void premultiplyAlpha(uint8_t* rgba, size_t pixels);

// Writes rgba (width * height * 4 bytes) as a container into out. key128 is
// four words, or null for an unencrypted container. False on bad sizes.
// premultiplied says what rgba holds, and the header says it on.
bool encodeTextureContainer(const uint8_t* rgba, int width, int height, const uint32_t* key128OrNull,
                            std::vector<uint8_t>& out, bool premultiplied = false);

// The size a container's header gives, from its first 24 bytes (or more);
// false when they are no container's. The pixels may still prove bad.
bool peekTextureContainerSize(const uint8_t* data, size_t size, int& width, int& height);

// Reads a container. An encrypted one needs its key (null fails it). On
// failure returns false with a line in the debug log; rgbaOut is left empty.
// premultipliedOut, when given, learns whether the pixels are premultiplied.
bool decodeTextureContainer(const uint8_t* data, size_t size, const uint32_t* key128OrNull,
                            std::vector<uint8_t>& rgbaOut, int& width, int& height, bool* premultipliedOut = nullptr);

}  // namespace engine
