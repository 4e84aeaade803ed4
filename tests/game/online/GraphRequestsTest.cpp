// test-label: threads
// The Graph API requests against a loopback server the test starts: the
// pictures land in their cache folders whole or not at all, hostile names
// are refused, deletions and the give-item story carry their method, path
// and form, and the access token reaches no log line. The test thread
// plays the main thread: it drains the main-thread queue while it waits.
#include <dirent.h>  // opendir, to list a cache folder
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "online/ParseUserData.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/WaitUntil.h"
#include "support/online/OnlineFixture.h"
#include "util/Directory.h"

using engine::testing_http::CannedReply;
using engine::testing_http::LocalHttpServer;
using engine::testing_http::ReceivedRequest;
using engine_test::LogCapture;
using namespace online_test;
using namespace std::chrono_literals;

namespace {

// The length is passed explicitly because the bytes hold a NUL: built from the literal alone, the
// string would stop after 23 bytes, and a file cut at that point would pass the comparison.
const std::string PICTURE("\x89PNG\r\n\x1a\n picture bytes \0 and more", 32);
const std::string TOKEN = "EAAB/secret&token=1";
const std::string TOKEN_ESCAPED = "EAAB%2Fsecret%26token%3D1";

// The first match decides, so the failing prefixes are tested before the picture rule. The profile
// address is searched for anywhere in the target, since the id comes before it; the other rules
// test the start. What is left, here the deletions and the story, gets a success answer.
CannedReply Route(const ReceivedRequest& r) {
    if (r.target.rfind("/missing", 0) == 0) return {404, "no such picture"};
    // One byte over the limit is the smallest body the download has to turn down.
    if (r.target.rfind("/huge", 0) == 0) return {200, std::string(CGraphRequests::PICTURE_MAX_BYTES + 1, 'x')};
    if (r.target.find("/picture?type=square") != std::string::npos || r.target.rfind("/pics/", 0) == 0) {
        return {200, PICTURE};
    }
    return {200, "{\"success\":true}"};
}

// Runs the requests through a real HttpClient, so answers arrive from another thread and take
// effect when a test runs Frame(). The server's request list is never cleared within a test, which
// makes the counts given to RunUntilServed and waitForRequests totals since SetUp.
class GraphRequestsTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The cache directory is inside the writable path.
        engine::FileUtils::getInstance()->setWritablePath(m_cDir.file("files/"));
        MakeDirectoryRecursive(m_cDir.file("files/"));
        MakeDirectoryRecursive(ProfileFolder());
        MakeDirectoryRecursive(InviteFolder());
        // Downloaded files get real modification times from the file system, so the fixture's
        // clock starts at the real time as well. Tests then age a picture by moving this clock,
        // not by touching the file.
        SetNow(std::time(nullptr));
        ASSERT_TRUE(m_cServer.start());
        m_pcData = std::make_unique<CParseUserData>(&m_cClient);
        // Requests built from an id go to this base, so they reach the loopback server. Invite
        // pictures bring a full address of their own.
        m_pcData->GetGraphRequests().SetBaseUrl(m_cServer.url(""));
    }
    void TearDown() override {
        // The data object was given a pointer to the client, so it goes first; the client stops
        // before the server it talks to.
        m_pcData.reset();
        m_cClient.shutdown();
        m_cServer.stop();
        OnlineTest::TearDown();
    }

    std::string ProfileFolder() const { return m_cDir.file("files/cache/profile_pics/"); }
    std::string InviteFolder() const { return m_cDir.file("files/cache/invite_pics/"); }
    // A folder that can't be opened gives an empty list, just as an empty folder does. The names
    // are sorted because readdir promises no order.
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* listing = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(listing)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(listing);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Frames until the server has had count requests and their answers ran.
    void RunUntilServed(size_t count) {
        // A failed ASSERT here returns from this helper only; the calling test carries on after
        // it.
        ASSERT_TRUE(engine_test::waitUntil(
            [&] {
                Frame();
                // The wait accepts more requests than asked for, so a test that must rule out an
                // extra one checks the exact number itself.
                return m_cServer.received().size() >= count;
            },
            5s));
        // The answers come back through the main-thread queue a moment later.
        for (int i = 0; i < 50; ++i) {
            Frame();
            std::this_thread::sleep_for(2ms);
        }
    }
    // Compares the whole content, bytes after a NUL included, so a truncated file doesn't pass.
    static bool FileHolds(const std::string& path, const std::string& bytes) {
        std::vector<uint8_t> data;
        engine::FileUtils::getInstance()->getDataFromFile(path, data);
        return std::string(data.begin(), data.end()) == bytes;
    }

    LocalHttpServer m_cServer{Route};
    engine::HttpClient m_cClient;
    std::unique_ptr<CParseUserData> m_pcData;
};

