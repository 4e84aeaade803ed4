/*
 * Turns a cached picture file into a sprite on its owner: read the bytes, decode the PNG, make a
 * texture, then scale and centre. A failure at any of these steps gives null and adds nothing to
 * the owner, so a caller can simply try again later.
 */
#include "online_ui/CachedPicture.h"

#include <algorithm>
#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "online/OnlineFiles.h"

using namespace engine;

float FitScale(const Size& size, const Size& fit) {
    // Keeps a zero width or height out of the divisions below.
    if (size.width <= 0.f || size.height <= 0.f) return 1.f;
    // A 200 x 100 picture in an 80 x 80 box gives min(0.4, 0.8) = 0.4 and shows as 80 x 40. A
    // smaller picture is enlarged: 40 x 40 gets a scale of 2.
    return std::min(fit.width / size.width, fit.height / size.height);
}

Sprite* ShowCachedPicture(Node* pcOwner, const std::string& strPath, const Size& fit) {
    // Read through the cache folder itself: a planted link shows nothing.
    std::vector<uint8_t> bytes, rgba;
    int width = 0, height = 0;
    // The order matters: decoding runs only once the read has succeeded and filled bytes.
    if (!ReadCacheFile(strPath, bytes) || !decodePng(bytes.data(), bytes.size(), rgba, width, height)) return nullptr;
    // The path doubles as the texture's key in the cache.
    Texture2D* texture = TextureCache::getInstance()->addImage(strPath, rgba.data(), width, height);
    Sprite* picture = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!picture) return nullptr;
    picture->setScale(FitScale(picture->getContentSize(), fit));
    // The position is in the owner's own coordinates, so the owner needs its content size set
    // before this call.
    const Size owner = pcOwner->getContentSize();
    picture->setPosition(owner.width * 0.5f, owner.height * 0.5f);
    pcOwner->addChild(picture, 1);
    return picture;
}
