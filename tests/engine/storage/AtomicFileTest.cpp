#include "engine/storage/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/ScratchDirectory.h"

namespace {

// Reads in binary mode, piece by piece. A file that cannot be opened gives the same empty string
// as an empty file.
std::string ReadText(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[256];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
        std::fclose(file);
    }
    return text;
}

// The ASSERT ends this helper only, so after a failed open the calling test still goes on.
void WriteText(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Masks off the file type bits so that the result compares directly with a mode such as 0600. A
// failed stat gives 0, which cannot pass for that mode.
mode_t Permissions(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// lstat looks at the link itself, whereas stat would follow it and report on the file behind it.
bool IsLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

// Another local user who can write the save folder plants a link where the
// temporary file used to be ("<target>.tmp") or at the target itself, aiming
// at a file of the player's: the save must never write through it.
TEST(AtomicFile, PlantedLinksAreNotFollowed) {
    struct Case {
        const char* what;
        const char* linkName;
    };
    const Case cases[] = {
        {"link at the old temporary name", "save.bin.tmp"},
        {"link at the target", "save.bin"},
    };
    for (const Case& c : cases) {
        for (const bool oneCall : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (oneCall ? ", one-call form" : ", writer"));
            ScratchDirectory dir;
            const std::string victim = dir.file("victim.txt");
            WriteText(victim, "the player's own file");
            ASSERT_EQ(::symlink(victim.c_str(), dir.file(c.linkName).c_str()), 0);

            const std::string target = dir.file("save.bin");
            const std::string data = "new save";
            if (oneCall) {
                ASSERT_TRUE(engine::writeFileAtomically(target, data.data(), data.size()));
            } else {
                engine::AtomicFileWriter writer;
                ASSERT_TRUE(writer.open(target));
                // Checked while the save is still open: the temporary file must be a real file,
                // not the planted link.
                EXPECT_FALSE(IsLink(writer.temporaryPath()));
                ASSERT_EQ(writer.write(data.data(), data.size()), data.size());
                ASSERT_TRUE(writer.commit());
            }
            EXPECT_EQ(ReadText(victim), "the player's own file");
            // The commit replaces a link standing at the target with a regular file, which is why
            // the victim keeps its text.
            EXPECT_FALSE(IsLink(target));
            EXPECT_EQ(ReadText(target), data);
        }
    }
}

TEST(AtomicFile, SavesAreTheOwnersAloneWhateverTheUmask) {
    ScratchDirectory dir;
    // With a umask of 0 nothing is masked out, so 0600 has to come from the writer itself. The
    // setting belongs to the whole process and is put back after the commit.
    const mode_t previous = ::umask(0);
    engine::AtomicFileWriter writer;
    ASSERT_TRUE(writer.open(dir.file("save.bin")));
    EXPECT_EQ(Permissions(writer.temporaryPath()), 0600u);
    ASSERT_TRUE(writer.commit());
    ::umask(previous);
    EXPECT_EQ(Permissions(dir.file("save.bin")), 0600u);
}

// Each replacement has its own temporary file: a second save started before
// the first commits neither truncates nor steals the first one's bytes.
TEST(AtomicFile, OverlappingSavesOfOneTargetKeepApart) {
    ScratchDirectory dir;
    const std::string target = dir.file("save.bin");
    engine::AtomicFileWriter first;
    engine::AtomicFileWriter second;
    ASSERT_TRUE(first.open(target));
    ASSERT_TRUE(first.write("first", 5) == 5);
    ASSERT_TRUE(second.open(target));
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    ASSERT_TRUE(second.write("second", 6) == 6);
    ASSERT_TRUE(first.commit());
    EXPECT_EQ(ReadText(target), "first");
    ASSERT_TRUE(second.commit());
    // The later commit wins with its complete content, whatever the order in which the two were
    // opened.
    EXPECT_EQ(ReadText(target), "second");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"save.bin"});
}

TEST(AtomicFile, ADroppedSaveLeavesOnlyTheOldFile) {
    ScratchDirectory dir;
    const std::string target = dir.file("save.bin");
    WriteText(target, "old");
    {
        // The block ends this writer without a commit, so its destructor has to clear the
        // temporary file away.
        engine::AtomicFileWriter writer;
        ASSERT_TRUE(writer.open(target));
        ASSERT_EQ(writer.write("new", 3), 3u);
    }
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"save.bin"});
}

