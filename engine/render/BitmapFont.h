// A loaded bitmap font: its BMFont description and the page textures, shared
// by every label that uses the same ".fnt" file.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/BMFontParser.h"

namespace engine {

class Texture2D;

class BitmapFont : public Ref {
public:
    // The shared font of fntFile (search paths apply; pages are looked up
    // beside it). Null with a log line when the description or a page is
    // missing or malformed.
    static BitmapFont* get(const std::string& fntFile);
    // Forgets the shared fonts (tests, shutdown); fonts in use live on.
    static void clearShared();

    ~BitmapFont() override;

    const BMFontDescription& getDescription() const { return m_description; }
    Texture2D* getPageTexture(int page) const;

private:
    BitmapFont() = default;

    BMFontDescription m_description;
    std::vector<Texture2D*> m_pages;
};

}  // namespace engine
