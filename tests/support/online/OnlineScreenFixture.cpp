/*
 * Builds the world an online screen needs and takes it down again: screen size, clock, folders,
 * textures, and a user data object that the game code reaches through CAppDataAccessHelper. The
 * tests play the backend by calling the user data's own callbacks, which LinkWithFriends and
 * SetInviteFriends do in bulk. Calls to the ParseX bridge are caught by a listener and kept in
 * order until TakeParseCalls. SetUp and TearDown mirror each other, and the order within each
 * matters.
 */
#include "support/online/OnlineScreenFixture.h"

#include <sys/stat.h>  // mkdir, for the cache folders

#include <cstring>
#include <mutex>

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "bridges/JavaSide.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/jni/StaticMethod.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "online/OnlineFiles.h"
#include "online/ParseUserData.h"
#include "online_ui/WidgetManager.h"
#include "online_ui/WidgetNoticePresenter.h"
#include "shell/TransitionHelper.h"
#include "support/RenderTestContext.h"
#include "ui/CustomUI.h"

using namespace engine;

namespace online_test {

namespace {
// Guards the fixture's m_vecCalls, so that a call heard on another thread cannot collide with
// TakeParseCalls.
std::mutex s_callsMutex;
}

void OnlineScreenTest::SetUp() {
    RenderedAssets::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // rest would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Application::getInstance()->setContentScaleFactor(1.f);
    g_sScreen.fScreenWidth = 640.f;
    g_sScreen.fScreenHeight = 960.f;
    setFixedWallClock(WallTime{1700000000, 0});

    FileUtils* files = FileUtils::getInstance();
    m_strPreviousPath = files->getWritablePath();
    const std::string writable = m_cDir.path() + "files/";
    ::mkdir(writable.c_str(), 0700);
    files->setWritablePath(writable);
    ::mkdir(CacheDir().c_str(), 0700);
    // mkdir makes one level at a time, so the writable folder and the cache folder must exist
    // before these.
    for (const char* folder : {"profile_pics/", "invite_pics/", "icon_promo/"}) {
        ::mkdir((CacheDir() + folder).c_str(), 0700);
    }

    CTransitionHelper::LoadCompulsoryTextures();
    CCustomUI::getInstance()->init();
    m_pcParse = std::make_unique<CParseUserData>();
    m_pcParse->SetNoticePresenter(WidgetNoticePresenter());
    // Nothing listens there: the pictures a test does not serve fail at once.
    m_pcParse->GetGraphRequests().SetBaseUrl("http://127.0.0.1:1");
    // A plain pointer to the object m_pcParse owns; TearDown must clear it before that object
    // goes.
    CAppDataAccessHelper::m_pcParseUserData = m_pcParse.get();
    SetJavaSideStandIn(true);  // the test answers as the Java side
    jni::setSkippedCallListener([this](const char* classPath, const char* name) {
        if (std::strcmp(classPath, "com/orvane/ParseX/ParseXBridge") != 0) return;
        std::lock_guard<std::mutex> lock(s_callsMutex);
        m_vecCalls.emplace_back(name);
    });
}

void OnlineScreenTest::TearDown() {
    // The listener holds this fixture's address, so it goes first, before anything it touches.
    jni::setSkippedCallListener(nullptr);
    SetJavaSideStandIn(false);
    CWidgetManager::purgeInstance();
    // The scene and the pooled objects are released while the user data still exists, as they may
    // reach it on their way out.
    RenderedAssets::TearDown();
    AutoreleasePool::current().clear();
    CAppDataAccessHelper::m_pcParseUserData = nullptr;
    m_pcParse.reset();
    clearFixedWallClock();
    FileUtils::getInstance()->setWritablePath(m_strPreviousPath);
}

std::vector<std::string> OnlineScreenTest::TakeParseCalls() {
    std::lock_guard<std::mutex> lock(s_callsMutex);
    return std::exchange(m_vecCalls, {});
}

std::string OnlineScreenTest::CacheDir() const { return OnlineCacheDirectory(); }

// Each friend is reported twice, joined by the Facebook id. One with id "7", name "Bob" and phase
// 12 arrives first as ("7", "Bob Surname"), then as ("p7", "7", 12).
void OnlineScreenTest::LinkWithFriends(int nMyPhase, const std::vector<SFriend>& friends) {
    CParseUserData& parse = Parse();
    parse.parseUserSetAuthenticated();
    parse.parseUserLoginDone(true);
    parse.facebookSetIdAndName("100001", "Ada Lovelace");
    parse.facebookSetLinked(true, true);
    parse.parseUserSetMyBestPhase(nMyPhase);
    for (const SFriend& f : friends) {
        parse.socialSetFacebookFriend(f.id.c_str(), (f.name + " Surname").c_str());
    }
    parse.socialFacebookFriendsRefreshDone();
    for (const SFriend& f : friends) parse.socialSetParseFriend(("p" + f.id).c_str(), f.id.c_str(), f.phase);
    parse.socialParseFriendsRefreshDone();
    step();
    // Drops the calls that the sign-in itself caused, so the test starts with an empty list.
    TakeParseCalls();
}

void OnlineScreenTest::SetInviteFriends(const std::vector<std::pair<std::string, std::string>>& friends) {
    CParseUserData& parse = Parse();
    for (const auto& [id, name] : friends) {
        parse.inviteSetFriend(id.c_str(), name.c_str(), ("http://127.0.0.1:1/pics/" + id + "_n.jpg").c_str());
    }
    parse.inviteFriendsGetDone(true);
    step();
    TakeParseCalls();
}

// Half the content size is a point in the node's own space: (50, 20) for a node of 100 x 40, which
// is then converted to world space.
Vec2 OnlineScreenTest::Centre(const Node* pcNode) {
    const Size size = pcNode->getContentSize();
    return pcNode->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

}  // namespace online_test
