/*
 * Keeps GL textures by key and hands out the same object for as long as its entry lasts. A file's
 * name is resolved to its full path, then answered from the entries, from a prefetch, or by
 * reading and decoding the file. Each entry holds one reference to its texture and remembers where
 * the pixels came from, so that reloadAllTextures can fill the same objects after a lost context.
 * Prefetch workers only read and decode; the texture itself is made in addImage, after the worker
 * has been joined.
 */
#include "engine/render/TextureCache.h"

#include <cstdio>  // fopen, for a container's header alone
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureContainer.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
TextureCache* s_instance = nullptr;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The size in a texture container's header, without reading the rest.
bool readTextureContainerSize(const std::string& fullPath, int& width, int& height) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return false;
    uint8_t header[24];
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    // A file shorter than the header needs no check of its own: peekTextureContainerSize refuses
    // it by the byte count. A PNG fails there on its magic, which is how addImageDeferred tells
    // the two kinds apart.
    return peekTextureContainerSize(header, got, width, height);
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!s_instance) s_instance = new TextureCache();
    return s_instance;
}

void TextureCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Also joins workers still running: they use this cache's key, and destroying a std::thread that
// was not joined ends the program.
TextureCache::~TextureCache() { removeAllTextures(); }

// The four words are copied, so the caller's array may go away afterwards. Workers read m_key and
// m_hasKey without a lock, so the key has to be set before the first prefetchImage.
void TextureCache::setTextureContainerKey(const uint32_t* key128OrNull) {
    m_hasKey = key128OrNull != nullptr;
    if (key128OrNull)
        std::memcpy(m_key, key128OrNull, sizeof m_key);
    else
        std::memset(m_key, 0, sizeof m_key);
}

bool TextureCache::loadImageFile(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height,
                                 bool& premultiplied) const {
    // The PNG branch does not report alpha, so the straight default has to be set here; only the
    // container decoder may change it.
    premultiplied = false;
    std::vector<uint8_t> bytes;
    if (!FileUtils::readFile(path, bytes)) {
        log("Texture file missing: %s", path.c_str());
        return false;
    }
    // The length is tested first so that memcmp never reads past a file of fewer than 8 bytes.
    // Whatever is not a PNG goes to the container decoder, which does its own rejecting.
    const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
    const bool ok = png ? decodePng(bytes.data(), bytes.size(), rgba, width, height)
                        : decodeTextureContainer(bytes.data(), bytes.size(), m_hasKey ? m_key : nullptr, rgba, width,
                                                 height, &premultiplied);
    if (!ok) log("Texture file unreadable: %s", path.c_str());
    return ok;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    // Files are held under their resolved path, so "a.png" and the same file
    // named through its directory share one texture.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("Texture file missing: %s", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = getTextureForKey(fullPath)) return cached;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    bool premultiplied = false;
    // Blocks until the worker is done. The prefetch is used up even when it failed, so a later
    // call for the same path reads the file afresh.
    if (std::unique_ptr<Prefetch> prefetched = takePrefetch(fullPath)) {
        if (!prefetched->ok) return nullptr;  // logged on the worker
        rgba.swap(prefetched->rgba);
        width = prefetched->width;
        height = prefetched->height;
        premultiplied = prefetched->premultiplied;
    } else if (!loadImageFile(fullPath, rgba, width, height, premultiplied)) {
        return nullptr;
    }
    Texture2D* texture = premultiplied ? Texture2D::createWithPremultipliedRGBA(rgba.data(), width, height)
                                       : Texture2D::createWithRGBA(rgba.data(), width, height);
    if (!texture) return nullptr;
    // The create functions return an autoreleased texture; this reference is the cache's own and
    // is given back when the entry is removed.
    texture->retain();
    Entry& entry = m_entries[fullPath];
    entry.texture = texture;
    entry.fullPath = fullPath;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& key, const uint8_t* rgba, int width, int height) {
    Texture2D* texture = addImage(key, rgba, width, height, nullptr);
    if (!texture) return nullptr;
    Entry& entry = m_entries[key];
    // These pixels are the only source for a reload, at a cost of 4 bytes each: a 256x256 texture
    // keeps 262144 bytes of ordinary memory.
    entry.pixels.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    entry.width = width;
    entry.height = height;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& key, const uint8_t* rgba, int width, int height, Remake remake) {
    Texture2D* texture = Texture2D::createWithRGBA(rgba, width, height);
    if (!texture) return nullptr;
    // Done only once the new texture exists, so a failed upload leaves the older one in place. It
    // also means the entry made below starts out blank, without pixels or a remake left from its
    // predecessor.
    removeTextureForKey(key);
    texture->retain();
    Entry& entry = m_entries[key];
    entry.texture = texture;
    entry.remake = std::move(remake);
    return texture;
}

Texture2D* TextureCache::addImageDeferred(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("Texture file missing: %s", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = getTextureForKey(fullPath)) return cached;
    int width = 0, height = 0;
    // No container header, as with a PNG, means the size cannot be had cheaply, so the picture is
    // loaded in full at once.
    if (!readTextureContainerSize(fullPath, width, height)) return addImage(fullPath);
    Texture2D* texture = Texture2D::createDeferred(width, height, [this, fullPath](Texture2D& target) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        bool premultiplied = false;
        return loadImageFile(fullPath, rgba, w, h, premultiplied) && upload(target, rgba, w, h, premultiplied);
    });
    if (!texture) return nullptr;
    texture->retain();
    Entry& entry = m_entries[fullPath];
    entry.texture = texture;
    entry.fullPath = fullPath;
    m_deferred.push_back(fullPath);
    return texture;
}

