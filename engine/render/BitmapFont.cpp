/*
 * Keeps one loaded font per file name and gives the same object to later callers. A font enters
 * the shared map only once its description and all its page textures have loaded, so a failed load
 * is tried again on the next request.
 */
#include "engine/render/BitmapFont.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

std::map<std::string, BitmapFont*>& sharedFonts() {
    static std::map<std::string, BitmapFont*> fonts;
    return fonts;
}

}  // namespace

// The caller gets no reference of its own and must retain the font to keep it past clearShared().
BitmapFont* BitmapFont::get(const std::string& fntFile) {
    auto& fonts = sharedFonts();
    const auto found = fonts.find(fntFile);
    if (found != fonts.end()) return found->second;

    std::string text;
    if (!FileUtils::getInstance()->getStringFromFile(fntFile, text)) {
        log("Bitmap font missing: %s", fntFile.c_str());
        return nullptr;
    }
    auto* font = new BitmapFont();
    if (!parseBMFont(text, font->m_description)) {
        log("Bitmap font unreadable: %s", fntFile.c_str());
        font->release();
        return nullptr;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
    const size_t slash = fullPath.find_last_of('/');
    // Keeps the slash: "fonts/a.fnt" gives "fonts/", to which a page name is appended.
    const std::string directory = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    for (const std::string& page : font->m_description.pages) {
        Texture2D* texture = TextureCache::getInstance()->addImage(directory + page);
        if (!texture) {
            log("Bitmap font %s: page %s unreadable", fntFile.c_str(), page.c_str());
            // The destructor gives back the pages retained so far.
            font->release();
            return nullptr;
        }
        // Paired with the release in the destructor.
        texture->retain();
        font->m_pages.push_back(texture);
    }
    fonts[fntFile] = font;  // the map keeps the first reference
    return font;
}

void BitmapFont::clearShared() {
    for (auto& [name, font] : sharedFonts()) font->release();
    sharedFonts().clear();
}

BitmapFont::~BitmapFont() {
    for (Texture2D* page : m_pages) page->release();
}

Texture2D* BitmapFont::getPageTexture(int page) const {
    return page >= 0 && size_t(page) < m_pages.size() ? m_pages[size_t(page)] : nullptr;
}

}  // namespace engine
