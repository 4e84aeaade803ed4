// The screen-shot paths the Java side asks for: they must name the files in
// the same cache directory that launch makes from the writable path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bridges/BridgeQueries.h"
#include "engine/storage/FileUtils.h"

namespace {

struct ScreenShotCase {
    std::string writablePath;
    std::string screenShotDirectory;
};

}  // namespace

TEST(BridgeQueries, ScreenShotsLieInTheCacheDirectoryBesideTheWritablePath) {
    // Setting a writable path creates it: keep every path inside a scratch
    // directory, the relative ones too.
    std::string scratchTemplate = testing::TempDir() + "velmo-bridge-queries-XXXXXX";
    ASSERT_NE(mkdtemp(scratchTemplate.data()), nullptr);
    const std::string scratch = scratchTemplate;
    const std::filesystem::path previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(scratch);

    const ScreenShotCase cases[] = {
        {scratch + "/data/app/files/", scratch + "/data/app/cache/screen_shot/"},
        {scratch + "/data/app/files", scratch + "/data/app/cache/screen_shot/"},
        // A separator in first place is no parent's: the path stays whole.
        {"\\x/", "\\x/cache/screen_shot/"},
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const ScreenShotCase& c : cases) {
        files->setWritablePath(c.writablePath);
        EXPECT_EQ(CBridgeQueries::GetScreenShotPanelScore(), c.screenShotDirectory + "panel_score.png")
            << c.writablePath;
        EXPECT_EQ(CBridgeQueries::GetScreenShotPanelTitle(), c.screenShotDirectory + "panel_title.png")
            << c.writablePath;
    }

    std::filesystem::current_path(previousDirectory);
    std::filesystem::remove_all(scratch);
}

// The Java side opens the page by its numeric id and the policy in a browser
// over https; a placeholder of another form breaks both dialogs.
TEST(BridgeQueries, PageToLikeIsANumericIdAndPrivacyPolicyAnHttpsAddress) {
    const std::string page = CBridgeQueries::GetFacebookPageToLike();
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(page.find_first_not_of("0123456789"), std::string::npos) << page;

    const std::string policy = CBridgeQueries::GetPrivacyPolicyUrl();
    const std::string scheme = "https://";
    ASSERT_EQ(policy.compare(0, scheme.size(), scheme), 0) << policy;
    const std::string host = policy.substr(scheme.size(), policy.find('/', scheme.size()) - scheme.size());
    EXPECT_NE(host.find('.'), std::string::npos) << policy;
    EXPECT_EQ(host.find_first_of(" @"), std::string::npos) << policy;
}
