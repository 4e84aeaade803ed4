#include "engine/render/PngCodec.h"

#include <png.h>

#include <algorithm>  // min
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr uint32_t kMaxSide = 8192;
// Deflate never expands its input more than 1032 times.
constexpr uint64_t kMaxDeflateRatio = 1032;

uint32_t bigEndianWord(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Bytes of compressed picture data (IDAT chunks) actually present.
uint64_t pictureDataBytes(const uint8_t* data, size_t size) {
    uint64_t total = 0;
    size_t at = 8;  // after the signature
    while (at + 8 <= size) {
        const uint32_t length = bigEndianWord(data + at);
        const size_t available = size - (at + 8);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) total += std::min<uint64_t>(length, available);
        if (length > available) break;
        at += 8 + size_t(length) + 4;  // length, type, data, CRC
    }
    return total;
}

// Whether the file's picture data can hold the picture its header claims:
// the filtered rows (a filter byte each) must inflate from what is there.
// Checked before the pixel buffer is made, so a small file that claims a
// huge picture is refused without the memory for it. libpng has checked
// that IHDR comes first, so its fields lie at fixed places.
bool dataCanHoldPicture(const uint8_t* data, size_t size, uint32_t width, uint32_t height) {
    const uint8_t depth = data[24], colorType = data[25];
    const uint64_t channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    const uint64_t rowBytes = (uint64_t(width) * channels * depth + 7) / 8;
    return uint64_t(height) * (rowBytes + 1) <= pictureDataBytes(data, size) * kMaxDeflateRatio;
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& rgbaOut, int& width, int& height) {
    rgbaOut.clear();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!data || size == 0 || !png_image_begin_read_from_memory(&image, data, size)) {
        log("PNG rejected: %s", image.message[0] ? image.message : "no data");
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        log("PNG rejected: size %ux%u out of range", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    if (!dataCanHoldPicture(data, size, image.width, image.height)) {
        log("PNG rejected: %ux%u claimed by %zu bytes", image.width, image.height, size);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        log("PNG rejected: %s", image.message);
        png_image_free(&image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    rgbaOut.swap(pixels);
    return true;
}

bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0 || uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide) {
        log("PNG not written: size %dx%d out of range", width, height);
        return false;
    }
    std::vector<uint8_t> rgb;
    const uint8_t* source = rgba;
    if (!withAlpha) {
        const size_t count = size_t(width) * size_t(height);
        rgb.resize(count * 3);
        for (size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        source = rgb.data();
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t length = 0;
    if (!png_image_write_to_memory(&image, nullptr, &length, 0, source, 0, nullptr)) {
        log("PNG not written: %s", image.message);
        return false;
    }
    out.resize(length);
    if (!png_image_write_to_memory(&image, out.data(), &length, 0, source, 0, nullptr)) {
        log("PNG not written: %s", image.message);
        out.clear();
        return false;
    }
    out.resize(length);
    return true;
}

}  // namespace engine
