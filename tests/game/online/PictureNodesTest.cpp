// test-label: render
// The picture nodes against a loopback server standing for the Graph API
// and the promotion host: a cached fresh picture shows without a request
// (the friend's at the first poll, the invite's and the icon's at once); a
// missing one shows the placeholder, then the picture once the download
// lands; a stale one is fetched again; an answer that never comes or a
// file that is no picture keeps the polling going.
#include <gtest/gtest.h>
#include <unistd.h>  // symlink
#include <utime.h>   // utime, to age cached files

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "online/GraphRequests.h"
#include "online/ParseUserData.h"
#include "online_ui/IconPromo.h"
#include "online_ui/ProfilePicture.h"
#include "support/LocalHttpServer.h"
#include "support/WaitUntil.h"
#include "support/online/OnlineScreenFixture.h"

using namespace engine;
using namespace online_test;
using engine::testing_http::CannedReply;
using engine::testing_http::LocalHttpServer;
using engine::testing_http::ReceivedRequest;

namespace {

// Cache() takes a case's age away from this to get the file's modification time, so the ages are
// true only while the game's clock reads the same second.
constexpr int64_t NOW = 1700000000;
constexpr int64_t DAY = 86400;

// Encodes a plain 8 by 8 RGBA square in memory. The same bytes serve as the content of a good
// cache file and as the server's default answer.
std::string Png() {
    std::vector<uint8_t> rgba(8 * 8 * 4, 200);
    std::vector<uint8_t> png;
    encodePng(rgba.data(), 8, 8, true, png);
    return std::string(png.begin(), png.end());
}

class PictureNodesTest : public OnlineScreenTest {
protected:
    PictureNodesTest()
        : m_cServer([this](const ReceivedRequest& request) {
              if (request.target.find("never") != std::string::npos) return CannedReply(200, "", true);
              CannedReply reply(200, m_strBody);
              reply.holdUntilReleased = request.target.find("held") != std::string::npos;
              return reply;
          }) {}

    // The server must run before its url is handed to the Graph requests. A failed ASSERT in SetUp
    // makes gtest skip the test body.
    void SetUp() override {
        OnlineScreenTest::SetUp();
        ASSERT_TRUE(m_cServer.start());
        Parse().GetGraphRequests().SetBaseUrl(m_cServer.url(""));
    }
    void TearDown() override {
        // The server stops first because its handler uses members of this fixture.
        m_cServer.stop();
        OnlineScreenTest::TearDown();
    }

    // A file in the cache folder, ageSeconds old by the pinned clock.
    void Cache(const std::string& folder, const std::string& name, int64_t ageSeconds, const std::string& body) {
        // The folder argument brings its own trailing slash, as in "profile_pics/".
        const std::string path = CacheDir() + folder + name;
        // The temporary stream closes at the end of this statement. It has to be closed before
        // utime, or its last write would set the file's time back to the present.
        std::ofstream(path, std::ios::binary) << body;
        utimbuf times{static_cast<time_t>(NOW - ageSeconds), static_cast<time_t>(NOW - ageSeconds)};
        ::utime(path.c_str(), &times);
    }
    // Frames until the condition holds, at most seconds of them.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        // Five seconds make 300 frames. The short sleep gives the server and the download real
        // time, since frames alone would be over before an answer could arrive.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
            if (condition()) return true;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // Counts from the server's start, which is why the looping tests compare with a count taken
    // before each case.
    size_t Requests() const { return m_cServer.received().size(); }

