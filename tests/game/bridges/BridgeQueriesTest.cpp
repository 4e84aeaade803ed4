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
