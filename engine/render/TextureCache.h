// The texture cache: textures by key (a picture file, found through the
// search paths, or a caller's key for pixels made in memory), loaded once
// and shared.
//
// Files load by their bytes: a PNG signature means PNG, otherwise the
// ".pvr.ccz" texture container (decrypted with the key the application handed over
// through setTextureContainerKey). Bad files give null and a log line.
// After the GL context was lost, reloadAllTextures() re-uploads every
// texture under its old object, from its file or from the pixels it kept.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture the cache holds and the cache itself (tests, shutdown).
    static void destroyInstance();

    // The texture of the picture file at path (search paths apply); loads it
    // on first use. Null with a log line when missing or malformed.
    Texture2D* addImage(const std::string& path);
    // A texture of straight-alpha RGBA pixels under key; replaces an older one.
    // The pixels are kept so that a lost context can be restored.
    Texture2D* addImage(const std::string& key, const uint8_t* rgba, int width, int height);
    // Makes a texture's straight-alpha pixels again (after a lost context).
    using Remake = std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)>;
    // The same, for pixels that remake can make again: nothing is kept.
    Texture2D* addImage(const std::string& key, const uint8_t* rgba, int width, int height, Remake remake);
    // As addImage(path) for a texture container, but only its header is
    // read now: the pixels follow when the texture is first drawn or
    // loadNextDeferredTexture() comes to it (for what the first screen does
    // not show). Other pictures load at once.
    Texture2D* addImageDeferred(const std::string& path);
    // Starts reading and decoding a picture file on a worker thread, for the
    // addImage of the same file that follows (the first screen's atlas,
    // while the window and its GL context open): that call waits for the
    // pixels and only uploads them. Without threads (the web build) the
    // later addImage simply reads the file itself.
    void prefetchImage(const std::string& path);
    // Loads the oldest texture still deferred; false when none is left.
    bool loadNextDeferredTexture();
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a texture is cached under, or "" (a walk over every entry: for dumps, not frames).
    std::string getKeyForTexture(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture nobody else holds a reference to.
    void removeUnusedTextures();
    void removeAllTextures();
    // After the GL context was made anew: uploads every texture again.
    void reloadAllTextures();
    size_t getTextureCount() const { return m_entries.size(); }

    // Four key words for encrypted texture containers, or null to forget them.
    void setTextureContainerKey(const uint32_t* key128OrNull);

private:
    struct Entry {
        Texture2D* texture = nullptr;
        std::string fullPath;         // empty for textures made from memory
        std::vector<uint8_t> pixels;  // kept only for textures made from memory
        int width = 0, height = 0;
        Remake remake;  // instead of the pixels, for those that can be made again
    };

    TextureCache() = default;
    ~TextureCache();
    // The entry of a key as given, or of the file it names.
    std::map<std::string, Entry>::const_iterator find(const std::string& key) const;
    // Reads a picture file (PNG or texture container) into RGBA, straight
    // unless premultiplied says otherwise (a container may store it so).
    bool loadImageFile(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height,
                       bool& premultiplied) const;
    // Uploads what loadImageFile read into texture.
    static bool upload(Texture2D& texture, const std::vector<uint8_t>& rgba, int width, int height, bool premultiplied);

    // A picture being read on a worker, and what it read.
    struct Prefetch {
        std::thread worker;
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        bool premultiplied = false;
        bool ok = false;
    };
    // Waits for the prefetch of fullPath, if there is one, and takes it.
    std::unique_ptr<Prefetch> takePrefetch(const std::string& fullPath);
    void dropPrefetches();

    std::map<std::string, Entry> m_entries;
    std::map<std::string, std::unique_ptr<Prefetch>> m_prefetches;  // by full path
    std::vector<std::string> m_deferred;                            // keys of textures added deferred, oldest first
    bool m_hasKey = false;
    uint32_t m_key[4] = {};
};

}  // namespace engine
