/*
 * Runs the shared FileUtils object against real files in a scratch directory: the default writable
 * path, lookup through search paths, whole-file reads, modification times and folder creation.
 * FileUtils is a process-wide singleton, so the fixture notes its writable and search paths before
 * a test and puts them back afterwards. The test of the default path also changes environment
 * variables through a scoped guard, and clears the writable path after each change so that the
 * default is worked out afresh.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "support/ScratchDirectory.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Restores the process-wide paths after each test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_writable = files()->getWritablePath();
        m_search = files()->getSearchPaths();
    }
    void TearDown() override {
        files()->setWritablePath(m_writable);
        files()->setSearchPaths(m_search);
    }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so the old paths
    // are back in place by the time this directory goes.
    ScratchDirectory m_dir;
    std::string m_writable;
    std::vector<std::string> m_search;
};

// Sets or unsets one environment variable for a scope.
class ScopedVariable {
public:
    // The old value is copied into a string before the change, because setenv may invalidate what
    // getenv returned. A null value unsets the variable, while "" sets it to empty, which is a
    // different case. The name is kept as a pointer and must outlive the object; the callers pass
    // literals.
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is unset again; one that existed
    // but was empty comes back as empty.
    ~ScopedVariable() { m_previous ? setenv(m_name, m_previous->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

}  // namespace

// With HOME unset the saves once fell back under /tmp, where another user
// could plant links; the home now comes from the password database.
TEST_F(FileUtilsTest, DefaultWritablePathLiesInTheUsersOwnHome) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // getpwuid returns static storage that a later call may overwrite, so the home is copied at
    // once.
    const std::string passwdHome = user->pw_dir;
    const std::string scratch = m_dir.path();
    struct Case {
        std::optional<std::string> xdgDataHome, home;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins and takes the application name directly; next comes an
    // absolute HOME with .local/share below it, and last the password database. Empty and relative
    // values count as unset: "relative/data" with a good HOME gives the HOME path.
    const Case cases[] = {
        {std::nullopt, std::nullopt, passwdHome + "/.local/share/storage-test-app/"},
        {std::nullopt, "", passwdHome + "/.local/share/storage-test-app/"},
        {std::nullopt, "relative/home", passwdHome + "/.local/share/storage-test-app/"},
        {std::nullopt, scratch + "home", scratch + "home/.local/share/storage-test-app/"},
        {scratch + "data", std::nullopt, scratch + "data/storage-test-app/"},
        {"relative/data", scratch + "home", scratch + "home/.local/share/storage-test-app/"},
    };
    files()->setApplicationName("storage-test-app");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "XDG_DATA_HOME " << c.xdgDataHome.value_or("unset") << ", HOME "
                                        << c.home.value_or("unset"));
        // Both guards end with the iteration, so each case starts from the real environment and
        // not from the case before.
        ScopedVariable data("XDG_DATA_HOME", c.xdgDataHome ? c.xdgDataHome->c_str() : nullptr);
        ScopedVariable home("HOME", c.home ? c.home->c_str() : nullptr);
        files()->setWritablePath("");  // back to the default
        EXPECT_EQ(files()->getWritablePath(), c.expected);
    }
    ::rmdir((passwdHome + "/.local/share/storage-test-app").c_str());
}

TEST_F(FileUtilsTest, WritablePathGetsItsSlashAndItsDirectory) {
    files()->setWritablePath(m_dir.file("data"));
    EXPECT_EQ(files()->getWritablePath(), m_dir.file("data/"));
    EXPECT_TRUE(files()->isDirectoryExist(m_dir.file("data")));
}

// a.png exists in the second folder alone and b.png in both, so b.png shows that the earlier path
// wins. A name found nowhere resolves to an empty string.
TEST_F(FileUtilsTest, NamesResolveThroughTheSearchPathsInOrder) {
    files()->createDirectory(m_dir.file("first"));
    files()->createDirectory(m_dir.file("second"));
    WriteText(m_dir.file("second/a.png"), "second");
    WriteText(m_dir.file("first/b.png"), "first");
    WriteText(m_dir.file("second/b.png"), "second");
    files()->setSearchPaths({m_dir.file("first"), m_dir.file("second")});

    EXPECT_EQ(files()->fullPathForFilename("a.png"), m_dir.file("second/a.png"));
    EXPECT_EQ(files()->fullPathForFilename("b.png"), m_dir.file("first/b.png"));
    EXPECT_EQ(files()->fullPathForFilename("c.png"), "");
    EXPECT_TRUE(files()->isFileExist("a.png"));
    EXPECT_FALSE(files()->isFileExist("c.png"));
    // A directory is not a file, and an absolute name stands for itself.
    EXPECT_FALSE(files()->isFileExist(m_dir.file("first")));
    EXPECT_TRUE(files()->isFileExist(m_dir.file("second/a.png")));

    // The true puts the path in front, although it is already listed last. b.png resolved to the
    // first folder a moment ago, so a remembered answer would fail here.
    files()->addSearchPath(m_dir.file("second"), true);
    EXPECT_EQ(files()->fullPathForFilename("b.png"), m_dir.file("second/b.png"));

    std::string text;
    ASSERT_TRUE(files()->getStringFromFile("b.png", text));
    EXPECT_EQ(text, "second");
    // text still holds "second" from the read before, so this shows that a failed read empties it.
    EXPECT_FALSE(files()->getStringFromFile("c.png", text));
    EXPECT_TRUE(text.empty());
}

TEST_F(FileUtilsTest, WholeFileReadsKeepEveryByte) {
    // Empty, around the smallest read and far past it (a font file's size).
    for (size_t size :
         {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097), size_t(10000), size_t(4033420)}) {
        std::string bytes(size, '\0');
        // As 7 is odd, any 256 bytes in a row take every value once, NUL and line ends included:
        // byte 37 is 259 mod 256 = 3.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
        WriteText(m_dir.file("blob"), bytes);
        std::vector<uint8_t> data;
        ASSERT_TRUE(files()->getDataFromFile(m_dir.file("blob"), data)) << size;
        EXPECT_EQ(std::string(data.begin(), data.end()), bytes) << size;
    }
}

TEST_F(FileUtilsTest, ModificationTime) {
    WriteText(m_dir.file("old"), "x");
    const utimbuf times{1000000000, 1000000000};
    ASSERT_EQ(utime(m_dir.file("old").c_str(), &times), 0);
    int64_t seconds = 0;
    ASSERT_TRUE(files()->getFileModificationTime(m_dir.file("old"), seconds));
    EXPECT_EQ(seconds, 1000000000);
    EXPECT_FALSE(files()->getFileModificationTime(m_dir.file("missing"), seconds));
}

// A trailing slash and an existing folder both count as success. A plain file in the parent's
// place and an empty path are failures.
TEST_F(FileUtilsTest, CreateDirectoryMakesEveryMissingParent) {
    EXPECT_TRUE(files()->createDirectory(m_dir.file("a/b/c/")));
    EXPECT_TRUE(files()->isDirectoryExist(m_dir.file("a/b")));
    EXPECT_TRUE(files()->isDirectoryExist(m_dir.file("a/b/c")));
    EXPECT_TRUE(files()->createDirectory(m_dir.file("a/b/c")));  // already there
    WriteText(m_dir.file("file"), "x");
    EXPECT_FALSE(files()->createDirectory(m_dir.file("file/sub")));
    EXPECT_FALSE(files()->createDirectory(""));
}
