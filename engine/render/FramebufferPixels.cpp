/*
 * Copies pixels out of a GL framebuffer and stores pixel arrays as PNG files. The two functions
 * are independent steps: the first fills a tightly packed RGBA vector, top row first, and the
 * second takes such a vector, encodes it in memory and only then touches the file. The framebuffer
 * binding is put back after the read, so a caller in the middle of drawing keeps its target.
 */
#include "engine/render/FramebufferPixels.h"

#include <GLES2/gl2.h>

#include <algorithm>  // swap_ranges, for flipping rows in place

#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

bool readFramebufferPixels(uint32_t framebuffer, int width, int height, std::vector<uint8_t>& rgba) {
    while (glGetError() != GL_NO_ERROR) {}  // an older error must not fail this read
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const size_t rowBytes = size_t(width) * 4;
    rgba.resize(rowBytes * size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // GL's first row is the bottom one; pictures start at the top.
    for (int row = 0; row < height / 2; ++row) {
        // Swapping in place needs only half the height: of 5 rows, 0 and 4 then 1 and 3 change
        // places, and row 2 stays.
        uint8_t* top = &rgba[size_t(row) * rowBytes];
        uint8_t* bottom = &rgba[size_t(height - 1 - row) * rowBytes];
        std::swap_ranges(top, top + rowBytes, bottom);
    }
    return glGetError() == GL_NO_ERROR;
}

bool savePixelsAsPng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, bool withAlpha) {
    std::vector<uint8_t> png;
    if (!encodePng(rgba.data(), width, height, withAlpha, png)) {
        log("Picture not saved: cannot encode %dx%d pixels", width, height);
        return false;
    }
    if (!writeFileAtomically(path, png.data(), png.size())) {
        log("Picture not saved: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
