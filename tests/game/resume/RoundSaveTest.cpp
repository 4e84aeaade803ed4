// A round saved at rest and loaded into a fresh model plays on exactly as
// the original does: the same drags leave the same board dump, move count
// and clock. Damaged, foreign and unsound files are refused, deleted and
// logged, leaving the model as it was; a busy board is not saved.
#include "resume/RoundSave.h"

#include <gtest/gtest.h>

#include <cmath>    // nanf
#include <cstdlib>  // srand48, lrand48
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/PersistenceKeys.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "resume/RoundCodec.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"
#include "support/resume/ResumeRounds.h"

namespace {

using namespace resume_test;

// A drag, the lifted finger settled on fixed frames, and a few frames of
// waiting, so the clock's part second is not zero.
void PlayMove(SRound& round, int nMove) {
    // The result is not checked: when no bead can be dragged, the rest still runs. A replay with
    // the same move number goes the same way, so the dumps stay comparable.
    DragSomething(round, nMove);
    CTrackBoardRules& rules = round.driver.Rules();
    rules.SettleStepped(FIXED_FRAME_TIME, 6000);
    // The state is tested before each frame, so the wait ends early once the board leaves waiting
    // for input, for instance because the round ended.
    for (int i = 0; i < 37 && rules.GetBoardState() == BOARD_STATE_WAIT_INPUT; ++i) rules.Update(FIXED_FRAME_TIME);
    // Every move ends with the goals shown, so a loaded round needs the same call before its first
    // dump is compared with one taken here.
    round.driver.ShowGoals();
}

// A file that cannot be opened reads as an empty string, not as an error. Callers notice only
// because what they compare or load next does not fit.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed and
// the file closed before a load can follow. An existing file is replaced whole.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A payload sealed as the game seals its files, whatever it holds.
void WriteSealed(const std::string& path, const std::string& payload) {
    // The payload's length goes first, then its bytes. The length is always that of the payload
    // given, so a shortened payload still gets a matching length and a valid seal, and has to be
    // caught by its content. A failed assertion leaves only this helper; the calling test runs on,
    // already marked as failed.
    COutputHashCheckZipFileStreamT<CHmacSha256> stream;
    ASSERT_TRUE(stream.Open(path.c_str(), SETTINGS_FILE_KEY, PERSISTENCE_KEY_LENGTH, 256, ZIP_COMPRESS_DEFAULT));
    ASSERT_TRUE(WriteIntToBinary(stream, static_cast<int32_t>(payload.size())));
    ASSERT_EQ(stream.Write(payload.data(), static_cast<uint32_t>(payload.size())), payload.size());
    ASSERT_TRUE(stream.Close());
}

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

// GoogleTest builds a new fixture object for each test, so the folder member is not shared between
// tests. Path() joins without a separator, so the folder's path has to end in a slash.
class RoundSave : public ::testing::Test {
protected:
    // The lrand48 state belongs to the whole process. Seeding it before each test gives the same
    // rounds whichever tests ran before.
    void SetUp() override { srand48(20261224); }
    std::string Path() const { return m_dir.path() + ROUND_FILE_NAME; }
    ScratchDirectory m_dir;
};

// Saves after three moves, plays the original on while noting a dump per move, then loads the file
// into a second round and replays the same move numbers. The two rounds must not take turns: they
// draw from one process-wide random generator, which the load sets back to where it stood at the
// save.
TEST_F(RoundSave, ALoadedRoundPlaysOnAsTheSavedOneDoes) {
    const K_GAME_MODE modes[] = {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03};
    for (K_GAME_MODE nMode : modes) {
        SCOPED_TRACE(GAME_MODE_TEXT[nMode]);
        SRound original;
        StartGame(original, nMode);
        for (int nMove = 0; nMove < 3; ++nMove) PlayMove(original, nMove);
        ASSERT_TRUE(original.Resting());
        ASSERT_TRUE(SaveRound(original.model, original.driver.Rules(), Path()));
        // These three are taken between the save and the next move, as they describe the moment
        // the file holds.
        const std::string atSave = original.Dump();
        const uint32_t nCheck = GetRoundCheck(original.model, original.driver.Rules());
        const float fClockPart = original.driver.Rules().TakeState().fSecondAccumulator;
        std::vector<std::string> vecAfter;
        // Moves 3 to 8, six at most. The move that ends the round is still recorded, since rest is
        // tested only before a move, so the replay covers the ending too.
        for (int nMove = 3; nMove < 9 && original.Resting(); ++nMove) {
            PlayMove(original, nMove);
            vecAfter.push_back(original.Dump());
        }
        EXPECT_GE(vecAfter.size(), 3u) << "too few moves after the save to show anything";

        // No game is started here, so the mode, board and goals can only come from the file.
        SRound resumed;
        ASSERT_EQ(LoadRound(resumed.model, resumed.driver.Rules(), Path()), K_ROUND_LOAD::LOADED);
        resumed.driver.ShowGoals();
        EXPECT_EQ(resumed.Dump(), atSave);
        // Encoding the loaded round again must give the same check value. This catches a field
        // lost on the way that the dump does not print.
        EXPECT_EQ(GetRoundCheck(resumed.model, resumed.driver.Rules()), nCheck) << "a loaded round saves other bytes";
        EXPECT_EQ(resumed.driver.CheckConsistency(), "");
        EXPECT_EQ(resumed.driver.Rules().TakeState().fSecondAccumulator, fClockPart)
            << "the clock comes back to the bit";
        for (size_t i = 0; i < vecAfter.size(); ++i) {
            // The move number picks the drag, so it has to match the original's: entry 0 was
            // recorded for move 3, entry 5 for move 8.
            PlayMove(resumed, static_cast<int>(i) + 3);
            EXPECT_EQ(resumed.Dump(), vecAfter[i]) << "move " << i + 3 << " after the load";
            EXPECT_EQ(resumed.driver.CheckConsistency(), "");
        }
    }
}

TEST_F(RoundSave, TheRandomNumbersComeBackToo) {
    SRound original;
    StartGame(original, GAME_MODE_03);
    ASSERT_TRUE(SaveRound(original.model, original.driver.Rules(), Path()));
    // Drawn after the save, and in this order, as a braced list is evaluated left to right.
    // Without the stored state the loop below would get the fourth to sixth numbers instead of the
    // first three.
    const long anNext[3] = {lrand48(), lrand48(), lrand48()};
    SRound resumed;
    ASSERT_EQ(LoadRound(resumed.model, resumed.driver.Rules(), Path()), K_ROUND_LOAD::LOADED);
    for (long nNext : anNext) EXPECT_EQ(lrand48(), nNext);
}

// Each bad file comes from one sound round, changed in one respect, and is loaded over a different
// running game. The reason expected in the log shows which check refused it, so a case cannot pass
// by failing for something else.
TEST_F(RoundSave, WrongFilesAreRefusedDeletedAndLogged) {
    SRound original;
    StartGame(original, GAME_MODE_02);
    PlayMove(original, 0);
    ASSERT_TRUE(SaveRound(original.model, original.driver.Rules(), Path()));
    const std::string good = ReadBytes(Path());
    // The same round as in the file but not yet sealed, so that it can be altered and then sealed
    // validly.
    const std::string payload = EncodeRoundSnapshot(TakeRoundSnapshot(original.model, original.driver.Rules()));

    std::string damaged = good, nextVersion = payload, tooLong = payload;
    damaged[good.size() / 2] ^= 0x20;
    // The payload opens with its version, so changing the first byte from 1 to 2 is enough to be
    // read as version 2.
    nextVersion[0] = 2;
    tooLong += std::string(4, '\0');
    SRoundSnapshot offBoard = TakeRoundSnapshot(original.model, original.driver.Rules());
    offBoard.vecBeads[0].sBead.nTargetX = 9;
    SRoundSnapshot oneSided = TakeRoundSnapshot(original.model, original.driver.Rules());
    // Bead 0 now names bead 1 as its next, while bead 1's own links are left as they were.
    oneSided.vecBeads[0].nLinkNext = 1;
    SRoundSnapshot busy = TakeRoundSnapshot(original.model, original.driver.Rules());
    busy.sRules.nBoardState = BOARD_STATE_MERGE;
    SRoundSnapshot twoInACell = TakeRoundSnapshot(original.model, original.driver.Rules());
    // Both coordinates are copied, so bead 1 shares bead 0's cell. One check covers this and a
    // bead off the board, hence the same reason for both.
    twoInACell.vecBeads[1].sBead.nTargetX = twoInACell.vecBeads[0].sBead.nTargetX;
    twoInACell.vecBeads[1].sBead.nTargetY = twoInACell.vecBeads[0].sBead.nTargetY;
    // Values the rules never produce, each of which they would go on to use:
    // a change of one field of a sound round.
    const auto forged = [&original](const std::function<void(SRoundSnapshot&)>& change) {
        // A fresh snapshot for each call, so changes do not add up from case to case. The original
        // must not be played on while the table is built.
        SRoundSnapshot snapshot = TakeRoundSnapshot(original.model, original.driver.Rules());
        change(snapshot);
        return EncodeRoundSnapshot(snapshot);
    };
    // The return type has to be spelled out: a deduced one would be a copy, and the change would
    // never reach the snapshot.
    const auto firstBead = [](SRoundSnapshot& s) -> SBeadEntity& { return s.vecBeads.at(0).sBead; };

    struct SBadCase {
        const char* what;
        std::string bytes;  // the whole file
        bool bSeal;         // seal bytes as a payload first
        const char* reason;
    };
    // Unsealed cases stop at the seal; sealed ones get past it and must be caught by the version,
    // the shape or the values. An empty file counts as refused, not as missing.
    const SBadCase cases[] = {
        {"a flipped bit", damaged, false, "its seal does not hold"},
        {"cut short", good.substr(0, good.size() - 7), false, "its seal does not hold"},
        {"empty", "", false, "its seal does not hold"},
        {"another version", nextVersion, true, "version 2, not 1"},
        {"padded payload", tooLong, true, "a payload of another shape"},
        {"cut payload", payload.substr(0, payload.size() - 4), true, "a payload of another shape"},
        {"a bead off the board", EncodeRoundSnapshot(offBoard), true, "a bead off the board or on another"},
        {"two beads in a cell", EncodeRoundSnapshot(twoInACell), true, "a bead off the board or on another"},
        {"a one-sided link", EncodeRoundSnapshot(oneSided), true, "a one-sided link"},
        {"a busy board", EncodeRoundSnapshot(busy), true, "a board that was not at rest"},
        {"a queued creation", forged([](SRoundSnapshot& s) {
             // The board state still says at rest here; the queued creation alone must be enough
             // to refuse.
             s.vecCreations.push_back({{0, 5}, {0, 4}, 0, 1});
         }),
         true, "a board that was not at rest"},
        {"a board of 2^31 rows", forged([](SRoundSnapshot& s) { s.nBoardHeight = INT32_MAX; }), true, "no board"},
        {"a last cell far off", forged([&](SRoundSnapshot& s) { firstBead(s).nX = 1 << 30; }), true,
         "a bead's last cell off the board"},
        {"a bead still moving", forged([&](SRoundSnapshot& s) { firstBead(s).bMoving = true; }), true,
         "a bead still moving"},
        {"a queued move far off", forged([&](SRoundSnapshot& s) {
             firstBead(s).vecMoveQueue.push_back({INT32_MAX, INT32_MIN});
         }),
         true, "a bead's moves off the board"},
        {"a slide to 1e30", forged([&](SRoundSnapshot& s) {
             // 1e30 is a finite float, so a test for NaN or infinity would let it through; only a
             // range check stops it.
             firstBead(s).vecSlidePath.push_back({1e30f, -1e30f});
         }),
         true, "a bead's slide off the board"},
        {"a clock of NaN", forged([&](SRoundSnapshot& s) { firstBead(s).fSlideTime = std::nanf(""); }), true,
         "a bead's clock out of range"},
        {"a goal chain past the last phase", forged([](SRoundSnapshot& s) {
             SGoalBitChain chain;
             chain.nStartPhase = 15;
             chain.nLastPhase = 40;
             s.vecGoalBitChains.push_back(chain);
         }),
         true, "a goal chain out of range"},
        {"a score about to overflow", forged([](SRoundSnapshot& s) { s.nScore = INT32_MAX - 3; }), true,
         "a score or clock out of range"},
        {"a refill of phase 99", forged([](SRoundSnapshot& s) { s.vecRefillBag.push_back(99); }), true,
         "a refill of no phase"},
        {"seconds given back below none", forged([](SRoundSnapshot& s) { s.nTimeBonus = -5; }), true,
         "a summary out of range"},
        {"a highest bead of phase 40", forged([](SRoundSnapshot& s) { s.nHighestPhase = 40; }), true,
         "a summary out of range"},
    };
    // A Linker game, while the files hold a Relax round, so a part loaded before the refusal has
    // something different to overwrite. The same game serves all cases and must still match its
    // first dump after the last.
    SRound other;
    StartGame(other, GAME_MODE_03);
    const std::string before = other.Dump();
    for (const SBadCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bSeal) {
            WriteSealed(Path(), c.bytes);
        } else {
            WriteBytes(Path(), c.bytes);
        }
        // A new capture for each case, so a line logged for an earlier file cannot satisfy this
        // one.
        engine_test::LogCapture log;
        EXPECT_EQ(LoadRound(other.model, other.driver.Rules(), Path()), K_ROUND_LOAD::REFUSED);
        EXPECT_FALSE(FileExists(Path())) << "a refused round is deleted";
        EXPECT_TRUE(log.contains("saved round " + Path() + " refused and deleted: " + c.reason))
            << (log.empty() ? std::string("no log line") : log.lines().back());
        EXPECT_EQ(other.Dump(), before) << "a refused round leaves the model alone";
    }
    // The last refusal deleted the file, so a second load reports no file instead of refusing
    // again.
    EXPECT_EQ(LoadRound(other.model, other.driver.Rules(), Path()), K_ROUND_LOAD::NO_FILE);
}