    std::string m_strBody = Png();
    LocalHttpServer m_cServer;
};

TEST_F(PictureNodesTest, FriendPictureFromTheCacheOrTheGraph) {
    struct Case {
        const char* id;
        int64_t cachedAge;  // < 0: not cached
        bool fetched;
    };
    // One day old is still fresh, four days old is fetched again, and -1 writes no file.
    for (const Case& c : {Case{"111", DAY, false}, Case{"222", -1, true}, Case{"333", 4 * DAY, true}}) {
        if (c.cachedAge >= 0) Cache("profile_pics/", c.id, c.cachedAge, Png());
        // Taken before the node exists, because creating it may already send the request.
        const size_t before = Requests();
        CProfilePictureFriend* picture =
            CProfilePictureFriend::createProfilePictureFriend(0.f, c.id, nullptr, scene(), 0, 1);
        ASSERT_NE(picture, nullptr);
        picture->setContentSize2(Size(68.f, 68.f));
        EXPECT_TRUE(picture->IsLoading()) << c.id << ": the friend variant always polls";
        EXPECT_FALSE(picture->IsPictureShown());
        if (c.fetched) {
            // No frame is stepped between the creation and this wait, so the request has to leave
            // without one.
            ASSERT_TRUE(m_cServer.waitForRequests(before + 1, std::chrono::seconds(5))) << c.id;
            EXPECT_EQ(m_cServer.received().back().target, std::string("/") + c.id + "/picture?type=square");
        }
        EXPECT_TRUE(StepUntil([&] { return picture->IsPictureShown(); }, 5.f)) << c.id;
        EXPECT_FALSE(picture->IsLoading());
        // The exact count also catches a second request for the same picture.
        EXPECT_EQ(Requests(), before + (c.fetched ? 1 : 0)) << c.id;
        // The product is the width as drawn, so the 68 asked for above must hold whatever size the
        // loaded picture has.
        EXPECT_NEAR(picture->getScale() * picture->getContentSize().width, 68.f, 0.5f);
    }
}

TEST_F(PictureNodesTest, InvitePictureCachedShowsAtOnceMissingComesLater) {
    Cache("invite_pics/", "fresh_n", DAY, Png());
    // The url points at the server too, so a needless request by the cached node would show in the
    // count at the end.
    CProfilePictureInvite* cached = CProfilePictureInvite::createProfilePictureInvite(
        0.f, m_cServer.url("/pics/fresh_n.jpg").c_str(), "fresh_n", scene(), 0, 1);
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(cached->IsPictureShown());
    EXPECT_FALSE(cached->IsLoading());

    CProfilePictureInvite* missing = CProfilePictureInvite::createProfilePictureInvite(
        0.f, m_cServer.url("/pics/new_n.jpg").c_str(), "new_n", scene(), 0, 1);
    EXPECT_TRUE(missing->IsLoading());
    ASSERT_TRUE(m_cServer.waitForRequests(1, std::chrono::seconds(5)));
    EXPECT_EQ(m_cServer.received()[0].target, "/pics/new_n.jpg");
    EXPECT_TRUE(StepUntil([&] { return missing->IsPictureShown(); }, 5.f));
    EXPECT_EQ(Requests(), 1u) << "the cached one asked for nothing";
}

TEST_F(PictureNodesTest, PromotionIconByAge) {
    struct Case {
        const char* name;
        int64_t cachedAge;
        bool fetched;
    };
    // Eight days old is still good for an icon and fifteen is not, a longer life than a friend's
    // picture has.
    for (const Case& c :
         {Case{"promo-a", 8 * DAY, false}, Case{"promo-b", 15 * DAY, true}, Case{"promo-c", -1, true}}) {
        if (c.cachedAge >= 0) Cache("icon_promo/", c.name, c.cachedAge, Png());
        const size_t before = Requests();
        CIconPromo* icon =
            CIconPromo::createIconPromo(c.name, m_cServer.url(std::string("/icons/") + c.name).c_str(), 0.f);
        ASSERT_NE(icon, nullptr);
        scene()->addChild(icon);
        // The size is there before the picture is, so a layout need not wait for the download.
        EXPECT_TRUE(icon->getContentSize() == Size(80.f, 80.f));
        // Checked before any frame is stepped: a cached icon has to be up as soon as it is
        // created.
        EXPECT_EQ(icon->IsIconShown(), !c.fetched) << c.name;
        EXPECT_TRUE(StepUntil([&] { return icon->IsIconShown(); }, 5.f)) << c.name;
        EXPECT_FALSE(icon->IsPolling());
        EXPECT_EQ(Requests(), before + (c.fetched ? 1 : 0)) << c.name;
    }
}

// A fresh icon reached through a planted link counts as missing: its age is
// not read through the link, it is fetched again, and the answer replaces
// the link instead of writing through it.
TEST_F(PictureNodesTest, AnIconBehindALinkIsFetchedAgain) {
    const std::string elsewhere = CacheDir() + "../elsewhere.png";
    std::ofstream(elsewhere, std::ios::binary) << "not the icon";
    ASSERT_EQ(::symlink(elsewhere.c_str(), (CacheDir() + "icon_promo/promo-l").c_str()), 0);
    const size_t before = Requests();
    CIconPromo* icon = CIconPromo::createIconPromo("promo-l", m_cServer.url("/icons/promo-l").c_str(), 0.f);
    ASSERT_NE(icon, nullptr);
    scene()->addChild(icon);
    EXPECT_TRUE(StepUntil([&] { return icon->IsIconShown(); }, 5.f));
    EXPECT_EQ(Requests(), before + 1);
    std::ifstream in(elsewhere, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the icon");
}

// Leaving the title screen takes its icons along, and their downloads: an
// answer that comes after writes nothing.
TEST_F(PictureNodesTest, AnIconsDownloadEndsWithIt) {
    CIconPromo* icon = CIconPromo::createIconPromo("promo-left", m_cServer.url("/icons/held").c_str(), 0.f);
    ASSERT_NE(icon, nullptr);
    scene()->addChild(icon);
    ASSERT_TRUE(m_cServer.waitForRequests(1, std::chrono::seconds(5)));
    scene()->removeChild(icon);
    m_cServer.releaseHeld();
    StepSeconds(2.f);
    EXPECT_FALSE(std::ifstream(CacheDir() + "icon_promo/promo-left").good()) << "the left icon's answer was written";
}

TEST_F(PictureNodesTest, NoAnswerOrNoPictureKeepsPolling) {
    CProfilePictureInvite* waiting = CProfilePictureInvite::createProfilePictureInvite(
        0.f, m_cServer.url("/pics/never_n.jpg").c_str(), "never_n", scene(), 0, 1);
    // Old enough to be fetched again, and empty, so the cached copy cannot stand in for the
    // picture.
    Cache("icon_promo/", "broken", 15 * DAY, "");
    // Changed before the icon is made. The request already under way has "never" in its target and
    // does not read the body.
    m_strBody = "this is no picture";
    CIconPromo* broken = CIconPromo::createIconPromo("broken", m_cServer.url("/icons/broken").c_str(), 0.f);
    scene()->addChild(broken);
    ASSERT_TRUE(m_cServer.waitForRequests(2, std::chrono::seconds(5)));
    StepSeconds(4.f);
    EXPECT_TRUE(waiting->IsLoading());
    EXPECT_FALSE(waiting->IsPictureShown());
    EXPECT_TRUE(broken->IsPolling());
    EXPECT_FALSE(broken->IsIconShown());
}

TEST_F(PictureNodesTest, HostileNamesTouchNoFile) {
    // Joined to a cache folder, this name would lead out of it to the folder above. Creation still
    // gives a node, but one that does not poll.
    CIconPromo* icon = CIconPromo::createIconPromo("../dat0.bin", m_cServer.url("/icons/x").c_str(), 0.f);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->IsPolling());
    // A second of frames gives a late request the chance to show up in the count.
    StepSeconds(1.f);
    EXPECT_EQ(Requests(), 0u);
}

}  // namespace