void TextureCache::prefetchImage(const std::string& path) {
#ifndef __EMSCRIPTEN__
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty() || getTextureForKey(fullPath) || m_prefetches.count(fullPath)) return;
    auto prefetch = std::make_unique<Prefetch>();
    // The Prefetch lives on the heap, so this pointer stays good when the unique_ptr moves into
    // the map while the worker is already writing through it.
    Prefetch* target = prefetch.get();
    // The worker touches only its own Prefetch and what the cache does not
    // change after start-up (the container key).
    target->worker = std::thread([this, fullPath, target] {
        target->ok = loadImageFile(fullPath, target->rgba, target->width, target->height, target->premultiplied);
    });
    m_prefetches[fullPath] = std::move(prefetch);
#else
    (void)path;
#endif
}

std::unique_ptr<TextureCache::Prefetch> TextureCache::takePrefetch(const std::string& fullPath) {
    const auto found = m_prefetches.find(fullPath);
    if (found == m_prefetches.end()) return nullptr;
    std::unique_ptr<Prefetch> prefetch = std::move(found->second);
    m_prefetches.erase(found);
    // The fields the worker wrote may be read only after this join, so callers get a finished
    // Prefetch.
    prefetch->worker.join();
    return prefetch;
}

void TextureCache::dropPrefetches() {
    // Every worker has to end before clear() frees the Prefetch it writes into.
    for (auto& [path, prefetch] : m_prefetches) prefetch->worker.join();
    m_prefetches.clear();
}

bool TextureCache::upload(Texture2D& texture, const std::vector<uint8_t>& rgba, int width, int height,
                          bool premultiplied) {
    return premultiplied ? texture.initWithPremultipliedRGBA(rgba.data(), width, height)
                         : texture.initWithRGBA(rgba.data(), width, height);
}

// Does at most one load per call, so a caller can spread the work over frames. Keys are not taken
// out of m_deferred when an entry goes or is drawn, hence the skipping: with the first key drawn
// already and the second removed, one call passes both and loads the third. True means a load was
// tried, not that it succeeded.
bool TextureCache::loadNextDeferredTexture() {
    while (!m_deferred.empty()) {
        const auto found = m_entries.find(m_deferred.front());
        m_deferred.erase(m_deferred.begin());
        if (found == m_entries.end() || !found->second.texture->isDeferred()) continue;  // gone, or drawn already
        found->second.texture->loadDeferred();
        return true;
    }
    return false;
}

std::map<std::string, TextureCache::Entry>::const_iterator TextureCache::find(const std::string& key) const {
    const auto found = m_entries.find(key);
    // The key as given wins; only when it is not held is it looked up as a file name.
    if (found != m_entries.end()) return found;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
    return fullPath.empty() ? m_entries.end() : m_entries.find(fullPath);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    const auto found = find(key);
    return found == m_entries.end() ? nullptr : found->second.texture;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->second.texture == texture) {
            it->second.texture->release();
            m_entries.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const auto found = find(key);
    if (found == m_entries.end()) return;
    found->second.texture->release();
    m_entries.erase(found);
}

void TextureCache::removeUnusedTextures() {
    dropPrefetches();  // read for a screen that did not ask for them after all
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A count of one is the cache's own reference, so nobody else holds the texture.
        if (it->second.texture->getReferenceCount() == 1) {
            it->second.texture->release();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    dropPrefetches();
    for (auto& [key, entry] : m_entries) entry.texture->release();
    m_entries.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, entry] : m_entries) {
        if (entry.texture->isDeferred()) continue;  // nothing uploaded yet
        // The name has to be dropped before the upload, or the init would go on using one from the
        // lost context. The object stays the same, so pointers to it held elsewhere remain good.
        entry.texture->forgetGLName();
        // Asked before the path: an entry with a remake has neither a path nor kept pixels, and
        // would otherwise fall into the branch that uploads kept pixels.
        if (entry.remake) {
            std::vector<uint8_t> rgba;
            int width = 0, height = 0;
            if (entry.remake(rgba, width, height)) {
                entry.texture->initWithRGBA(rgba.data(), width, height);
            } else {
                log("Texture not restored after context loss: %s", key.c_str());
            }
            continue;
        }
        if (entry.fullPath.empty()) {
            entry.texture->initWithRGBA(entry.pixels.data(), entry.width, entry.height);
            continue;
        }
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        bool premultiplied = false;
        if (loadImageFile(entry.fullPath, rgba, width, height, premultiplied)) {
            upload(*entry.texture, rgba, width, height, premultiplied);
        } else {
            // One unreadable file does not stop the rest; this texture just stays without a GL
            // name.
            log("Texture not restored after context loss: %s", key.c_str());
        }
    }
}

}  // namespace engine

namespace engine {

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [key, entry] : m_entries) {
        if (entry.texture == texture) return key;
    }
    return std::string();
}

}  // namespace engine
