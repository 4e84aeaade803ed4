// The sprite-frame cache: sprite frames by picture name, loaded from atlas
// frame descriptions (the property-list layout is written out in
// AtlasDescription.h) and their packed textures.
//
//   SpriteFrameCache::getInstance()->addSpriteFramesWithFile("buttons.plist");
//   Sprite::createWithSpriteFrameName("button_round.png");
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Loads the description at plistPath and the texture it names (looked up
    // beside the plist first). False, with a log line, when either is missing
    // or malformed. Loading the same file again does nothing.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // Same, with the texture given by file name.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& textureFile);
    // Adds the frames of an already read description on texture.
    bool addSpriteFramesWithDictionary(const ValueMap& atlas, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (with a log line) when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The name a frame is cached under, or "" (a walk over every frame: for dumps, not frames).
    std::string getNameOfSpriteFrame(const SpriteFrame* frame) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plistPath);
    // Drops frames nobody else holds.
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    bool loadFile(const std::string& plistPath, const std::string& textureFile);

    std::map<std::string, SpriteFrame*> m_frames;
    std::map<std::string, std::set<std::string>> m_framesOfFile;
};

}  // namespace engine
