// test-label: e2e
// velmo --online-fixture with the committed sample, headless: the launch
// restores the authentication and writes the record and the caches, and a
// second launch has the cached lists the moment it starts. The sample's
// Graph addresses are pointed at a loopback server of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>  // readlink, to find the host beside this test

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/storage/FileUtils.h"
#include "online/ParseUserData.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchDirectory.h"

using engine::testing_http::CannedReply;
using engine::testing_http::LocalHttpServer;

namespace {

std::string HostPath() {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, length > 0 ? size_t(length) : 0);
    return path.substr(0, path.rfind('/')) + "/../desktop/velmo";
}

std::string SamplePath() { return std::string(VELMO_SOURCE_DIR) + "/desktop/online-fixture-sample.txt"; }

std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The host's whole output (its log goes to stderr).
std::string RunHost(const std::string& arguments) {
    const std::string command = HostPath() + " --headless --fixed-step --frames 2000 " + arguments + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        EXPECT_EQ(pclose(pipe), 0) << output;
    }
    return output;
}

TEST(OnlineFixtureRun, LaunchRestoresTheUserAndTheNextLaunchHasTheCachedLists) {
    LocalHttpServer graph([](const auto&) { return CannedReply(200, "picture"); });
    ASSERT_TRUE(graph.start());
    ScratchDirectory dir;
    std::string sample = ReadAll(SamplePath());
    ASSERT_NE(sample.find("on establishAuthentication"), std::string::npos) << SamplePath();
    const std::string placeholder = "http://127.0.0.1:8080";
    for (size_t at; (at = sample.find(placeholder)) != std::string::npos;)
        sample.replace(at, placeholder.size(), graph.url(""));
    std::ofstream(dir.file("online-fixture.txt")) << sample;
    const std::string arguments =
        "--data-dir " + dir.file("files/") + " --online-fixture " + dir.file("online-fixture.txt");

    const std::string first = RunHost(arguments);
    EXPECT_NE(
        first.find(
            "online fixture: at launch 0 Facebook friends, 0 friends who play, 0 invitable friends, 0 promotions"),
        std::string::npos)
        << first;
    EXPECT_NE(first.find("ParseXDelegate parseUserSetObjectId = fixture-user-1"), std::string::npos) << first;
    EXPECT_NE(first.find("ParseXDelegate parseUserSetObjectId, user logged to facebook = fixture-user-1"),
              std::string::npos);
    EXPECT_EQ(first.find("fixture-access-token"), std::string::npos) << "the token is never logged";

    // What the run left, read as the next launch reads it.
    const std::string previousPath = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(dir.file("files/"));
    {
        CParseUserData saved;
        saved.LoadCacheInviteFriends();
        saved.LoadCacheFacebookFriends();
        saved.LoadCacheParseFriends();
        saved.LoadCachePromos();
        saved.LoadMyDataLocal();
        EXPECT_TRUE(saved.IsMyDataLoaded());
        EXPECT_EQ(saved.GetMyObjectId(), "fixture-user-1");
        EXPECT_EQ(saved.GetMyFacebookId(), "100001");
        EXPECT_TRUE(saved.GetMyFacebookLinked());
        EXPECT_EQ(saved.GetFacebookFriendsCount(), 3);
        ASSERT_EQ(saved.GetParseFriendsCount(), 2);
        EXPECT_EQ(saved.GetParseFriend(0)->firstName, "Grace");
        ASSERT_EQ(saved.GetInviteFriendsCount(), 2);
        EXPECT_EQ(saved.GetInviteFriend(1)->pictureName, "knuth_n");
        EXPECT_EQ(saved.GetInviteFriend(1)->pictureUrl, graph.url("/pics/knuth_n.jpg"));
        EXPECT_EQ(saved.GetPromosCount(), 2);
    }
    engine::FileUtils::getInstance()->setWritablePath(previousPath);

    const std::string second = RunHost(arguments);
    EXPECT_NE(
        second.find(
            "online fixture: at launch 3 Facebook friends, 2 friends who play, 2 invitable friends, 2 promotions"),
        std::string::npos)
        << second;
    EXPECT_NE(second.find("ParseXDelegate parseUserSetObjectId, user logged to facebook = fixture-user-1"),
              std::string::npos);
    // What the title screen shows asks for its pictures: the friend strip's
    // portraits and the promotion icons, nothing else.
    const std::set<std::string> shown = {"/100001/picture?type=square", "/100002/picture?type=square",
                                         "/100003/picture?type=square", "/pics/promo-linker.png",
                                         "/pics/promo-beads.png"};
    for (const auto& request : graph.received()) EXPECT_EQ(shown.count(request.target), 1u) << request.target;
}

}  // namespace
