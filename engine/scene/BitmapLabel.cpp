/*
 * Turns a UTF-8 string into quads cut from a bitmap font's page textures. A change of text or
 * alignment goes through relayout(), which decodes the string, places the glyphs and sets the
 * content size; draw() reads that stored layout and lays nothing out itself. create() has to set
 * the font before the first relayout(), since layout and drawing both use m_font without a null
 * check.
 */
#include "engine/scene/BitmapLabel.h"

#include "engine/base/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawingScale.h"

namespace engine {

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile, TextHAlignment alignment) {
    BitmapFont* font = BitmapFont::get(fntFile);
    if (!font) {
        log("Bitmap label not made: font %s", fntFile.c_str());
        return nullptr;
    }
    auto* label = new BitmapLabel();
    // The label holds its own reference to the font; the destructor gives it back.
    font->retain();
    label->m_font = font;
    label->m_fontFile = fntFile;
    label->m_text = text;
    label->m_alignment = alignment;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->relayout();
    label->autorelease();
    return label;
}

BitmapLabel::~BitmapLabel() { safeRelease(m_font); }

void BitmapLabel::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void BitmapLabel::setAlignment(TextHAlignment alignment) {
    m_alignment = alignment;
    relayout();
}

void BitmapLabel::relayout() {
    decodeUtf8(m_text, m_codepoints);
    layoutBitmapText(m_font->getDescription(), m_codepoints, drawingContentScale(), m_alignment, m_layout);
    setContentSize(m_layout.size);
}

void BitmapLabel::draw(Renderer& renderer, const Mat4& transform) {
    const BMFontDescription& font = m_font->getDescription();
    const float pageW = float(font.scaleW), pageH = float(font.scaleH);
    // Both tints are worked out once, and each page then picks the one that matches its texture's
    // alpha.
    const Color4B straight = vertexColor(getDisplayedColor(), getDisplayedOpacity(), false);
    const Color4B multiplied = vertexColor(getDisplayedColor(), getDisplayedOpacity(), true);
    // Glyphs go out a page at a time; one page (the usual case) is one run.
    size_t start = 0;
    while (start < m_layout.glyphs.size()) {
        const int page = m_layout.glyphs[start].page;
        Texture2D* texture = m_font->getPageTexture(page);
        const bool premultiplied = texture->hasPremultipliedAlpha();
        const Color4B color = premultiplied ? multiplied : straight;
        m_quads.clear();
        size_t i = start;
        // A run ends at the first glyph from another page, so glyph order is kept: pages 0, 0, 1,
        // 0 make three draw calls.
        for (; i < m_layout.glyphs.size() && m_layout.glyphs[i].page == page; ++i) {
            const PlacedGlyph& g = m_layout.glyphs[i];
            // Page pixels become 0..1 coordinates: a glyph from x = 64 to 96 on a page 256 wide
            // gets u 0.25 to 0.375.
            const float u0 = g.source.getMinX() / pageW, u1 = g.source.getMaxX() / pageW;
            const float v0 = g.source.getMinY() / pageH, v1 = g.source.getMaxY() / pageH;
            Quad q;
            // Node space has y up while v grows down the page, so the bottom corners take v1 and
            // the top ones v0.
            q.bl = Renderer::makeVertex(transform, g.local.getMinX(), g.local.getMinY(), color, u0, v1);
            q.br = Renderer::makeVertex(transform, g.local.getMaxX(), g.local.getMinY(), color, u1, v1);
            q.tl = Renderer::makeVertex(transform, g.local.getMinX(), g.local.getMaxY(), color, u0, v0);
            q.tr = Renderer::makeVertex(transform, g.local.getMaxX(), g.local.getMaxY(), color, u1, v0);
            m_quads.push_back(q);
        }
        renderer.drawQuads(texture, m_quads.data(), int(m_quads.size()),
                           blendForTexture(getBlendFunc(), premultiplied));
        // The glyph at start matches its own page, so i has moved on by at least one and the loop
        // ends.
        start = i;
    }
}

}  // namespace engine
