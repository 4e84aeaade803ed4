// A text label drawn with a TrueType font through FreeType: size, fill
// colour, drop shadow, outline, a line width to wrap at, alignment in its
// box, and UTF-8 text. Characters the font lacks come from the fallback
// font (set once by the application, e.g. one that covers CJK). The text is
// rasterised into one texture whenever it or its style changes, so the
// content size is right as soon as a setter returns; the texture cache
// keeps that picture, so it survives a lost GL context.
//
// Cost per frame: a label whose text and style stay as they are is one quad
// in the renderer's batch, nothing more. Only a setter that changes
// something rasterises again; setting the value it already has does nothing
// (getTextRasterizationCount() in TextRasterizer.h counts the drawings).
// To choose a size that fits, measure() first: it lays the text out without
// drawing it.
#pragma once

#include <string>

#include "engine/render/TextRasterizer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class Label : public Node {
public:
    // fontSize in points; dimensions (points) of zero width mean no wrapping,
    // of zero height as high as the text. Null with a log line when the font
    // cannot be had.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    // The content size a label of this text, font, size and dimensions
    // would have (no outline, no shadow), laid out but not drawn. Zero with
    // a log line when the font cannot be had.
    static Size measure(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions = Size());

    // The font used for characters that a label's own font lacks.
    static void setFallbackFontFile(const std::string& fontFile);
    static const std::string& getFallbackFontFile();

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getFontFile() const { return m_fontFile; }
    float getFontSize() const { return m_fontSize; }
    void setTextColor(const Color4B& color);
    void setFontSize(float fontSize);
    // offset in points, y up.
    void enableShadow(const Color4B& color, const Size& offset);
    void disableShadow();
    // width in points.
    void enableOutline(const Color4B& color, float width);
    void disableOutline();
    void setDimensions(float width, float height);
    // Wraps at width points; 0 stops wrapping.
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);

    // Characters neither font had, in the text as last drawn.
    int getMissingGlyphCount() const { return m_missingGlyphs; }
    Texture2D* getTexture() const { return m_texture; }

    void draw(Renderer& renderer, const Mat4& transform) override;
    bool drawsOwnPicture() const override { return true; }

private:
    Label() = default;
    bool rebuild();
    // style in points, made pixels at the drawing scale.
    static TextStyle inPixels(const TextStyle& style, const std::string& fontFile, float fontSize,
                              const Size& dimensions);
    // The text box of a picture of width x height pixels drawn with pixels.
    static Size boxOf(int width, int height, const TextStyle& pixels);

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 12.f;
    Size m_dimensions;
    TextStyle m_style;  // in pixels; refreshed from the fields above
    Texture2D* m_texture = nullptr;
    int m_missingGlyphs = 0;
    // Points where the picture's margin (outline, shadow) hangs outside the box.
    Vec2 m_pictureOrigin;
    Size m_pictureSize;
};

}  // namespace engine
