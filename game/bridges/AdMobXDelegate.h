// What the ad bridge reports about banners and interstitials. Every
// operation has an empty default, so a delegate overrides only what it uses.
// Error texts may be null.
#pragma once

class AdMobXDelegate {
public:
    virtual void AdMobBannerDidReceiveAd() {}
    virtual void AdMobBannerDidFailToReceiveAdWithError(const char* /*error*/) {}
    virtual void AdMobBannerWillPresentScreen() {}
    virtual void AdMobBannerWillDismissScreen() {}
    virtual void AdMobBannerDidDismissScreen() {}
    virtual void AdMobBannerWillLeaveApplication() {}
    virtual void AdMobInterstitialDidReceiveAd() {}
    virtual void AdMobInterstitialDidFailToReceiveAdWithError(const char* /*error*/) {}
    virtual void AdMobInterstitialWillPresentScreen() {}
    virtual void AdMobInterstitialWillDismissScreen() {}
    virtual void AdMobInterstitialDidDismissScreen() {}
    virtual void AdMobInterstitialWillLeaveApplication() {}
    virtual void IAdBannerWillLoadAd() {}
    virtual void IAdBannerDidLoadAd() {}
    virtual void IAdBannerDidFailToReceiveAdWithError(const char* /*error*/) {}
    virtual void IAdBannerActionShouldBegin() {}
    virtual void IAdBannerActionDidFinish() {}
    virtual void IAdInterstitialDidUnload() {}
    virtual void IAdInterstitialDidFailWithError(const char* /*error*/) {}
    virtual void IAdInterstitialWillLoad() {}
    virtual void IAdInterstitialDidLoad() {}
    virtual void IAdInterstitialActionShouldBegin() {}
    virtual void IAdInterstitialActionDidFinish() {}

protected:
    // Delegates are never deleted through the bridge.
    ~AdMobXDelegate() = default;
};
