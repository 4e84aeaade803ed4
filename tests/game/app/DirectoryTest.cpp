// The directory helpers and the cache directory and search paths launch
// derives from the writable path.
#include "util/Directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppData.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

using engine_test::LogCapture;

namespace {

bool IsDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(Directory, UpOneDirectoryCutsAfterTheLastInnerSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/data/app/files/", "/data/data/app/"},
        {"/data/data/app/files", "/data/data/app/"},
        {"C:\\game\\files\\", "C:\\game\\"},
        {"a/b\\c", "a/b\\"},
        {"/files/", "/files/"},  // the leading separator is not looked at
        {"files/", "files/"},    // the only separator is the last character
        {"/files", "/files"},    // nor is the first one looked at
        {"files", "files"},
        {"a/", "a/"},
        {"//", "//"},
        {"", ""},
    };
    for (const auto& [path, parent] : cases) EXPECT_EQ(UpOneDirectory(path), parent) << path;
}

TEST(Directory, MakeDirectoryRecursiveCreatesEveryMissingParent) {
    ScratchDirectory dir;
    const std::string a = dir.file("a");
    ASSERT_TRUE(MakeDirectory(a));
    LogCapture log;
    EXPECT_TRUE(MakeDirectoryRecursive(a + "/b/c/"));
    EXPECT_TRUE(IsDirectory(a + "/b"));
    EXPECT_TRUE(IsDirectory(a + "/b/c"));
    // a/b is made before a/b/c, and nothing is asked of a, which exists.
    std::vector<std::string> made;
    for (const std::string& line : log.lines()) made.push_back(line);
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.back(), "Create directory: " + a + "/b/c");
    EXPECT_TRUE(log.contains("Create directory: " + a + "/b"));
    EXPECT_FALSE(log.contains("Create directory: " + a));

    log.clear();
    EXPECT_TRUE(MakeDirectory(a + "/b"));
    EXPECT_TRUE(log.lines().empty()) << "an existing directory is not made again";
}

TEST(Directory, FailuresAreReported) {
    ScratchDirectory dir;
    EXPECT_FALSE(MakeDirectoryRecursive(""));
    // A file where a parent should be: nothing below it can be made.
    std::FILE* file = std::fopen(dir.file("plain").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_FALSE(MakeDirectoryRecursive(dir.file("plain/x/y/")));
    EXPECT_FALSE(MakeDirectoryFromFilePath(dir.file("plain/x/shot.png")));
}

TEST(Directory, MakeDirectoryFromFilePathMakesTheFilesFolder) {
    ScratchDirectory dir;
    EXPECT_TRUE(MakeDirectoryFromFilePath(dir.file("cache/screen_shot/shot.png")));
    EXPECT_TRUE(IsDirectory(dir.file("cache/screen_shot")));
    EXPECT_FALSE(IsDirectory(dir.file("cache/screen_shot/shot.png")));
    EXPECT_FALSE(MakeDirectoryFromFilePath("shot.png"));
}

TEST(AppData, CacheDirectoryAndSearchPathsOfAWritablePath) {
    // Inside the game's own folder: the one above may be shared (a --data-dir under /tmp).
    EXPECT_EQ(CacheDirectoryFor("/data/data/app/files/"), "/data/data/app/files/cache/");
    const std::vector<std::string> expected = {
        "/data/data/app/files/",
        "/data/data/app/files/cache/",
        "/data/data/app/files/cache/profile_pics/",
        "/data/data/app/files/cache/invite_pics/",
        "/data/data/app/files/cache/screen_shot/",
        "/data/data/app/files/cache/icon_promo/",
    };
    EXPECT_EQ(CAppData::SearchPathsFor("/data/data/app/files/"), expected);
}

}  // namespace
