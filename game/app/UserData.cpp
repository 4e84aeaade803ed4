#include "app/UserData.h"

#include "bridges/EveryplayX.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "persistence/SaveWorker.h"

void CUserData::SetOnlineUserData(CParseUserData* pcParseUserData, IUserDataHolder* pcSteps) {
    m_pcParseUserData = pcParseUserData;
    m_pcOnlineSteps = pcSteps;
}

// The board model keeps no file of its own; its one piece of wiring is the
// video bridge's delegate, held while the holders are established.
void CUserData::Establish() {
    m_cCommonUserData.Establish();
    EveryplayX::sharedEveryplayX()->setDelegate(&m_cTrackUserData);
    if (m_pcOnlineSteps) {
        m_pcOnlineSteps->Establish();
    } else {
        m_cParseUserData.Establish();
    }
}

void CUserData::PrepareToShutdown() {
    // Nothing handed to the save worker is lost at the end.
    CSaveWorker::Shared().WaitUntilIdle();
    m_cCommonUserData.PrepareToShutdown();
    EveryplayX* video = EveryplayX::sharedEveryplayX();
    if (video->getDelegate() == &m_cTrackUserData) video->setDelegate(nullptr);
    if (m_pcOnlineSteps) {
        m_pcOnlineSteps->PrepareToShutdown();
    } else {
        m_cParseUserData.PrepareToShutdown();
    }
}

void CUserData::LoadAllData() {
    // Once the save worker is idle no save is under way: every temporary
    // file in the folder is one a killed save left.
    CSaveWorker::Shared().WaitUntilIdle();
    engine::removeLeftoverTemporariesIn(engine::FileUtils::getInstance()->getWritablePath());
    if (m_pcOnlineSteps) {
        m_pcOnlineSteps->LoadAllData();
    } else {
        m_cParseUserData.LoadAllData();
    }
    m_cCommonUserData.LoadData();
}
