// The game's ad delegate: does nothing with ads itself, it only reports the
// interesting ad callbacks as analytics events ("ads_delegate", action,
// error text or "", ""), so ad delivery can be followed there.
#pragma once

#include "bridges/AdMobXDelegate.h"

class CAdsDelegate : public AdMobXDelegate {
public:
    void AdMobBannerDidReceiveAd() override;
    void AdMobBannerDidFailToReceiveAdWithError(const char* error) override;
    void AdMobBannerWillLeaveApplication() override;
    void AdMobInterstitialDidReceiveAd() override;
    void AdMobInterstitialDidFailToReceiveAdWithError(const char* error) override;
    void AdMobInterstitialWillLeaveApplication() override;
    void IAdBannerDidLoadAd() override;
    void IAdBannerDidFailToReceiveAdWithError(const char* error) override;
    void IAdBannerActionShouldBegin() override;
    void IAdBannerActionDidFinish() override;
    void IAdInterstitialDidLoad() override;
    void IAdInterstitialDidFailWithError(const char* error) override;
    void IAdInterstitialActionShouldBegin() override;
    void IAdInterstitialActionDidFinish() override;
};
