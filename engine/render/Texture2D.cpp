/*
 * Creates GL textures from RGBA pixels and keeps their filter, wrap and mipmap settings. Both init
 * methods end in upload, which makes the GL name if needed, stores the image and applies the
 * settings. A deferred texture starts with only a size and a load function, which loadDeferred
 * runs at most once. Methods that reach GL need a current context, and those that bind leave this
 * texture bound on the active unit.
 */
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <utility>  // move
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/TextureContainer.h"  // premultiplyAlpha

namespace engine {

namespace {

constexpr int kMaxSide = 8192;

bool validSize(int width, int height) {
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) return true;
    log("Texture rejected: size %dx%d out of range", width, height);
    return false;
}

// n & (n - 1) clears the lowest set bit, so only a power of two leaves zero: 8 & 7 = 0, but 12 &
// 11 = 8.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Stops at the first pixel that is not fully opaque, so only opaque pictures cost a full scan.
bool allAlphaOpaque(const uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        if (rgba[i * 4 + 3] != 255) return false;
    }
    return true;
}

GLint glWrap(Texture2D::Wrap wrap) {
    switch (wrap) {
        case Texture2D::Wrap::REPEAT:
            return GL_REPEAT;
        case Texture2D::Wrap::MIRRORED_REPEAT:
            return GL_MIRRORED_REPEAT;
        case Texture2D::Wrap::CLAMP_TO_EDGE:
            break;
    }
    return GL_CLAMP_TO_EDGE;
}

}  // namespace

// A texture that fails to initialise is deleted directly, since it has not been autoreleased yet.
Texture2D* Texture2D::createWithRGBA(const uint8_t* rgba, int width, int height, bool premultiply) {
    auto* texture = new Texture2D();
    if (!texture->initWithRGBA(rgba, width, height, premultiply)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

// Makes no GL calls. The size is known at once, while the premultiplied flag is provisional:
// upload sets it again when pixels arrive.
Texture2D* Texture2D::createDeferred(int width, int height, std::function<bool(Texture2D&)> load) {
    if (!validSize(width, height) || !load) return nullptr;
    auto* texture = new Texture2D();
    texture->m_width = width;
    texture->m_height = height;
    texture->m_premultiplied = true;
    texture->m_deferredLoad = std::move(load);
    texture->autorelease();
    return texture;
}

void Texture2D::loadDeferred() const {
    if (!m_deferredLoad) return;
    // The function is taken out before it runs, so a nested call returns at once and a failed load
    // is not repeated. The explicit null is needed because a moved-from std::function may still
    // hold something.
    const std::function<bool(Texture2D&)> load = std::move(m_deferredLoad);
    m_deferredLoad = nullptr;
    if (!load(*const_cast<Texture2D*>(this))) log("Texture %dx%d: its pixels did not load", m_width, m_height);
}

Texture2D* Texture2D::createWithPremultipliedRGBA(const uint8_t* rgba, int width, int height) {
    auto* texture = new Texture2D();
    if (!texture->initWithPremultipliedRGBA(rgba, width, height)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

// Null pixels make GL reserve storage with undefined contents, so the texture must be filled
// before it is sampled. It is marked premultiplied and not opaque.
Texture2D* Texture2D::createEmpty(int width, int height) { return createWithRGBA(nullptr, width, height, true); }

Texture2D::~Texture2D() {
    if (m_name) glDeleteTextures(1, &m_name);
}

bool Texture2D::initWithRGBA(const uint8_t* rgba, int width, int height, bool premultiply) {
    if (!validSize(width, height)) return false;
    const bool opaque = rgba && allAlphaOpaque(rgba, size_t(width) * size_t(height));
    std::vector<uint8_t> premultiplied;
    if (rgba && premultiply && !opaque) {  // premultiplying by 255 changes nothing
        // Works on a copy because the caller's pixels are const. The copy lives until upload
        // returns, by which time glTexImage2D has read it.
        premultiplied.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
        premultiplyAlpha(premultiplied.data(), size_t(width) * size_t(height));
        rgba = premultiplied.data();
    }
    return upload(rgba, width, height, premultiply, opaque);
}

bool Texture2D::initWithPremultipliedRGBA(const uint8_t* rgba, int width, int height) {
    if (!validSize(width, height)) return false;
    return upload(rgba, width, height, true, rgba && allAlphaOpaque(rgba, size_t(width) * size_t(height)));
}

bool Texture2D::upload(const uint8_t* rgba, int width, int height, bool premultiplied, bool opaque) {
    // An existing name is reused, so a second init replaces the image while the GL name stays the
    // same.
    if (!m_name) glGenTextures(1, &m_name);
    if (!m_name) {
        log("Texture rejected: no GL context");
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, m_name);
    // The rows are packed without padding, whatever alignment was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    m_width = width;
    m_height = height;
    m_premultiplied = premultiplied;
    m_opaque = opaque;
    // OpenGL ES 2 samples such sizes only with clamping and without mipmaps. A new image may have
    // a different size, so settings the old one allowed are reset here.
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) {
        m_wrapS = m_wrapT = Wrap::CLAMP_TO_EDGE;
        m_hasMipmaps = false;
    }
    // The smaller levels still show the previous image until they are rebuilt. Without pixels
    // there is nothing to build from.
    if (m_hasMipmaps && rgba) glGenerateMipmap(GL_TEXTURE_2D);
    applyParameters();
    return true;
}

void Texture2D::setFilters(Filter minify, Filter magnify) {
    m_minify = minify;
    m_magnify = magnify;
    applyParameters();
}

void Texture2D::setWrap(Wrap s, Wrap t) {
    // The size is set even before a deferred load, so this check already works then.
    const bool clampOnly = !isPowerOfTwo(m_width) || !isPowerOfTwo(m_height);
    if (clampOnly && (s != Wrap::CLAMP_TO_EDGE || t != Wrap::CLAMP_TO_EDGE)) {
        log("Texture %dx%d can only clamp: its size is not a power of two", m_width, m_height);
        return;
    }
    m_wrapS = s;
    m_wrapT = t;
    applyParameters();
}

bool Texture2D::generateMipmap() {
    // Mipmaps are built from the base image, so pending pixels must be loaded first.
    loadDeferred();
    if (!isPowerOfTwo(m_width) || !isPowerOfTwo(m_height)) {
        log("Texture %dx%d gets no mipmaps: its size is not a power of two", m_width, m_height);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, m_name);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_hasMipmaps = true;
    applyParameters();
    return true;
}

void Texture2D::applyParameters() {
    // Before the first upload the settings just stay in the members; upload calls this again once
    // there is a name.
    if (!m_name) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    GLint minify = m_minify == Filter::LINEAR ? GL_LINEAR : GL_NEAREST;
    // Only the minifying filter has mipmap variants; magnifying always reads the base level.
    if (m_hasMipmaps) minify = m_minify == Filter::LINEAR ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m_magnify == Filter::LINEAR ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(m_wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(m_wrapT));
}

}  // namespace engine
