#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr uint32_t kMaxSide = 8192;
}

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