TEST_F(GraphRequestsTest, ProfilePictureLandsUnderItsIdAndIsKeptThreeDays) {
    const int64_t start = std::time(nullptr);
    m_pcData->DownloadFacebookProfilePictureFriendSingle("1001");
    RunUntilServed(1);
    ASSERT_EQ(m_cServer.received().size(), 1u);
    EXPECT_EQ(m_cServer.received()[0].method, "GET");
    EXPECT_EQ(m_cServer.received()[0].target, "/1001/picture?type=square");
    EXPECT_TRUE(FileHolds(ProfileFolder() + "1001", PICTURE));
    EXPECT_EQ(Names(ProfileFolder()), (std::vector<std::string>{"1001"}));

    // Two days are 172800 s, under the three-day limit of 259200 s; the four days used further
    // down are 345600 s and pass it.
    SetNow(start + 2 * 86400);
    m_pcData->DownloadFacebookProfilePictureFriendSingle("1001");
    for (int i = 0; i < 20; ++i) Frame();
    // One request has already been counted, so waiting for two means waiting for one more, which
    // must not come.
    EXPECT_FALSE(m_cServer.waitForRequests(2, 200ms)) << "two days old: not fetched again";

    SetNow(start + 4 * 86400);
    m_pcData->DownloadFacebookProfilePictureFriendSingle("1001");
    RunUntilServed(2);
    EXPECT_EQ(m_cServer.received().size(), 2u) << "four days old: fetched again";

    // A deleted picture is fetched at the next ask.
    std::remove((ProfileFolder() + "1001").c_str());
    m_pcData->DownloadFacebookProfilePictureFriendSingle("1001");
    RunUntilServed(3);
    EXPECT_TRUE(FileHolds(ProfileFolder() + "1001", PICTURE));
}

TEST_F(GraphRequestsTest, InvitePictureComesFromItsFullAddress) {
    // The second argument alone names the file: the picture is stored as "t_n", without the
    // address's ".jpg".
    m_pcData->DownloadFacebookProfilePictureInviteSingle(m_cServer.url("/pics/t_n.jpg").c_str(), "t_n");
    RunUntilServed(1);
    EXPECT_EQ(m_cServer.received()[0].target, "/pics/t_n.jpg");
    EXPECT_TRUE(FileHolds(InviteFolder() + "t_n", PICTURE));
    EXPECT_TRUE(Names(ProfileFolder()).empty());
}

