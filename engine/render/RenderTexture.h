// An off-screen picture: a framebuffer object with a colour texture and a
// stencil buffer (so clipping nodes work inside it). Draw into it between
// begin() and end(), then use getTexture() or save it as a PNG. Node trees
// go in through Node::visitOffscreen, which places them in the picture's own
// space whatever the screen cached:
//
//   RenderTexture* shot = RenderTexture::create(panelSize, contentScale);
//   shot->begin(renderer, Color4F(0, 0, 0, 1));
//   panel->visitOffscreen(renderer);
//   shot->end(renderer);
//   shot->saveToPng(cacheDir + "screen_shot/panel_score.png", false);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Renderer;
class Texture2D;

class RenderTexture : public Ref {
public:
    // A picture of sizeInPoints; it holds sizeInPoints * contentScale pixels,
    // and what is drawn into it uses point coordinates from its bottom-left.
    // Null with a log line when the size is bad or GL refuses the framebuffer.
    static RenderTexture* create(const Size& sizeInPoints, float contentScale = 1.f);
    ~RenderTexture() override;

    // Draws go here until end(); the picture is cleared to clearColor first.
    void begin(Renderer& renderer, const Color4F& clearColor = Color4F(0.f, 0.f, 0.f, 0.f));
    // Draws go here until end(); what was drawn before is kept.
    void beginWithoutClear(Renderer& renderer);
    void end(Renderer& renderer);

    Texture2D* getTexture() const { return m_texture; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }

    // The pixels, top row first, as drawn (premultiplied by the blending).
    bool readPixels(std::vector<uint8_t>& rgba) const;
    // Writes a PNG (replacing the file); withAlpha false writes RGB only.
    // False with a log line when the file cannot be written.
    bool saveToPng(const std::string& path, bool withAlpha) const;

private:
    RenderTexture() = default;
    bool init(const Size& sizeInPoints, float contentScale);

    Texture2D* m_texture = nullptr;
    uint32_t m_framebuffer = 0;
    uint32_t m_stencilBuffer = 0;
    int m_width = 0, m_height = 0;
    Size m_sizeInPoints;
};

}  // namespace engine