namespace {

// What a killed writer leaves is swept; the target, other files' leftovers
// and names that only look alike stay.
TEST(AtomicFileLeftovers, OnlyTheTargetsOwnTemporaryFilesAreRemoved) {
    ScratchDirectory dir;
    // path() is joined without a separator, so it has to end in a slash.
    const std::string target = dir.path() + "round.bin";
    struct SFileCase {
        const char* name;
        bool removed;
    };
    // Only the target's full name, a dot, sixteen hexadecimal digits and a final .tmp make a
    // match. A shorter number, an extra ending or a longer name in front does not.
    const SFileCase cases[] = {
        {"round.bin", false},
        {"round.bin.0123456789abcdef.tmp", true},
        {"round.bin.fedcba9876543210.tmp", true},
        {"dat1.bin.0123456789abcdef.tmp", false},
        {"round.bin.0123.tmp", false},
        {"round.bin.0123456789abcdef.tmp.keep", false},
        {"xround.bin.0123456789abcdef.tmp", false},
    };
    for (const SFileCase& file : cases) WriteText(dir.path() + file.name, "x");
    // A writer really killed mid-save leaves one of these too.
    engine::AtomicFileWriter writer;
    ASSERT_TRUE(writer.open(target));
    const std::string killed = writer.temporaryPath();
    // discard() deletes the temporary file by name, so a second hard link keeps the file alive.
    // Renaming it back afterwards leaves what a process that died in mid-save would have left.
    ASSERT_EQ(::link(killed.c_str(), (killed + ".copy").c_str()), 0);
    writer.discard();
    ASSERT_EQ(::rename((killed + ".copy").c_str(), killed.c_str()), 0);

    // Two from the table and the one rebuilt above.
    EXPECT_EQ(engine::removeLeftoverTemporaries(target), 3);
    for (const SFileCase& file : cases) {
        EXPECT_EQ(::access((dir.path() + file.name).c_str(), F_OK) != 0, file.removed) << file.name;
    }
    EXPECT_NE(::access(killed.c_str(), F_OK), 0);
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(engine::removeLeftoverTemporaries(dir.path() + "missing-folder/round.bin"), 0);
}

// A durable deletion: gone and synced, nothing to do when there is no file,
// and a failure when the name stays (here a folder holds it).
TEST(AtomicFileRemoval, ADeletionIsReportedOnlyWhenTheNameIsGone) {
    ScratchDirectory dir;
    const std::string file = dir.path() + "round.bin";
    WriteText(file, "x");
    EXPECT_TRUE(engine::removeFileDurably(file));
    EXPECT_NE(::access(file.c_str(), F_OK), 0);
    EXPECT_TRUE(engine::removeFileDurably(file)) << "an absent file is deleted already";

    const std::string folder = dir.path() + "held";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    WriteText(folder + "/inside", "x");
    EXPECT_FALSE(engine::removeFileDurably(folder));
    EXPECT_EQ(::access(folder.c_str(), F_OK), 0);
}

// Launch sweeps the whole save folder: the temporaries of every file the
// writer replaces go, whatever their target, and nothing else does.
TEST(AtomicFile, FolderSweepRemovesTheTemporariesOfEveryFile) {
    ScratchDirectory dir;
    struct SFileCase {
        const char* name;
        bool removed;
    };
    const SFileCase cases[] = {
        {"round.bin", false},
        {"settings.plist.0123456789abcdef.tmp", true},
        {"dat3.bin.fedcba9876543210.tmp", true},
        {"dat1.bin.00000000000000ff.tmp", true},
        {"settings.plist", false},
        {"notes.tmp", false},
        {".0123456789abcdef.tmp", false},
        {"dat3.bin.0123456789abcdeg.tmp", false},
        {"dat3.bin.0123456789abcdef.tmp.keep", false},
    };
    for (const SFileCase& file : cases) WriteText(dir.path() + file.name, "x");
    EXPECT_EQ(engine::removeLeftoverTemporariesIn(dir.path()), 3);
    for (const SFileCase& file : cases) {
        EXPECT_EQ(::access((dir.path() + file.name).c_str(), F_OK) != 0, file.removed) << file.name;
    }
}

// A rename or a deletion is only safe from a power cut once its folder is
// synced: when that sync fails, the save (or deletion) reports failure.
TEST(AtomicFile, AFailedFolderSyncFailsTheSave) {
    ScratchDirectory dir;
    const std::string target = dir.path() + "save.bin";
    int nFolderSyncs = 0;
    engine::setFileStepListener([&nFolderSyncs](const engine::FileStep& step) {
        if (step.kind != engine::FileStep::SYNC_FOLDER) return true;
        ++nFolderSyncs;
        return false;
    });
    const std::string data = "new";
    EXPECT_FALSE(engine::writeFileAtomically(target, data.data(), data.size()));
    EXPECT_EQ(nFolderSyncs, 1);
    EXPECT_FALSE(engine::removeFileDurably(target));
    EXPECT_EQ(nFolderSyncs, 2);
    engine::setFileStepListener(nullptr);

    // With a folder that syncs, both succeed; a file already gone is no failure.
    EXPECT_TRUE(engine::writeFileAtomically(target, data.data(), data.size()));
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_TRUE(engine::removeFileDurably(target));
    EXPECT_NE(::access(target.c_str(), F_OK), 0);
    EXPECT_TRUE(engine::removeFileDurably(target));
}

// A failed file sync keeps the old file: the new bytes may not be on disk.
TEST(AtomicFile, AFailedFileSyncKeepsTheOldFile) {
    ScratchDirectory dir;
    const std::string target = dir.path() + "save.bin";
    WriteText(target, "old");
    engine::setFileStepListener([](const engine::FileStep& step) { return step.kind != engine::FileStep::SYNC; });
    const std::string data = "new";
    EXPECT_FALSE(engine::writeFileAtomically(target, data.data(), data.size()));
    engine::setFileStepListener(nullptr);
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(engine::removeLeftoverTemporariesIn(dir.path()), 0) << "the abandoned temporary is deleted";
}

}  // namespace

