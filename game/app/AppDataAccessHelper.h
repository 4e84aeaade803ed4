// CAppDataAccessHelper: the static pointers through which every part of the
// game reaches the long-lived holders. Filled once at launch, before any
// scene exists; they point into the application delegate, which lives for
// the whole process.
#pragma once

namespace engine {
class Application;
}
class CAppData;
class CUserData;
class CCommonUserData;
class CParseUserData;
class CTrackUserData;
class CKeyData;
class CAdsDelegate;

class CAppDataAccessHelper {
public:
    // The delegate and its CAppData, which holds the user data and the key
    // holder; the per-domain pointers are taken from the user data.
    static void Establish(engine::Application* pcApplication, CAppData* pcAppData, CUserData* pcUserData,
                          CKeyData* pcKeyData);

    static engine::Application* m_pcApplication;
    static CAppData* m_pcAppData;
    static CUserData* m_pcUserData;
    static CCommonUserData* m_pcCommonUserData;
    static CParseUserData* m_pcParseUserData;
    static CTrackUserData* m_pcTrackUserData;
    static CKeyData* m_pcKeyData;
    static CAdsDelegate* m_pcAdsDelegate;
};
