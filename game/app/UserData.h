// CUserData: owner of the per-domain holders (the common settings and best
// scores, the board model's holder, the ads delegate, and the online holder)
// and of their order at start-up and shutdown.
//
// The online holder is a member too; a test may stand another holder in
// its place through SetOnlineUserData (IUserDataHolder), whose steps then
// run in the online holder's places in the sequences below.
#pragma once

#include "app/AdsDelegate.h"
#include "board_model/TrackUserData.h"
#include "online/ParseUserData.h"
#include "persistence/CommonUserData.h"

// The steps CUserData asks of a holder that lives outside it.
class IUserDataHolder {
public:
    virtual void Establish() = 0;
    virtual void PrepareToShutdown() = 0;
    // Its share of the start-up load, in its own order.
    virtual void LoadAllData() = 0;

protected:
    ~IUserDataHolder() = default;
};

class CUserData {
public:
    CUserData() = default;
    CUserData(const CUserData&) = delete;
    CUserData& operator=(const CUserData&) = delete;

    // The common holder, the board holder, then the online holder.
    void Establish();
    void PrepareToShutdown();
    // What killed saves left is swept first; then the online holder's caches
    // and own data, then the settings file, then the board holder's saved
    // data (it keeps none yet).
    void LoadAllData();

    void SetOnlineUserData(CParseUserData* pcParseUserData, IUserDataHolder* pcSteps);

    CCommonUserData* GetCommonUserData() { return &m_cCommonUserData; }
    CParseUserData* GetParseUserData() { return m_pcParseUserData; }
    CTrackUserData* GetTrackUserData() { return &m_cTrackUserData; }
    CAdsDelegate* GetAdsDelegate() { return &m_cAdsDelegate; }

private:
    CCommonUserData m_cCommonUserData;
    CParseUserData m_cParseUserData;
    CTrackUserData m_cTrackUserData;
    CAdsDelegate m_cAdsDelegate;
    CParseUserData* m_pcParseUserData = &m_cParseUserData;
    IUserDataHolder* m_pcOnlineSteps = nullptr;
};
