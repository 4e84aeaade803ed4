#include "app/UserData.h"

void CUserData::SetOnlineUserData(CParseUserData* pcParseUserData, IUserDataHolder* pcSteps) {
    m_pcParseUserData = pcParseUserData;
    m_pcOnlineSteps = pcSteps;
}

// The board model keeps no wiring and no file of its own, so its places in
// these sequences are empty.
void CUserData::Establish() {
    m_cCommonUserData.Establish();
    if (m_pcOnlineSteps) {
        m_pcOnlineSteps->Establish();
    } else {
        m_cParseUserData.Establish();
    }
}

void CUserData::PrepareToShutdown() {
    m_cCommonUserData.PrepareToShutdown();
    if (m_pcOnlineSteps) {
        m_pcOnlineSteps->PrepareToShutdown();
    } else {
        m_cParseUserData.PrepareToShutdown();
    }
}

void CUserData::LoadAllData() {
    if (m_pcOnlineSteps) {
        m_pcOnlineSteps->LoadAllData();
    } else {
        m_cParseUserData.LoadAllData();
    }
    m_cCommonUserData.LoadData();
}
