// CCMenuItemSpriteBounce: the game's button. A sprite menu item whose image
// squashes when pressed and springs back when released (CCustomAction's tap
// recipes), optionally carrying a text and a frame beside or on the image,
// up to three small stamps (badges), and companion nodes that bounce with it.
#pragma once

#include "engine/scene/MenuItemSprite.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CCMenuItemSpriteBounce : public engine::MenuItemSprite {
public:
    static constexpr int STAMP_COUNT = 3;

    static CCMenuItemSpriteBounce* create(engine::Node* pcNormal, engine::Node* pcSelected, engine::Node* pcDisabled,
                                          Callback callback, float ax, float ay);
    static CCMenuItemSpriteBounce* create(engine::Node* pcNormal, Callback callback, float ax, float ay);
    static CCMenuItemSpriteBounce* create(engine::Node* pcNormal, engine::Node* pcSelected, Callback callback, float ax,
                                          float ay);

    // Images sit centred in the item, so that they squash about their centre.
    void setNormalImage(engine::Node* pcImage) override;
    void setSelectedImage(engine::Node* pcImage) override;
    void setDisabledImage(engine::Node* pcImage) override;
    void setAnchorPoint(const engine::Vec2& anchor) override;

    void selected() override;
    void unselected() override;
    // The release spring, the callback, then the companions' spring.
    void activate() override;

    // A frame and a text together: beside the image when there is one,
    // else the frame centred and the text on it.
    void AttachInfo(engine::Label* pcLabel, engine::Node* pcFrame);
    void AttachInfoText(engine::Label* pcLabel);
    void AttachInfoFrame(engine::Node* pcFrame);
    void AdjustImagePosition(float dx, float dy);
    void AdjustInfoTextPosition(float dx, float dy);
    void AdjustInfoFramePosition(float dx, float dy);
    void SetInfoTextString(const std::string& strText);
    engine::Label* GetInfoText() const { return m_pcInfoText; }
    engine::Node* GetInfoFrame() const { return m_pcInfoFrame; }

    // A stamp on top of the image (or of the frame without an image), at a
    // position relative to that owner's size; replaces the stamp at index.
    void AttachStampSprite(engine::Sprite* pcSprite, const engine::Vec2& relativePosition, int nIndex);
    void AttachStampLabel(engine::Label* pcLabel, const engine::Vec2& relativePosition, int nIndex);
    void RemoveStampSprite(int nIndex);
    void RemoveStampLabel(int nIndex);

    // With an image and a frame: the frame centred a quarter image width
    // right of the centre, the text centred on it.
    void MakeBounceFocusOnFrame();

    // Tints image, text and frame; afterwards presses and releases leave
    // the tint alone.
    void SetDarken(bool bDark, bool bMore);
    void SetDarkenForStamp(bool bDark, int nIndex);
    bool IsDark() const { return m_bDark; }
    void SetNoTint(bool bNoTint) { m_bNoTint = bNoTint; }

    // Nodes that bounce with the button: on one axis or on both.
    void SetCompanionXOnly(engine::Node* pcNode) { SetCompanion(m_pcCompanionX, pcNode); }
    void SetCompanionYOnly(engine::Node* pcNode) { SetCompanion(m_pcCompanionY, pcNode); }
    void SetCompanionXY(engine::Node* pcNode) { SetCompanion(m_pcCompanionXY, pcNode); }

    float GetImageScale() const { return m_fImageScale; }

    int32_t m_nUserIndex = -1;

private:
    CCMenuItemSpriteBounce(float ax, float ay) : m_fAmplitudeX(ax), m_fAmplitudeY(ay) {}
    ~CCMenuItemSpriteBounce() override;
    static void SetCompanion(engine::Node*& pcSlot, engine::Node* pcNode);
    static CCMenuItemSpriteBounce* Make(engine::Node* pcNormal, engine::Node* pcSelected, engine::Node* pcDisabled,
                                        Callback callback, float ax, float ay);

    void CentreImage(engine::Node* pcImage);
    void PlaceInfo();
    bool IsTintSuppressed() const { return m_bDarkenedOnce || m_bNoTint; }
    void RunPress();
    void RunRelease();
    void RunCompanionsRelease();
    engine::Node* StampOwner() const;

    engine::Label* m_pcInfoText = nullptr;
    engine::Node* m_pcInfoFrame = nullptr;
    engine::Sprite* m_apcStampSprite[STAMP_COUNT] = {};
    engine::Label* m_apcStampLabel[STAMP_COUNT] = {};
    float m_fImageScale = 1.f;
    float m_fAmplitudeX;
    float m_fAmplitudeY;
    bool m_bDarkenedOnce = false;
    bool m_bDark = false;
    bool m_bNoTint = false;
    // Retained: a companion may leave its parent while the button lives.
    engine::Node* m_pcCompanionX = nullptr;
    engine::Node* m_pcCompanionY = nullptr;
    engine::Node* m_pcCompanionXY = nullptr;
};
