/*
 * Turns sizes given in design pixels into points once, in init(), and keeps the results in the
 * shared instance, whose styles callers hand to CreateLabel. CreateLabel needs nothing but the
 * style it is given. CreateButtonText reads the scale factor anew at each call but takes its text
 * colour from the instance, so init() has to run before the first button is built. Sizes already
 * stored do not follow a later change of the scale factor unless init() runs again.
 */
#include "ui/CustomUI.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

// Design pixels per point. Dividing by it gives points, so at a factor of 2 a 24 px font becomes
// 12 points.
float ContentScaleFactor() { return Application::getInstance()->getContentScaleFactor(); }

// Positions of the 1 x 1 cap-inset rectangles, in design pixels.
constexpr float CAP_INSET_POSITIONS[CCustomUI::CAP_INSETS_COUNT][2] = {
    {3, 3}, {2, 2}, {16, 16}, {61, 9}, {4, 4}, {26, 26}, {21, 21}, {2, 2}, {6, 2}, {2, 2}, {6, 2}, {21, 21},
};

// Works on a copy, so the base's shadow, colour and alignment carry over and the base stays as it
// was. The size must already be in points.
SFontDefinition Styled(const SFontDefinition& base, float fontSize) {
    SFontDefinition font = base;
    font.fFontSize = fontSize;
    return font;
}

// Starts from the struct's defaults: no shadow, no outline, aligned left and top. Whatever a style
// needs beyond that is set on the result.
SFontDefinition Plain(float fontSize, const Color4B& color) {
    SFontDefinition font;
    font.strFontFile = CCustomUI::DEFAULT_FONT;
    font.fFontSize = fontSize;
    font.cFillColor = color;
    return font;
}

}  // namespace

CCustomUI* CCustomUI::getInstance() {
    static CCustomUI instance;
    return &instance;
}

void CCustomUI::init() {
    Label::setFallbackFontFile(FALLBACK_FONT);
    const float csf = ContentScaleFactor();
    // Shadows and outlines divide by this instead of csf, so they are never thinner than one point
    // or one design pixel. At a factor of 2 a shadow offset stays 1 point (2 px); at 0.5 it
    // becomes 2 points (1 px).
    const float s = std::min(1.f, csf);

    // The colours come first because the styles below copy them by value.
    m_acColor[0] = Color4B(230, 255, 254, 255);
    m_acColor[1] = Color4B(246, 240, 230, 255);
    m_acColor[2] = Color4B(255, 160, 64, 255);
    m_acColor[3] = Color4B(86, 38, 2, 255);
    m_acColor[4] = Color4B(223, 255, 255, 255);
    m_acColor[5] = Color4B(49, 59, 68, 255);
    m_fSmallOffset = -2.f / csf;
    for (int i = 0; i < CAP_INSETS_COUNT; ++i) {
        // Only the position is scaled. At a factor of 2 entry 3 lands at (30.5, 4.5) and is still
        // 1 x 1 point.
        m_acCapInsets[i] = Rect(CAP_INSET_POSITIONS[i][0] / csf, CAP_INSET_POSITIONS[i][1] / csf, 1.f, 1.f);
    }

    const Color4B outline(32, 32, 32, 196);
    m_sFontBase = Plain(12.f / csf, Color4B(255, 255, 255, 255));
    m_sFontBase.bShadow = true;
    m_sFontBase.sShadowOffset = Size(1.f / s, -1.f / s);
    m_sFontBase.cShadowColor = Color4B(32, 32, 32, 255);
    // The shadow is set before this point so that each style copied from the base carries it. A
    // change to the base further down would not reach copies already made.
    m_sFontBaseSecond = m_sFontBase;
    m_sFont30 = Styled(m_sFontBase, 30.f / csf);
    m_sFont24 = Styled(m_sFontBase, 24.f / csf);

    m_sFontBubble = Styled(m_sFontBase, 28.f / csf);
    m_sFontBubble.eHAlignment = TextHAlignment::CENTER;
    m_sFontBubble.eVAlignment = TextVAlignment::CENTER;

    m_sFontHint = Styled(m_sFontBase, 36.f / csf);
    m_sFontHint.cFillColor = m_acColor[1];

    m_sFontPlain24First = Plain(24.f / csf, m_acColor[4]);
    m_sFontPlain24Second = Plain(24.f / csf, m_acColor[4]);

    m_sFontWarning = Plain(24.f / csf, Color4B(255, 0, 0, 255));
    m_sFontWarning.bOutline = true;
    m_sFontWarning.cOutlineColor = outline;
    m_sFontWarning.fOutlineWidth = 0.5f / s;

    m_sFontTitle = Plain(40.f / csf, m_acColor[1]);
    m_sFontTitle.bOutline = true;
    m_sFontTitle.cOutlineColor = outline;
    m_sFontTitle.fOutlineWidth = 0.5f / s;
    m_sFontTitle.bShadow = true;
    m_sFontTitle.sShadowOffset = Size(1.f / s, -1.f / s);
    m_sFontTitle.cShadowColor = Color4B(0, 0, 0, 196);
}

Label* CCustomUI::CreateLabel(const std::string& strText, const SFontDefinition& sFont) {
    // No fixed box is given here. CreateButtonText relies on that: it either sets the dimensions
    // afterwards or measures the text.
    Label* label =
        Label::createWithTTF(strText, sFont.strFontFile, sFont.fFontSize, Size(), sFont.eHAlignment, sFont.eVAlignment);
    if (!label) return nullptr;
    label->setTextColor(sFont.cFillColor);
    if (sFont.bShadow) label->enableShadow(sFont.cShadowColor, sFont.sShadowOffset);
    if (sFont.bOutline) label->enableOutline(sFont.cOutlineColor, sFont.fOutlineWidth);
    return label;
}

CCMenuItemSpriteBounce* CCustomUI::CreateButtonText(std::function<void(Ref*)> callback, const std::string& strText,
                                                    float fFontSize, const Size& sSize) {
    const float csf = ContentScaleFactor();
    SFontDefinition font = Plain(fFontSize / csf, getInstance()->m_acColor[4]);
    font.eHAlignment = TextHAlignment::CENTER;
    font.eVAlignment = TextVAlignment::CENTER;
    Label* label = CreateLabel(strText, font);
    NineSliceSprite* frame = NineSliceSprite::createWithSpriteFrameName(
        BUTTON_FRAME_PICTURE, Rect(18.f / csf, 18.f / csf, 1.f / csf, 1.f / csf));
    if (!label || !frame) return nullptr;
    // Only the width is compared with -1; the height is then ignored.
    if (sSize.width != -1.f) {
        label->setDimensions(sSize.width, sSize.height);
        frame->setPreferredSize(sSize);
    } else {
        const Size text = label->getContentSize();
        // At a factor of 2, a text of 100 x 20 points gets a frame of 114 x 29.
        frame->setPreferredSize(Size(text.width + 28.f / csf, text.height + 18.f / csf));
    }
    // The button has no image of its own, so AttachInfo centres the frame and puts the text on it.
    CCMenuItemSpriteBounce* button = CCMenuItemSpriteBounce::create(nullptr, std::move(callback), 0.75f, 1.f);
    button->AttachInfo(label, frame);
    return button;
}
