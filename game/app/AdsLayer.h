// CAdsLayer: the permanent layer that paces the ad bridge. It remembers
// which of the banner, the pause box and the exit box are shown, feeds the
// bridge its update about once a frame while any is, and keeps feeding it
// for 3 s after the banner is hidden so the bridge can finish its work.
#pragma once

#include "engine/scene/Layer.h"

class CAdsLayer : public engine::Layer {
public:
    static constexpr float UPDATE_INTERVAL = 0.016667f;
    static constexpr float POST_BANNER_COUNTDOWN = 3.f;

    static CAdsLayer* create();

    // Each returns whether the shown state changed.
    bool BannerStartDisplayAds(bool bBottom);
    bool BannerStopDisplayAds();
    bool BoxPauseStartDisplayAds();
    bool BoxPauseStopDisplayAds();
    bool BoxExitStartDisplayAds();
    bool BoxExitStopDisplayAds();

    void update(float dt) override;

    bool IsBannerShown() const { return m_bBannerShown; }
    bool IsBoxPauseShown() const { return m_bBoxPauseShown; }
    bool IsBoxExitShown() const { return m_bBoxExitShown; }
    float GetUpdateTimer() const { return m_fUpdateTimer; }
    float GetPostBannerCountdown() const { return m_fPostBannerCountdown; }

private:
    CAdsLayer();
    ~CAdsLayer() override;

    bool m_bBannerShown = false;
    float m_fUpdateTimer = 0.f;
    float m_fPostBannerCountdown = 0.f;
    bool m_bBoxPauseShown = false;
    bool m_bBoxExitShown = false;
};
