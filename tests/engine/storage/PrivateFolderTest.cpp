#include "engine/storage/PrivateFolder.h"

#include <fcntl.h>  // AT_FDCWD
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScratchDirectory.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t Permissions(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(PrivateFolder, FoldersAreThePlayersAloneAndFilesGoWhole) {
    ScratchDirectory dir;
    const engine::PrivateFolder cache(dir.path(), "cache");
    ASSERT_TRUE(cache.isOpen());
    ASSERT_TRUE(cache.makeFolders("profile_pics/"));
    ASSERT_TRUE(cache.writeFile("icon_promo/linker", "icon", 4));
    for (const char* folder : {"cache", "cache/profile_pics", "cache/icon_promo"}) {
        EXPECT_EQ(Permissions(dir.file(folder)), 0700u) << folder;
    }
    EXPECT_EQ(ReadText(dir.file("cache/icon_promo/linker")), "icon");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(cache.readFile("icon_promo/linker", bytes));
    EXPECT_EQ(AsText(bytes), "icon");
    EXPECT_FALSE(cache.readFile("icon_promo/missing", bytes));
    EXPECT_TRUE(bytes.empty());
}

// Someone who can write the cache plants links on the way, aiming at a
// folder and a file of the player's: no read or write goes through them.
TEST(PrivateFolder, PlantedLinksOnAnyComponentAreNotFollowed) {
    ScratchDirectory dir;
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0700), 0);
    std::ofstream(dir.file("elsewhere/secret")) << "secret";
    const engine::PrivateFolder cache(dir.path(), "cache");
    ASSERT_TRUE(cache.makeFolders("invite_pics/"));
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("cache/profile_pics").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("elsewhere/secret").c_str(), dir.file("cache/invite_pics/abc_n").c_str()), 0);

    struct Case {
        const char* what;
        const char* relative;
    };
    for (const Case& c : {Case{"a linked folder", "profile_pics/secret"}, Case{"a linked file", "invite_pics/abc_n"}}) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(cache.readFile(c.relative, bytes));
        cache.writeFile(c.relative, "planted", 7);
        EXPECT_EQ(ReadText(dir.file("elsewhere/secret")), "secret");
    }
    EXPECT_FALSE(cache.writeFile("profile_pics/new", "x", 1)) << "a linked folder takes no new file";
    EXPECT_NE(::access(dir.file("elsewhere/new").c_str(), F_OK), 0);

    // A link in place of the cache folder itself: nothing opens.
    ScratchDirectory other;
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), other.file("cache").c_str()), 0);
    const engine::PrivateFolder linked(other.path(), "cache");
    EXPECT_FALSE(linked.isOpen());
    EXPECT_FALSE(linked.writeFile("secret", "planted", 7));
    EXPECT_EQ(ReadText(dir.file("elsewhere/secret")), "secret");
}

// A pipe planted where a picture should be cannot hang the read.
TEST(PrivateFolder, OnlyPlainFilesAreRead) {
    ScratchDirectory dir;
    const engine::PrivateFolder cache(dir.path(), "cache");
    ASSERT_TRUE(cache.makeFolders("icon_promo/"));
    ASSERT_EQ(::mkfifo(dir.file("cache/icon_promo/pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("cache/icon_promo/folder").c_str(), 0700), 0);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(cache.readFile("icon_promo/pipe", bytes));
    EXPECT_FALSE(cache.readFile("icon_promo/folder", bytes));
}

// The age of a cached picture is read without following a link either: a
// link, a folder or a missing name has no time, so the picture is fetched
// again instead of trusting what the link points at.
TEST(PrivateFolder, OnlyAPlainFileHasAModificationTime) {
    ScratchDirectory dir;
    std::ofstream(dir.file("elsewhere")) << "fresh";
    const engine::PrivateFolder cache(dir.path(), "cache");
    ASSERT_TRUE(cache.writeFile("profile_pics/ada_n", "pic", 3));
    struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.file("cache/profile_pics/ada_n").c_str(), times, 0), 0);
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("cache/profile_pics/linked_n").c_str()), 0);
    ASSERT_TRUE(cache.makeFolders("profile_pics/folder_n/"));

    int64_t seconds = 0;
    EXPECT_TRUE(cache.modificationTime("profile_pics/ada_n", seconds));
    EXPECT_EQ(seconds, 1700000000);
    for (const char* name : {"profile_pics/linked_n", "profile_pics/folder_n", "profile_pics/missing_n"}) {
        EXPECT_FALSE(cache.modificationTime(name, seconds)) << name;
    }
}
