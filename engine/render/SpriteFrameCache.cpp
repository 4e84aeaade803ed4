/*
 * Keeps sprite frames by picture name and remembers which names each atlas file brought. Loading a
 * file reads its property list, settles on a texture, parses the frames against that texture's
 * pixel size and stores them one by one through addSpriteFrame. The frame map holds one reference
 * on each frame it stores, while the per-file map holds names only. The removal methods must
 * therefore release a frame before erasing its entry.
 */
#include "engine/render/SpriteFrameCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/AtlasDescription.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace engine {

namespace {

SpriteFrameCache* s_instance = nullptr;

// The trailing slash is kept so that a file name can be appended directly: "ui/a.plist" gives
// "ui/", and "a.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A null from create is passed on, and addSpriteFrame ignores it.
SpriteFrame* atlasSpriteFrame(Texture2D* texture, const AtlasFrame& f) {
    SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
    if (!frame) return nullptr;
    frame->setOutlineCuts(f.cuts);
    frame->setClearHoleInPixels(f.hole, f.holeCuts);
    frame->setOpaqueRectInPixels(f.opaque);
    return frame;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_instance) s_instance = new SpriteFrameCache();
    return s_instance;
}

// The destructor releases the cached frames. A later getInstance starts again with an empty cache.
void SpriteFrameCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeAllSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) { return loadFile(plistPath, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& textureFile) {
    return loadFile(plistPath, textureFile);
}

bool SpriteFrameCache::loadFile(const std::string& plistPath, const std::string& textureFile) {
    // The key is the path exactly as the caller wrote it. A second load returns here even if it
    // names a different texture.
    if (isSpriteFramesWithFileLoaded(plistPath)) return true;
    ValueMap atlas;
    if (!readPropertyListFile(plistPath, atlas)) {
        log("Atlas not loaded: %s is missing or not a property list", plistPath.c_str());
        return false;
    }
    std::string texturePath = textureFile.empty() ? atlasTextureFileName(atlas) : textureFile;
    if (texturePath.empty()) {
        log("Atlas not loaded: %s names no texture", plistPath.c_str());
        return false;
    }
    // A texture named relative to its plist lies beside it.
    const std::string fullPlist = FileUtils::getInstance()->fullPathForFilename(plistPath);
    const std::string beside = directoryOf(fullPlist) + texturePath;
    // Reading the first character is valid because an empty path has returned above. An absolute
    // path, or one with no file beside the plist, goes to the texture cache unchanged.
    if (texturePath[0] != '/' && FileUtils::getInstance()->isFileExist(beside)) texturePath = beside;
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("Atlas not loaded: texture %s of %s", texturePath.c_str(), plistPath.c_str());
        return false;
    }
    std::vector<AtlasFrame> frames;
    if (!parseAtlasFrames(atlas, texture->getPixelsWide(), texture->getPixelsHigh(), frames)) return false;
    // The file counts as loaded from here on. Every failure returns earlier, so a failed load can
    // be tried again.
    std::set<std::string>& names = m_framesOfFile[plistPath];
    for (const AtlasFrame& f : frames) {
        addSpriteFrame(atlasSpriteFrame(texture, f), f.name);
        names.insert(f.name);
    }
    return true;
}

// These names are not entered in m_framesOfFile, since there is no file to remove them by.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& atlas, Texture2D* texture) {
    if (!texture) return false;
    std::vector<AtlasFrame> frames;
    if (!parseAtlasFrames(atlas, texture->getPixelsWide(), texture->getPixelsHigh(), frames)) return false;
    for (const AtlasFrame& f : frames) {
        addSpriteFrame(atlasSpriteFrame(texture, f), f.name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return m_framesOfFile.count(plistPath) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining before the old frame is released keeps the frame alive when it is added again
    // under its own name.
    frame->retain();
    SpriteFrame*& slot = m_frames[name];
    safeRelease(slot);
    slot = frame;
}

// The returned frame is borrowed: the cache keeps its reference, and a caller that needs the frame
// beyond its removal must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = m_frames.find(name);
    if (found == m_frames.end()) {
        log("Sprite frame not found: %s", name.c_str());
        return nullptr;
    }
    return found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    const auto found = m_frames.find(name);
    if (found == m_frames.end()) return;
    found->second->release();
    m_frames.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    const auto file = m_framesOfFile.find(plistPath);
    if (file == m_framesOfFile.end()) return;
    // Names already removed one by one are skipped by the callee. It changes only m_frames, so
    // this set stays valid during the walk.
    for (const std::string& name : file->second) removeSpriteFrameByName(name);
    m_framesOfFile.erase(file);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of one means that only the cache's own reference is left.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
    // A file whose frames are all gone counts as not loaded any more.
    for (auto it = m_framesOfFile.begin(); it != m_framesOfFile.end();) {
        bool any = false;
        for (const std::string& name : it->second) any = any || m_frames.count(name) != 0;
        it = any ? std::next(it) : m_framesOfFile.erase(it);
    }
}

void SpriteFrameCache::removeAllSpriteFrames() {
    for (auto& [name, frame] : m_frames) frame->release();
    m_frames.clear();
    m_framesOfFile.clear();
}

}  // namespace engine

namespace engine {

// Compares pointers, not contents. A frame cached under several names gives the first in map
// order.
std::string SpriteFrameCache::getNameOfSpriteFrame(const SpriteFrame* frame) const {
    for (const auto& [name, cached] : m_frames) {
        if (cached == frame) return name;
    }
    return std::string();
}

}  // namespace engine
