// CCustomUI: the game's style sheet. It holds the six colours, the cap
// insets of the nine-slice frames and the text styles, all sized for the
// content scale factor when init() runs (at launch, once the geometry is
// known), and builds the game's text buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine
class CCMenuItemSpriteBounce;

// One text style: what a label is made with (lengths in points).
struct SFontDefinition {
    std::string strFontFile;
    float fFontSize = 12.f;
    engine::Color4B cFillColor{255, 255, 255, 255};
    bool bShadow = false;
    engine::Size sShadowOffset;
    engine::Color4B cShadowColor{0, 0, 0, 255};
    bool bOutline = false;
    engine::Color4B cOutlineColor{0, 0, 0, 255};
    float fOutlineWidth = 0.f;
    engine::TextHAlignment eHAlignment = engine::TextHAlignment::LEFT;
    engine::TextVAlignment eVAlignment = engine::TextVAlignment::TOP;
};

class CCustomUI {
public:
    static constexpr int COLOR_COUNT = 6;
    static constexpr int CAP_INSETS_COUNT = 12;
    static constexpr const char* DEFAULT_FONT = "DejaVuSans.ttf";
    // For the characters the default font lacks (the Japanese messages).
    static constexpr const char* FALLBACK_FONT = "DroidSansFallbackFull.ttf";
    static constexpr const char* BUTTON_FRAME_PICTURE = "ui_common_9parts_button_frame.png";

    static CCustomUI* getInstance();
    // Sizes everything for the engine's content scale factor.
    void init();

    // A label of the text in the style; null (logged) when the font is missing.
    static engine::Label* CreateLabel(const std::string& strText, const SFontDefinition& sFont);

    // A text button: the text in colour 4 on the button frame, grown by
    // (28, 18) px around the text, or of the given size when its width is
    // not -1; squash amplitudes (0.75, 1).
    static CCMenuItemSpriteBounce* CreateButtonText(std::function<void(engine::Ref*)> callback,
                                                    const std::string& strText, float fFontSize,
                                                    const engine::Size& sSize);

    engine::Color4B m_acColor[COLOR_COUNT];
    float m_fSmallOffset = 0.f;
    engine::Rect m_acCapInsets[CAP_INSETS_COUNT];

    SFontDefinition m_sFontBase;
    SFontDefinition m_sFontBaseSecond;
    SFontDefinition m_sFont30;
    SFontDefinition m_sFont24;
    SFontDefinition m_sFontBubble;  // the tutorial's speech bubbles
    SFontDefinition m_sFontHint;    // the tutorial's tap-to-continue line
    SFontDefinition m_sFontPlain24First;
    SFontDefinition m_sFontPlain24Second;
    SFontDefinition m_sFontWarning;
    SFontDefinition m_sFontTitle;

private:
    CCustomUI() = default;
};
