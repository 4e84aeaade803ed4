// One GL texture made from RGBA pixels. Pixels arrive with straight alpha
// (as PNG and the texture container store them) and are premultiplied on
// upload unless asked not to; sprites read hasPremultipliedAlpha() to pick
// their blend function and vertex colours.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    enum class Filter : uint8_t { NEAREST, LINEAR };
    enum class Wrap : uint8_t { CLAMP_TO_EDGE, REPEAT, MIRRORED_REPEAT };

    // Autoreleased; null (with a log line) for bad sizes or no GL.
    static Texture2D* createWithRGBA(const uint8_t* rgba, int width, int height, bool premultiply = true);
    // Pixels premultiplied already (a texture container that says so):
    // uploaded as they are, drawn as premultiplied.
    static Texture2D* createWithPremultipliedRGBA(const uint8_t* rgba, int width, int height);
    // An uninitialised texture of the given size (render targets). What is
    // drawn into it comes out of blending premultiplied, so it counts as such.
    static Texture2D* createEmpty(int width, int height);

    // A texture whose pixels come later: its size is known now, its pixels
    // are uploaded by load (through initWithRGBA) when it is first drawn or
    // loadDeferred() is called, whichever comes first. Autoreleased.
    static Texture2D* createDeferred(int width, int height, std::function<bool(Texture2D&)> load);
    ~Texture2D() override;
    bool isDeferred() const { return static_cast<bool>(m_deferredLoad); }
    // Uploads a deferred texture's pixels now (once; a failed load leaves it
    // empty); nothing for others. Const: what it shows is the same either way.
    void loadDeferred() const;

    // (Re)uploads pixels; keeps filter, wrap and mipmap settings.
    bool initWithRGBA(const uint8_t* rgba, int width, int height, bool premultiply = true);
    bool initWithPremultipliedRGBA(const uint8_t* rgba, int width, int height);

    uint32_t getName() const { return m_name; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // Every pixel's alpha is 255 (found at upload), so the renderer may draw
    // it without blending. Empty textures (render targets) never are.
    bool isOpaque() const { return m_opaque; }
    bool hasMipmaps() const { return m_hasMipmaps; }

    void setFilters(Filter minify, Filter magnify);
    // Non-power-of-two textures can only clamp under GLES2; other modes are
    // refused for them with a log line.
    void setWrap(Wrap s, Wrap t);
    // Power-of-two sizes only (GLES2); false with a log line otherwise.
    bool generateMipmap();

    // The context was lost: the old name means nothing any more, so it is
    // dropped without glDeleteTextures; the next init makes a new one.
    void forgetGLName() { m_name = 0; }

private:
    Texture2D() = default;
    void applyParameters();
    // Uploads rgba as it is; premultiplied says how it is drawn.
    bool upload(const uint8_t* rgba, int width, int height, bool premultiplied, bool opaque);

    uint32_t m_name = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    bool m_opaque = false;
    bool m_hasMipmaps = false;
    Filter m_minify = Filter::LINEAR;
    Filter m_magnify = Filter::LINEAR;
    Wrap m_wrapS = Wrap::CLAMP_TO_EDGE;
    Wrap m_wrapT = Wrap::CLAMP_TO_EDGE;
    mutable std::function<bool(Texture2D&)> m_deferredLoad;
};

}  // namespace engine
