/*
 * Guards each kind of ad with a shown flag, so that a repeated start or stop returns false without
 * reaching the bridge. The same flags tell update() whether the bridge needs time, and hiding the
 * banner starts a countdown that keeps the bridge running a little longer.
 */
#include "app/AdsLayer.h"

#include "bridges/AdMobX.h"

CAdsLayer* CAdsLayer::create() { return engine::autoreleased(new CAdsLayer()); }

CAdsLayer::CAdsLayer() { scheduleUpdate(); }

CAdsLayer::~CAdsLayer() {
    // A banner left up would stay on screen with nobody to take it down.
    BannerStopDisplayAds();
}

bool CAdsLayer::BannerStartDisplayAds(bool bBottom) {
    if (m_bBannerShown) return false;
    m_bBannerShown = true;
    if (bBottom) {
        AdMobX::sharedAdMobX()->showBannerBottom();
    } else {
        AdMobX::sharedAdMobX()->showBannerTop();
    }
    return true;
}

bool CAdsLayer::BannerStopDisplayAds() {
    if (!m_bBannerShown) return false;
    AdMobX::sharedAdMobX()->hideBanner();
    m_bBannerShown = false;
    // Set on a real hide only, since a repeated stop has already returned; each hide starts the
    // full 3 s afresh.
    m_fPostBannerCountdown = POST_BANNER_COUNTDOWN;
    return true;
}

bool CAdsLayer::BoxPauseStartDisplayAds() {
    if (m_bBoxPauseShown) return false;
    m_bBoxPauseShown = true;
    AdMobX::sharedAdMobX()->showBoxPause();
    return true;
}

bool CAdsLayer::BoxPauseStopDisplayAds() {
    if (!m_bBoxPauseShown) return false;
    AdMobX::sharedAdMobX()->hideBoxPause();
    m_bBoxPauseShown = false;
    return true;
}

bool CAdsLayer::BoxExitStartDisplayAds() {
    if (m_bBoxExitShown) return false;
    m_bBoxExitShown = true;
    AdMobX::sharedAdMobX()->showBoxExit();
    return true;
}

bool CAdsLayer::BoxExitStopDisplayAds() {
    if (!m_bBoxExitShown) return false;
    AdMobX::sharedAdMobX()->hideBoxExit();
    m_bBoxExitShown = false;
    return true;
}

void CAdsLayer::update(float dt) {
    if (m_bBannerShown || m_bBoxPauseShown || m_bBoxExitShown) {
        m_fUpdateTimer += dt;
        // Short frames are added up and handed over as one step: with dt = 0.01 the first frame
        // waits at 0.01, the second reaches 0.02 and calls update(0.02), so no time is lost.
        if (m_fUpdateTimer > UPDATE_INTERVAL) {
            AdMobX::sharedAdMobX()->update(m_fUpdateTimer);
            m_fUpdateTimer = 0.f;
        }
    }
    // With dt = 0.5 the countdown from 3 gives six more bridge updates, then stops at 0.
    if (!m_bBannerShown && m_fPostBannerCountdown > 0.f) {
        m_fPostBannerCountdown -= dt;
        AdMobX::sharedAdMobX()->update(dt);
    }
}
