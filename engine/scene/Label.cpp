/*
 * Turns a string and a style into one texture and draws it as a single quad. Creation and the
 * setters store values in points, then call rebuild(), which scales them to pixels, rasterises,
 * hands the picture to the texture cache and works out the content size and where the picture sits
 * around it. draw() only reads that result. measure() uses the same scaling and box arithmetic
 * without making a picture, so both must change together. The fallback font is shared by all
 * labels.
 */
#include "engine/scene/Label.h"

#include <cmath>
#include <cstdio>  // snprintf, for the texture key

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawingScale.h"

namespace engine {

namespace {
// The function-local static is built on first use, so a call during static initialisation finds a
// constructed string.
std::string& fallbackFontFile() {
    static std::string file;
    return file;
}
}  // namespace

// Labels already built keep their picture; the new font reaches them at their next rebuild.
void Label::setFallbackFontFile(const std::string& fontFile) { fallbackFontFile() = fontFile; }
const std::string& Label::getFallbackFontFile() { return fallbackFontFile(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->m_text = text;
    label->m_fontFile = fontFile;
    label->m_fontSize = fontSize;
    label->m_dimensions = dimensions;
    label->m_style.hAlignment = hAlignment;
    label->m_style.vAlignment = vAlignment;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The fields were filled directly, not through setters, so the text is rasterised once. On
    // failure the label isn't in the autorelease pool yet and holds no texture, so a plain delete
    // is enough.
    if (!label->rebuild()) {
        log("Label not made: font %s", fontFile.c_str());
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label::~Label() {
    // The label's own reference keeps the texture valid while the cache is asked to drop it;
    // releasing first could leave a dangling pointer here.
    if (m_texture) TextureCache::getInstance()->removeTexture(m_texture);
    safeRelease(m_texture);
}

Size Label::measure(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions) {
    const TextStyle pixels = inPixels(TextStyle(), fontFile, fontSize, dimensions);
    TextMetrics metrics;
    if (!measureText(text, pixels, metrics)) {
        log("Label not measured: font %s", fontFile.c_str());
        return Size();
    }
    return boxOf(metrics.width, metrics.height, pixels);
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

// The fill colour is rasterised into the picture, so changing it costs a rebuild, unlike the
// node's colour and opacity, which tint the quad in draw().
void Label::setTextColor(const Color4B& color) {
    if (color == m_style.fillColor) return;
    m_style.fillColor = color;
    rebuild();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == m_fontSize) return;
    m_fontSize = fontSize;
    rebuild();
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    const Vec2 points(offset.width, offset.height);  // points until rebuild scales them
    if (m_style.shadow && m_style.shadowColor == color && m_style.shadowOffset == points) return;
    m_style.shadow = true;
    m_style.shadowColor = color;
    m_style.shadowOffset = points;
    rebuild();
}

// Colour and offset stay stored; enableShadow() also tests the flag, so passing the same values
// again still brings the shadow back.
void Label::disableShadow() {
    if (!m_style.shadow) return;
    m_style.shadow = false;
    rebuild();
}

void Label::enableOutline(const Color4B& color, float width) {
    if (m_style.outlineColor == color && m_style.outlineWidth == width) return;
    m_style.outlineColor = color;
    m_style.outlineWidth = width;
    rebuild();
}

void Label::disableOutline() {
    if (m_style.outlineWidth == 0.f) return;
    m_style.outlineWidth = 0.f;
    rebuild();
}

void Label::setDimensions(float width, float height) {
    if (m_dimensions == Size(width, height)) return;
    m_dimensions = Size(width, height);
    rebuild();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (m_style.hAlignment == hAlignment && m_style.vAlignment == vAlignment) return;
    m_style.hAlignment = hAlignment;
    m_style.vAlignment = vAlignment;
    rebuild();
}

// Returns a scaled copy and leaves the label's style in points, so repeated rebuilds don't
// multiply the scale again.
TextStyle Label::inPixels(const TextStyle& style, const std::string& fontFile, float fontSize, const Size& dimensions) {
    const float scale = drawingContentScale();
    TextStyle pixels = style;
    pixels.fontFile = fontFile;
    pixels.fallbackFontFile = fallbackFontFile();
    // Whole pixels, at least 1: 12.3 points at scale 2 gives 24.6, rounded to 25.
    pixels.fontSize = std::max(1, int(std::lround(fontSize * scale)));
    pixels.shadowOffset = style.shadowOffset * scale;
    pixels.outlineWidth = style.outlineWidth * scale;
    pixels.boxWidth = dimensions.width * scale;
    pixels.boxHeight = dimensions.height * scale;
    return pixels;
}

// Takes off the outline on both sides and the shadow on one. At scale 2, a 110 x 60 picture with a
// 3 pixel outline and shadow (4, -4) leaves 100 x 50 pixels, a box of 50 x 25 points.
Size Label::boxOf(int width, int height, const TextStyle& pixels) {
    // The content size is the text box; outline and shadow may hang over it.
    const float scale = drawingContentScale();
    const float margin = std::ceil(std::max(0.f, pixels.outlineWidth));
    const float shadowX = pixels.shadow ? pixels.shadowOffset.x : 0.f;
    const float shadowY = pixels.shadow ? pixels.shadowOffset.y : 0.f;
    const float boxWidth = float(width) - 2.f * margin - std::fabs(shadowX);
    const float boxHeight = float(height) - 2.f * margin - std::fabs(shadowY);
    return Size(std::max(0.f, boxWidth) / scale, std::max(0.f, boxHeight) / scale);
}

// Returns false before touching the current texture or sizes, so a failed rebuild leaves the last
// picture on show.
bool Label::rebuild() {
    const float scale = drawingContentScale();
    const TextStyle pixels = inPixels(m_style, m_fontFile, m_fontSize, m_dimensions);
    RasterizedText text;
    if (!rasterizeText(m_text, pixels, text)) return false;
    m_missingGlyphs = text.missingGlyphs;
    // Held by the texture cache under this label's own key, which lays the
    // text out again after a lost GL context rather than keep its pixels;
    // each rebuild replaces the last picture.
    char key[48];
    // The address keeps keys distinct among living labels and the same across one label's
    // rebuilds.
    std::snprintf(key, sizeof key, "\x01label %p", static_cast<void*>(this));
    // Captures copies of the text and pixel style, not the label, so later changes to its fields
    // can't alter what is laid out again.
    TextureCache::Remake remake = [string = m_text, pixels](std::vector<uint8_t>& rgba, int& width, int& height) {
        RasterizedText again;
        if (!rasterizeText(string, pixels, again)) return false;
        rgba = std::move(again.rgba);
        width = again.width;
        height = again.height;
        return true;
    };
    Texture2D* texture =
        TextureCache::getInstance()->addImage(key, text.rgba.data(), text.width, text.height, std::move(remake));
    if (!texture) return false;
    // Retain before release, in case the cache handed back the texture already held.
    texture->retain();
    safeRelease(m_texture);
    m_texture = texture;
    const float margin = std::ceil(std::max(0.f, pixels.outlineWidth));
    const float shadowX = pixels.shadow ? pixels.shadowOffset.x : 0.f;
    const float shadowY = pixels.shadow ? pixels.shadowOffset.y : 0.f;
    // Only a shadow to the left or downwards moves the box within the picture. With a 3 pixel
    // outline and shadow (4, -4), left is 3 and bottom 7, so at scale 2 the origin is (-1.5, -3.5)
    // points.
    const float left = margin + (shadowX < 0.f ? -shadowX : 0.f);
    const float bottom = margin + (shadowY < 0.f ? -shadowY : 0.f);
    m_pictureSize = Size(float(text.width) / scale, float(text.height) / scale);
    m_pictureOrigin = Vec2(-left / scale, -bottom / scale);
    setContentSize(boxOf(text.width, text.height, pixels));
    return true;
}

void Label::draw(Renderer& renderer, const Mat4& transform) {
    if (!m_texture || m_text.empty()) return;
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), true);
    const float x0 = m_pictureOrigin.x, y0 = m_pictureOrigin.y;
    const float x1 = x0 + m_pictureSize.width, y1 = y0 + m_pictureSize.height;
    Quad quad;
    // The v coordinate is 1 at the bottom edge and 0 at the top, because the picture's rows run
    // downwards while y runs up.
    quad.bl = Renderer::makeVertex(transform, x0, y0, color, 0.f, 1.f);
    quad.br = Renderer::makeVertex(transform, x1, y0, color, 1.f, 1.f);
    quad.tl = Renderer::makeVertex(transform, x0, y1, color, 0.f, 0.f);
    quad.tr = Renderer::makeVertex(transform, x1, y1, color, 1.f, 0.f);
    renderer.drawQuads(m_texture, &quad, 1, blendForTexture(getBlendFunc(), true));
}

}  // namespace engine
