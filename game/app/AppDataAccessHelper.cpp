/*
 * Holds plain copies of pointers and owns none of them. Establish() overwrites them all together,
 * and code that runs before it sees null.
 */
#include "app/AppDataAccessHelper.h"

#include "app/UserData.h"

engine::Application* CAppDataAccessHelper::m_pcApplication = nullptr;
CAppData* CAppDataAccessHelper::m_pcAppData = nullptr;
CUserData* CAppDataAccessHelper::m_pcUserData = nullptr;
CCommonUserData* CAppDataAccessHelper::m_pcCommonUserData = nullptr;
CParseUserData* CAppDataAccessHelper::m_pcParseUserData = nullptr;
CTrackUserData* CAppDataAccessHelper::m_pcTrackUserData = nullptr;
CKeyData* CAppDataAccessHelper::m_pcKeyData = nullptr;
CAdsDelegate* CAppDataAccessHelper::m_pcAdsDelegate = nullptr;

void CAppDataAccessHelper::Establish(engine::Application* pcApplication, CAppData* pcAppData, CUserData* pcUserData,
                                     CKeyData* pcKeyData) {
    m_pcApplication = pcApplication;
    m_pcAppData = pcAppData;
    m_pcUserData = pcUserData;
    // The per-domain pointers are read from the user data once, here, and not refreshed; if it
    // handed out other objects later, Establish() would have to run again. Null user data makes
    // them null rather than being dereferenced.
    m_pcCommonUserData = pcUserData ? pcUserData->GetCommonUserData() : nullptr;
    m_pcParseUserData = pcUserData ? pcUserData->GetParseUserData() : nullptr;
    m_pcTrackUserData = pcUserData ? pcUserData->GetTrackUserData() : nullptr;
    m_pcKeyData = pcKeyData;
    m_pcAdsDelegate = pcUserData ? pcUserData->GetAdsDelegate() : nullptr;
}
