/*
 * Pushes the key into the shared texture cache and keeps no state itself.
 */
#include "app/KeyData.h"

#include "config/PersistenceKeys.h"
#include "engine/render/TextureCache.h"

CKeyData::CKeyData() { engine::TextureCache::getInstance()->setTextureContainerKey(TEXTURE_KEY_PARTS); }