namespace {

// What the commit sync hook was told, and what the target held then.
std::vector<std::string> g_syncedPaths;
std::vector<std::string> g_syncedTexts;

void RecordSync(const std::string& path) {
    g_syncedPaths.push_back(path);
    g_syncedTexts.push_back(ReadText(path));
}

}  // namespace

// A browser's storage holds a save only once it is synced: the hook hears of
// every replacement that took, after the new bytes are in place, and of every
// deletion, and of nothing else.
TEST(AtomicFileCommitSync, OnlyCommittedReplacementsAndDeletionsAreSynced) {
    ScratchDirectory dir;
    const std::string target = dir.file("save.bin");
    const std::string folder = dir.file("a-folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    g_syncedPaths.clear();
    g_syncedTexts.clear();
    engine::setCommitSyncHook(&RecordSync);

    EXPECT_TRUE(engine::writeFileAtomically(target, "one", 3));
    {
        engine::AtomicFileWriter dropped;
        ASSERT_TRUE(dropped.open(target));
        dropped.write("two", 3);
    }
    // A folder stands where the file should go: the rename fails.
    engine::AtomicFileWriter refused;
    ASSERT_TRUE(refused.open(folder));
    refused.write("three", 5);
    EXPECT_FALSE(refused.commit());
    EXPECT_TRUE(engine::writeFileAtomically(target, "four", 4));
    // A deletion is a change to keep as well; deleting nothing changes nothing.
    const std::string other = dir.file("other.bin");
    WriteText(other, "gone");
    EXPECT_TRUE(engine::removeFileDurably(other));
    EXPECT_TRUE(engine::removeFileDurably(other));

    engine::setCommitSyncHook(nullptr);
    EXPECT_TRUE(engine::writeFileAtomically(target, "five", 4));
    EXPECT_EQ(g_syncedPaths, (std::vector<std::string>{target, target, other}));
    EXPECT_EQ(g_syncedTexts, (std::vector<std::string>{"one", "four", ""}));
}
