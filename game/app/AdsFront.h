// CAdsFront: the ad pokes every screen uses (banners, the pause and exit
// boxes through the permanent ads layer; the interstitial gate) and the
// rating/like prompt. The scene switcher hands it the ads layer and the
// common user data when it is established and forwards its own pokes here.
// Main thread only.
#pragma once

class CAdsLayer;
class CCommonUserData;

class CAdsFront {
public:
    static CAdsFront* getInstance();
    // The front when it exists; never creates one (for destructors).
    static CAdsFront* peekInstance();
    static void purgeInstance();

    // Keeps a count on the layer until purged; nothing happens before.
    void Establish(CAdsLayer* pcAdsLayer, CCommonUserData* pcCommonUserData);

    // Each returns whether something changed.
    bool PokeAdsBannerTop(bool bShow);
    bool PokeAdsBannerBottom(bool bShow);
    bool PokeAdsBoxPause(bool bShow);
    bool PokeAdsBoxExit(bool bShow);
    // Unless forced, only every third game ("TotalPlayGlobal" 3, 6, 9 ...).
    void PokeAdsInterstitialCache(const char* szPlacement, bool bForce);
    void PokeAdsInterstitialShow(const char* szPlacement, bool bForce);
    // Every fourth game: offers rating, then liking, once each.
    void PokeVirality();

private:
    CAdsFront() = default;
    ~CAdsFront();

    bool PassesInterstitialGate(bool bForce) const;

    CAdsLayer* m_pcAdsLayer = nullptr;
    CCommonUserData* m_pcCommonUserData = nullptr;
};
