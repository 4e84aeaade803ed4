// A text label drawn with a bitmap font (BMFont text format): one quad per
// glyph from the font's page pictures, tinted by the displayed colour and
// opacity. Lines break at '\n' and align within the widest line.
#pragma once

#include <string>
#include <vector>

#include "engine/render/BitmapTextLayout.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class BitmapFont;

class BitmapLabel : public Node {
public:
    // Null with a log line when the font cannot be had.
    static BitmapLabel* create(const std::string& text, const std::string& fntFile,
                               TextHAlignment alignment = TextHAlignment::LEFT);
    ~BitmapLabel() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getFontFile() const { return m_fontFile; }
    void setAlignment(TextHAlignment alignment);
    int getMissingGlyphCount() const { return m_layout.missingGlyphs; }

    void draw(Renderer& renderer, const Mat4& transform) override;
    bool drawsOwnPicture() const override { return true; }

private:
    BitmapLabel() = default;
    void relayout();

    BitmapFont* m_font = nullptr;
    std::string m_fontFile;
    std::string m_text;
    TextHAlignment m_alignment = TextHAlignment::LEFT;
    BitmapTextLayout m_layout;
    std::vector<uint32_t> m_codepoints;
    std::vector<Quad> m_quads;  // reused every frame
};

}  // namespace engine
