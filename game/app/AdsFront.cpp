/*
 * Turns the screens' ad pokes into calls on the ads layer or the bridges. Banner and box pokes go
 * to the layer given to Establish and answer false while there is none. Interstitial pokes bypass
 * the layer: they pass a gate on the total play count, then call the ad bridge and report an
 * analytics event. The rating and like prompt reads the same count and two saved flags.
 */
#include "app/AdsFront.h"

#include "app/AdsLayer.h"
#include "bridges/AdMobX.h"
#include "bridges/AnalyticsX.h"
#include "bridges/ViralX.h"
#include "persistence/CommonUserData.h"

using namespace engine;

namespace {

CAdsFront* s_pcInstance = nullptr;

// A key missing from the settings counts as false, so an offer never recorded is still open.
bool GetBoolSetting(const CCommonUserData* common, const char* key) {
    const ValueMap& settings = common->GetSettings();
    const auto it = settings.find(key);
    return it != settings.end() && it->second.asBool();
}

}  // namespace

CAdsFront* CAdsFront::getInstance() {
    if (!s_pcInstance) s_pcInstance = new CAdsFront();
    return s_pcInstance;
}

CAdsFront* CAdsFront::peekInstance() { return s_pcInstance; }

void CAdsFront::purgeInstance() {
    delete s_pcInstance;
    s_pcInstance = nullptr;
}

CAdsFront::~CAdsFront() { safeRelease(m_pcAdsLayer); }

void CAdsFront::Establish(CAdsLayer* pcAdsLayer, CCommonUserData* pcCommonUserData) {
    // Retained before the old one is released, so handing in the same layer again cannot free it
    // in between. The user data gets no count and must outlive its use here.
    if (pcAdsLayer) pcAdsLayer->retain();
    safeRelease(m_pcAdsLayer);
    m_pcAdsLayer = pcAdsLayer;
    m_pcCommonUserData = pcCommonUserData;
}

bool CAdsFront::PokeAdsBannerTop(bool bShow) {
    if (!m_pcAdsLayer) return false;
    return bShow ? m_pcAdsLayer->BannerStartDisplayAds(false) : m_pcAdsLayer->BannerStopDisplayAds();
}

bool CAdsFront::PokeAdsBannerBottom(bool bShow) {
    if (!m_pcAdsLayer) return false;
    return bShow ? m_pcAdsLayer->BannerStartDisplayAds(true) : m_pcAdsLayer->BannerStopDisplayAds();
}

bool CAdsFront::PokeAdsBoxPause(bool bShow) {
    if (!m_pcAdsLayer) return false;
    return bShow ? m_pcAdsLayer->BoxPauseStartDisplayAds() : m_pcAdsLayer->BoxPauseStopDisplayAds();
}

bool CAdsFront::PokeAdsBoxExit(bool bShow) {
    if (!m_pcAdsLayer) return false;
    return bShow ? m_pcAdsLayer->BoxExitStartDisplayAds() : m_pcAdsLayer->BoxExitStopDisplayAds();
}

bool CAdsFront::PassesInterstitialGate(bool bForce) const {
    if (bForce) return true;
    if (!m_pcCommonUserData) return false;
    const int32_t total = m_pcCommonUserData->GetTotalPlayGlobal();
    // Zero is a multiple of 3 too, so the first test holds ads back before any game is counted; 3
    // and 6 pass, 4 does not.
    return total > 0 && total % 3 == 0;
}

void CAdsFront::PokeAdsInterstitialCache(const char* szPlacement, bool bForce) {
    if (!PassesInterstitialGate(bForce)) return;
    AdMobX::sharedAdMobX()->cacheInterstitial();
    AnalyticsX::sharedAnalyticsX()->reportEvent("ads_logic", "interstitial_caching", szPlacement, "");
}

void CAdsFront::PokeAdsInterstitialShow(const char* szPlacement, bool bForce) {
    if (!PassesInterstitialGate(bForce)) return;
    AdMobX::sharedAdMobX()->showInterstitial();
    AnalyticsX::sharedAnalyticsX()->reportEvent("ads_logic", "interstitial_showing", szPlacement, "");
}

void CAdsFront::PokeVirality() {
    if (!m_pcCommonUserData) return;
    const int32_t total = m_pcCommonUserData->GetTotalPlayGlobal();
    if (total <= 0 || total % 4 != 0) return;
    // At 4 games an unset ViralRated brings the rating offer; once it is set, 8 brings the like
    // offer, and with both set nothing happens. The flags are only read here.
    if (!GetBoolSetting(m_pcCommonUserData, "ViralRated")) {
        ViralX::sharedViralX()->offerToRate();
    } else if (!GetBoolSetting(m_pcCommonUserData, "ViralLiked")) {
        ViralX::sharedViralX()->offerToLike();
    }
}
