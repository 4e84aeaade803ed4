// CTutorialLayer: the overlay the tutorial lays over the play screen for
// one step at a time. It darkens the screen except for the step's holes
// (an inverted clipping node over an alpha-threshold stencil), shows the
// step's message boxes and pictures, loops a glove along the drag the step
// asks for, and filters touches: inside a touch area they go on to the
// board, anywhere else they are swallowed and count as a tap when lifted.
#pragma once

#include <vector>

#include "app/GameLayer.h"
#include "tutorial/TutorialCommand.h"

namespace engine {
class ClippingNode;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

class CCMenuItemSpriteBounce;

class CTutorialLayer : public CGameLayer {
public:
    static constexpr const char* DARKEN_PICTURE = "tex_darken.png";
    static constexpr const char* STENCIL_ROUND_RECT = "tex_stencil_round_rect.png";
    static constexpr const char* STENCIL_RECT = "tex_stencil_rect.png";
    static constexpr uint8_t DARKEN_OPACITY = 192;
    static constexpr float FADE_TIME = 0.15f;

    static CTutorialLayer* create();
    ~CTutorialLayer() override;

    void SetTrackGridSize(float fSize) { m_fGridSize = fSize; }
    void BuildContent(const STutorialCommand* pCommand);
    bool IsTouchable(const engine::Touch* pTouch) const;
    void Exit();
    void OnKeyBack() override;
    // The lesson's way out as a button (the back key's behaviour), in the
    // screen's lower right corner, below the board and its tap line.
    void ShowSkipButton();

    // --- read by tests
    engine::ClippingNode* GetClipper() const { return m_pcClipper; }
    engine::Node* GetStencil() const { return m_pcStencil; }
    engine::Sprite* GetDarken() const { return m_pcDarken; }
    engine::Sprite* GetGlove() const { return m_pcGlove; }
    CCMenuItemSpriteBounce* GetSkipButton() const { return m_pcSkipButton; }
    const std::vector<engine::Node*>& GetContent() const { return m_vecContent; }
    const std::vector<engine::Node*>& GetTouchables() const { return m_vecTouchable; }
    // Seconds the glove takes along a segment.
    float GloveMoveTime(const STouchSegment& segment) const;

private:
    CTutorialLayer() = default;
    bool init();

    void CutDot(const STouchDot& dot);
    void CutSegment(const STouchSegment& segment);
    void CutBox(const STouchBox& box);
    void AddStencilPicture(const char* szFile, const engine::Vec2& centre, float fWidth, float fHeight);
    void AddTouchable(const engine::Rect& rect);
    void AddContent(engine::Node* pNode, uint8_t nOpacity, float fDelay, float fFade);
    void BuildMessageBox(const SMessageBoxPoint& box, float fDelay, float fFade);
    void BuildGlove(const STutorialCommand& command);

    bool OnTouchBegan(engine::Touch* pTouch);
    void OnTouchEnded(engine::Touch* pTouch);

    engine::Node* m_pcStencil = nullptr;
    engine::Sprite* m_pcDarken = nullptr;
    engine::ClippingNode* m_pcClipper = nullptr;
    std::vector<engine::Node*> m_vecTouchable;
    std::vector<engine::Node*> m_vecContent;
    engine::Sprite* m_pcGlove = nullptr;
    bool m_bAnimateOut = true;
    float m_fGridSize = 1.f;
    bool m_bPendingTap = false;
    CCMenuItemSpriteBounce* m_pcSkipButton = nullptr;
    engine::EventListenerTouchOneByOne* m_pcTouchListener = nullptr;  // owned by the dispatcher
};
