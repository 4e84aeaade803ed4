// What the online user data's tests share: a scratch writable path (which
// the settings store follows), a pinned clock, the ParseX calls the Java
// side would have been asked (heard as skipped calls on the desktop), and
// a listener that writes down what it is told, and a signed-in player.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/MainThread.h"
#include "engine/jni/StaticMethod.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "online/ParseActionDelegate.h"
#include "online/ParseUserData.h"
#include "support/ScratchDirectory.h"

namespace online_test {

constexpr int64_t T0 = 1700000000;

class CRecordingListener : public CCParseActionDelegate {
public:
    std::vector<std::string> m_vecHeard;
    int m_nDetached = 0;

    void ForceDetachParseActionDelegate() override { ++m_nDetached; }
    void MyDataSaveToServerDone(bool b) override { Hear("MyDataSaveToServerDone", b); }
    void MyDataRefreshFromServerDone(bool b) override { Hear("MyDataRefreshFromServerDone", b); }
    void FacebookLoginDone(bool b) override { Hear("FacebookLoginDone", b); }
    void FacebookSetLinkedDone(bool b) override { Hear("FacebookSetLinkedDone", b); }
    void FacebookLogoutDone(bool b) override { Hear("FacebookLogoutDone", b); }
    void MyFriendsRefreshDone(bool b) override { Hear("MyFriendsRefreshDone", b); }
    void FriendsToInviteGetDone(bool b) override { Hear("FriendsToInviteGetDone", b); }
    void FacebookRequestSendDone(const char* id) override {
        m_vecHeard.push_back(std::string("FacebookRequestSendDone ") + id);
    }
    void FacebookRequestsSendAllDone(bool b) override { Hear("FacebookRequestsSendAllDone", b); }
    void FacebookRequestsRetrieveDone(bool b) override { Hear("FacebookRequestsRetrieveDone", b); }
    void PromosGetDone(bool b) override { Hear("PromosGetDone", b); }

private:
    void Hear(const char* what, bool b) { m_vecHeard.push_back(std::string(what) + (b ? " 1" : " 0")); }
};

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_strPreviousPath = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(m_cDir.path());
        SetNow(T0);
        engine::jni::setSkippedCallListener([this](const char* classPath, const char* name) {
            if (std::string(classPath) == "com/orvane/ParseX/ParseXBridge") m_vecCalls.push_back(name);
        });
    }
    void TearDown() override {
        engine::jni::setSkippedCallListener(nullptr);
        engine::drainMainThreadQueue();
        engine::clearFixedWallClock();
        engine::FileUtils::getInstance()->setWritablePath(m_strPreviousPath);
    }

    static void SetNow(int64_t seconds) { engine::setFixedWallClock(engine::WallTime{seconds, 0}); }
    // What the main thread does at the start of a frame.
    static void Frame() { engine::drainMainThreadQueue(); }
    static double Stamp(const char* key) { return engine::SettingsStore::getInstance()->getDoubleForKey(key); }
    static void SetStamp(const char* key, double value) {
        engine::SettingsStore::getInstance()->setDoubleForKey(key, value);
    }
    // Authenticated (and linked) as the backend would leave it.
    void SignIn(CParseUserData& data, bool linked = false) {
        data.parseUserSetAuthenticated();
        if (linked) data.facebookSetLinked(true, true);
        Frame();
        TakeCalls();
    }
    std::vector<uint8_t> ReadFile(const std::string& name) const {
        std::vector<uint8_t> bytes;
        engine::FileUtils::getInstance()->getDataFromFile(m_cDir.file(name), bytes);
        return bytes;
    }
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::FILE* file = std::fopen(m_cDir.file(name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    std::vector<std::string> TakeCalls() { return std::exchange(m_vecCalls, {}); }
    // The online files in the scratch path (the settings store's own aside).
    std::vector<std::string> OnlineFiles() const {
        std::vector<std::string> names;
        for (const std::string& name : m_cDir.names()) {
            if (name.rfind("dat", 0) == 0) names.push_back(name);
        }
        return names;
    }

    ScratchDirectory m_cDir;
    std::vector<std::string> m_vecCalls;

private:
    std::string m_strPreviousPath;
};

}  // namespace online_test
