#include "online_ui/CachedPicture.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

float FitScale(const Size& size, const Size& fit) {
    if (size.width <= 0.f || size.height <= 0.f) return 1.f;
    return std::min(fit.width / size.width, fit.height / size.height);
}

Sprite* ShowCachedPicture(Node* pcOwner, const std::string& strPath, const Size& fit) {
    if (strPath.empty() || !FileUtils::getInstance()->isFileExist(strPath)) return nullptr;
    Sprite* picture = Sprite::create(strPath);
    if (!picture) return nullptr;
    picture->setScale(FitScale(picture->getContentSize(), fit));
    const Size owner = pcOwner->getContentSize();
    picture->setPosition(owner.width * 0.5f, owner.height * 0.5f);
    pcOwner->addChild(picture, 1);
    return picture;
}