// What the game-over panel will sum up travels with the round: the seconds
// the goals gave back, and the highest bead made even once a goal took it
// off the board.
TEST_F(RoundSave, TheSummarysFiguresComeBackWithTheRound) {
    SRound original;
    StartGame(original, GAME_MODE_01);
    PlayMove(original, 0);
    ASSERT_TRUE(original.Resting());
    // Set by hand, not earned in play. Phase p stands for 2 to the power p - 1, so 14 gives 8192.
    original.model.m_nHighestPhase = 14;  // an 8192, claimed before the save
    original.model.m_nTimeBonus = 23;
    ASSERT_TRUE(SaveRound(original.model, original.driver.Rules(), Path()));
    SRound resumed;
    ASSERT_EQ(LoadRound(resumed.model, resumed.driver.Rules(), Path()), K_ROUND_LOAD::LOADED);
    EXPECT_EQ(resumed.model.m_nHighestPhase, 14);
    EXPECT_EQ(resumed.model.m_nTimeBonus, 23);
}

// A file from before those figures were kept (the golden Linker round
// beside the stored-files test) reads them as none yet: no seconds given
// back, and the highest bead the board holds, its 256 (phase 9).
TEST_F(RoundSave, AnOlderFileReadsTheSummaryAsNoneYet) {
    // Loaded from a copy because a refused file is deleted, which would otherwise remove the
    // stored one from the source tree. If the stored file is missing, the copy is empty and the
    // load below fails.
    WriteBytes(Path(), ReadBytes(std::string(VELMO_SOURCE_DIR) + "/tests/data/stored/" + ROUND_FILE_NAME));
    SRound resumed;
    ASSERT_EQ(LoadRound(resumed.model, resumed.driver.Rules(), Path()), K_ROUND_LOAD::LOADED);
    EXPECT_EQ(resumed.model.m_nTimeBonus, 0);
    EXPECT_EQ(resumed.model.m_nHighestPhase, 9);
}

TEST_F(RoundSave, ABusyBoardIsNotSavedAndTheLastRestStays) {
    SRound round;
    StartGame(round, GAME_MODE_03);
    ASSERT_TRUE(SaveRound(round.model, round.driver.Rules(), Path()));
    const std::string saved = ReadBytes(Path());
    // The second direction is tried only if the first drag does not take. The bead is not
    // released, which keeps the board busy for the save below.
    ASSERT_TRUE(round.driver.Drag(0, 0, 1, 0) || round.driver.Drag(0, 0, 0, 1));
    engine_test::LogCapture log;
    EXPECT_FALSE(SaveRound(round.model, round.driver.Rules(), Path())) << "mid-drag";
    EXPECT_TRUE(log.contains("round not saved: the board is not at rest"));
    // Byte for byte the earlier save, so the refusal must come before the file is touched.
    EXPECT_EQ(ReadBytes(Path()), saved);
    DeleteRound(Path());
    EXPECT_FALSE(FileExists(Path()));
}

}  // namespace
