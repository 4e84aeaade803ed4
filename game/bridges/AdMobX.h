// The ad bridge: banners, the pause and exit boxes and interstitials, shown
// by the application's Java side. Its callbacks reach an AdMobXDelegate.
#pragma once

#include <atomic>

#include "bridges/AdMobXDelegate.h"

class AdMobX {
public:
    static AdMobX* sharedAdMobX();
    // Also tells the Java side to tear its bridge down.
    static void purgeAdMobX();

    AdMobXDelegate* getDelegate() const { return m_pcDelegate.load(); }
    void setDelegate(AdMobXDelegate* delegate) { m_pcDelegate.store(delegate); }

    void setAdUnitIdBanner(const char* adUnitId);
    void setAdUnitIdBoxPause(const char* adUnitId);
    void setAdUnitIdBoxExit(const char* adUnitId);
    void setAdUnitIdInterstitial(const char* adUnitId);
    void update(float dt);
    void showBannerTop();
    void showBannerBottom();
    void hideBanner();
    void showBoxPause();
    void hideBoxPause();
    void showBoxExit();
    void hideBoxExit();
    void cacheInterstitial();
    void showInterstitial();

private:
    // Not owned; stored on the main thread, read by Java threads.
    std::atomic<AdMobXDelegate*> m_pcDelegate{nullptr};
};
