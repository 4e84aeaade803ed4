/*
 * Turns ad callbacks into analytics events and keeps no state. Plain callbacks go through
 * Report(), failures through ReportError(), and both call the shared analytics bridge at once, on
 * the thread the callback came in on.
 */
#include "app/AdsDelegate.h"

#include "bridges/AnalyticsX.h"

namespace {

// The last two arguments stay empty because a plain callback has no detail to pass; ReportError()
// puts the error text in the first of them.
void Report(const char* action) { AnalyticsX::sharedAnalyticsX()->reportEvent("ads_delegate", action, "", ""); }

// An error without a text says nothing worth a report.
void ReportError(const char* action, const char* error) {
    // The test is for a null pointer, so a failure without a text leaves no event at all, and
    // counts of failures in analytics cover just those that came with one.
    if (error != nullptr) {
        AnalyticsX::sharedAnalyticsX()->reportEvent("ads_delegate", action, error, "");
    }
}

}  // namespace

void CAdsDelegate::AdMobBannerDidReceiveAd() { Report("AdMobBannerDidReceiveAd"); }

void CAdsDelegate::AdMobBannerDidFailToReceiveAdWithError(const char* error) {
    ReportError("AdMobBannerDidFailToReceiveAdWithError", error);
}

void CAdsDelegate::AdMobBannerWillLeaveApplication() { Report("AdMobBannerWillLeaveApplication"); }

void CAdsDelegate::AdMobInterstitialDidReceiveAd() { Report("AdMobInterstitialDidReceiveAd"); }

void CAdsDelegate::AdMobInterstitialDidFailToReceiveAdWithError(const char* error) {
    ReportError("AdMobInterstitialDidFailToReceiveAdWithError", error);
}

// The action text is what analytics receives, and it need not match the method's name: here it has
// an extra "View". Renaming a method leaves the events alone, while editing the text starts a new
// event name.
void CAdsDelegate::AdMobInterstitialWillLeaveApplication() { Report("AdMobInterstitialViewWillLeaveApplication"); }

void CAdsDelegate::IAdBannerDidLoadAd() { Report("iAdBannerViewDidLoadAd"); }

void CAdsDelegate::IAdBannerDidFailToReceiveAdWithError(const char* error) {
    ReportError("iAdAdMobBannerDidFailToReceiveAdWithError", error);
}

void CAdsDelegate::IAdBannerActionShouldBegin() { Report("iAdBannerViewActionShouldBegin"); }

void CAdsDelegate::IAdBannerActionDidFinish() { Report("iAdBannerViewActionDidFinish"); }

void CAdsDelegate::IAdInterstitialDidLoad() { Report("iAdInterstitialDidLoad"); }

void CAdsDelegate::IAdInterstitialDidFailWithError(const char* error) {
    ReportError("iAdInterstitialDidFailWithError", error);
}

void CAdsDelegate::IAdInterstitialActionShouldBegin() { Report("iAdInterstitialActionShouldBegin"); }

void CAdsDelegate::IAdInterstitialActionDidFinish() { Report("iAdInterstitialAdActionDidFinish"); }