TEST_F(GraphRequestsTest, FailedDownloadsLeaveNoFile) {
    // A port of 127.0.0.1 where nothing listens: the server's, once stopped.
    LocalHttpServer gone(Route);
    ASSERT_TRUE(gone.start());
    const std::string refused = gone.url("/pics/r_n.jpg");
    gone.stop();

    m_pcData->DownloadFacebookProfilePictureInviteSingle(m_cServer.url("/missing/a_n.jpg").c_str(), "a_n");
    m_pcData->DownloadFacebookProfilePictureInviteSingle(m_cServer.url("/huge/b_n.jpg").c_str(), "b_n");
    m_pcData->DownloadFacebookProfilePictureInviteSingle(refused.c_str(), "r_n");
    // Two, not three: the refused connection never reaches the server.
    RunUntilServed(2);
    // The refused download leaves no request to count, so it gets about 200 ms of frames in which
    // to fail and clean up.
    for (int i = 0; i < 200; ++i) {
        Frame();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(Names(InviteFolder()).empty()) << "no picture, no partial or temporary file";
}

TEST_F(GraphRequestsTest, HostileFileNamesAreRefused) {
    LogCapture log;
    // The name with a NUL needs its length of 3, or it would shrink to the harmless "a".
    const std::vector<std::string> names = {
        "", ".", "..", "../dat0.bin", "a/b", "a\\b", std::string("a\0b", 3), "/etc/passwd"};
    for (const std::string& name : names) {
        m_pcData->GetGraphRequests().DownloadInvitePicture(m_cServer.url("/pics/x.jpg"), name);
        m_pcData->GetGraphRequests().DownloadProfilePicture(name);
    }
    for (int i = 0; i < 20; ++i) Frame();
    // A refusal has to come before any traffic, so the server must see nothing.
    EXPECT_FALSE(m_cServer.waitForRequests(1, 200ms));
    size_t refusals = 0;
    for (const std::string& line : log.lines())
        refusals += line == "Graph picture refused: its name is no plain file name";
    // Eight names, each tried as an invite picture and as a profile picture, make 16 refusals.
    EXPECT_EQ(refusals, 2 * names.size());
    // The parent folder is listed because that is where an escape would show: "../dat0.bin" taken
    // from a picture folder would land beside the two folders.
    EXPECT_TRUE(Names(m_cDir.file("files/cache/")).size() == 2) << "only the two picture folders";

    // An odd but plain id is escaped into the address and kept as the name.
    m_pcData->DownloadFacebookProfilePictureFriendSingle("10 01?x=y#z");
    RunUntilServed(1);
    // Unescaped, the "?" would start the query and the "#" would cut the address off, so the
    // server would see another id.
    EXPECT_EQ(m_cServer.received()[0].target, "/10%2001%3Fx%3Dy%23z/picture?type=square");
    EXPECT_TRUE(FileHolds(ProfileFolder() + "10 01?x=y#z", PICTURE));
}

TEST_F(GraphRequestsTest, RequestDeletionsAndTheGiveItemStory) {
    LogCapture log;
    CParseUserData& data = *m_pcData;
    data.PerformCleanAllData(false);
    // This id is what marks a request from "1001" as the player's own further down.
    data.facebookSetIdAndName("1001", "Ada Lovelace");

    // Without a token no story goes out, and no request is even looked at.
    data.PublishOpenGraphGiveItem(1, 2);
    data.socialSetFacebookRetrieveRequest("r/0", "1001", "mine", "t");
    Frame();
    EXPECT_FALSE(m_cServer.waitForRequests(1, 100ms));

    data.facebookSetAccessToken(TOKEN.c_str());
    data.socialSetFacebookRetrieveRequest("r/1", "1001", "mine", "t");  // the player's own: deleted at once
    data.socialSetFacebookRetrieveRequest("r2", "2002", "gift", "t");
    data.socialSetFacebookRetrieveRequest("r3", "2003", "life", "t");
    Frame();
    RunUntilServed(1);
    // The player's own request was deleted without entering the map; the two from other senders
    // wait there for the completion.
    EXPECT_EQ(data.GetFacebookRequests().count("r/1"), 0u);
    ASSERT_EQ(data.GetFacebookRequests().size(), 2u);

    data.socialFacebookRequestsRetrieveDone(true);
    Frame();
    // The total is now three: the earlier deletion and one for each request in the map.
    RunUntilServed(3);
    data.PublishOpenGraphGiveItem(0, 0);
    RunUntilServed(4);

    const std::vector<ReceivedRequest> got = m_cServer.received();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].method, "DELETE");
    EXPECT_EQ(got[0].target, "/r%2F1?access_token=" + TOKEN_ESCAPED);
    // The two deletions may reach the server in either order, so they are sorted before comparing.
    std::vector<std::string> deleted = {got[1].target, got[2].target};
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted,
              (std::vector<std::string>{"/r2?access_token=" + TOKEN_ESCAPED, "/r3?access_token=" + TOKEN_ESCAPED}));
    EXPECT_EQ(got[1].method, "DELETE");
    EXPECT_EQ(got[2].method, "DELETE");
    EXPECT_EQ(got[3].method, "POST");
    EXPECT_EQ(got[3].target, "/me/pramble:give");
    EXPECT_EQ(got[3].body, "item=000000000000000&access_token=" + TOKEN_ESCAPED);

    // The map is kept: the next completion deletes the same requests again.
    data.socialFacebookRequestsRetrieveDone(false);
    Frame();
    RunUntilServed(6);
    EXPECT_EQ(m_cServer.received().size(), 6u);

    // Both pieces are free of characters that get escaped, so they would show up in the raw token
    // and in its escaped form alike.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("EAAB"), std::string::npos) << line;
    }
}

}  // namespace
