// Each mode's top five games: where a finished game ranks, what a stored
// list that is damaged comes back as, and that older files list none.
#include "persistence/TopGames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/PersistenceKeys.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "persistence/BinaryIO.h"
#include "persistence/CommonUserData.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Beside the type, where the comparisons of its lists find them.
bool operator==(const STopGame& a, const STopGame& b) {
    // Both fields count, so two games of equal score listed in the wrong order make the lists
    // unequal.
    return a.nScore == b.nScore && a.nHighestPhase == b.nHighestPhase;
}

// gtest prints a game through this when lists differ: {900, 7} reads "900/phase 7" instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const STopGame& game) {
    return out << game.nScore << "/phase " << game.nHighestPhase;
}

namespace {

// Inserts the games one at a time into a list that starts empty, so their order here is the order
// of play. That order settles ties.
std::vector<STopGame> Play(K_GAME_MODE mode, const std::vector<STopGame>& games) {
    std::vector<STopGame> list;
    for (const STopGame& game : games) InsertTopGame(mode, list, game);
    return list;
}

// The phase tells equal scores apart: which game of the tie is listed first.
TEST(TopGames, RankingByMode) {
    struct Case {
        const char* szName;
        K_GAME_MODE nMode;
        std::vector<STopGame> played;
        std::vector<STopGame> listed;
    };
    // The rows with a sixth game fill all five places first. In the Relax row {25, 6} lands
    // between 20 and 30 and pushes out {50, 5}; a sixth game that only equals the fifth stays off.
    // The last row fixes what counts as a game at all: a score above zero and a phase from 1 up to
    // 17, so {300, 18} is left out.
    const Case cases[] = {
        {"Linker: highest first", GAME_MODE_03, {{300, 5}, {900, 7}, {600, 6}}, {{900, 7}, {600, 6}, {300, 5}}},
        {"Relay: highest first", GAME_MODE_01, {{20, 3}, {40, 4}}, {{40, 4}, {20, 3}}},
        {"Relax: fewer moves first", GAME_MODE_02, {{40, 9}, {35, 12}, {50, 10}}, {{35, 12}, {40, 9}, {50, 10}}},
        {"a tie keeps the earlier game first",
         GAME_MODE_03,
         {{500, 4}, {700, 6}, {500, 9}},
         {{700, 6}, {500, 4}, {500, 9}}},
        {"a Relax tie likewise", GAME_MODE_02, {{30, 8}, {30, 11}}, {{30, 8}, {30, 11}}},
        {"a sixth game worse than all five is not listed",
         GAME_MODE_03,
         {{100, 1}, {200, 2}, {300, 3}, {400, 4}, {500, 5}, {50, 6}},
         {{500, 5}, {400, 4}, {300, 3}, {200, 2}, {100, 1}}},
        {"a sixth game equal to the fifth is not listed either",
         GAME_MODE_03,
         {{100, 1}, {200, 2}, {300, 3}, {400, 4}, {500, 5}, {100, 6}},
         {{500, 5}, {400, 4}, {300, 3}, {200, 2}, {100, 1}}},
        {"a better sixth pushes the fifth out",
         GAME_MODE_02,
         {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {25, 6}},
         {{10, 1}, {20, 2}, {25, 6}, {30, 3}, {40, 4}}},
        {"a Relax game of more moves than all five is not listed",
         GAME_MODE_02,
         {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {51, 6}},
         {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}}},
        {"no score or no bead is no game to list", GAME_MODE_03, {{0, 5}, {300, 0}, {300, 18}, {-4, 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(Play(c.nMode, c.played), c.listed);
    }
}

// One game's entry as the settings file spells it.
Value Entry(Value score, Value phase) { return Value(ValueMap{{"Score", score}, {"HighestPhase", phase}}); }
// Shorthand for well-typed entries; the overload taking Values lets a case store a wrong type,
// such as the text "900" as a score.
Value Entry(int score, int phase) { return Entry(Value(score), Value(phase)); }

// Gives each test an empty scratch folder as the writable path, where CCommonUserData keeps
// "dat1.bin". A test can save there, copy a stored file in, or seal a settings map of its own
// before loading.
class TopGamesFile : public ::testing::Test {
protected:
    // The path belongs to a shared instance, so the old one is read before it is replaced and put
    // back in TearDown; otherwise later tests in the process would inherit this test's folder.
    void SetUp() override {
        m_previousPath = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(m_previousPath); }

    // Turns the map into property list text and writes that as one string through the sealed,
    // compressed stream, so LoadData reads it like a real save. It goes around CCommonUserData
    // because the tests need lists that recording games would not produce.
    void WriteSettingsMap(const ValueMap& settings) const {
        std::string xml;
        engine::writePropertyList(settings, xml);
        COutputHashCheckZipFileStreamT<CHmacSha256> stream;
        // A failed ASSERT leaves only this function: the test is marked failed, but the caller
        // still goes on to load.
        ASSERT_TRUE(stream.Open(m_dir.file("dat1.bin").c_str(), SETTINGS_FILE_KEY, PERSISTENCE_KEY_LENGTH, 256,
                                ZIP_COMPRESS_DEFAULT));
        ASSERT_TRUE(WriteStringToBinary(stream, xml));
        // Closed here so that the file is complete before the caller's LoadData opens it.
        stream.Close();
    }

    ScratchDirectory m_dir;
    std::string m_previousPath;
};

// Loads into a second object, so what it lists can only have come through the file. The Relax
// games are recorded as 40 and then 35 moves and come back with 35 first, and the mode that had no
// game stays empty, so the lists do not mix.
TEST_F(TopGamesFile, FinishedGamesSurviveASaveAndALoad) {
    CCommonUserData saved;
    saved.RecordFinishedGame(GAME_MODE_02, 40, 9, 8);
    saved.RecordFinishedGame(GAME_MODE_02, 35, 12, 8);
    saved.RecordFinishedGame(GAME_MODE_03, 4321, 10, 0);
    saved.SaveData();
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_EQ(loaded.GetTopGames(GAME_MODE_02), (std::vector<STopGame>{{35, 12}, {40, 9}}));
    EXPECT_EQ(loaded.GetTopGames(GAME_MODE_03), (std::vector<STopGame>{{4321, 10}}));
    EXPECT_TRUE(loaded.GetTopGames(GAME_MODE_01).empty());
    // The key and its entries as the file spells them.
    EXPECT_EQ(loaded.GetSettings().at("TopGames03"), Value(ValueVector{Entry(4321, 10)}));
}

// A settings file without the list's keys must load with empty lists and still accept new games.
TEST_F(TopGamesFile, TheStoredSettingsFromBeforeTheListListNone) {
    std::filesystem::copy_file(std::string(VELMO_SOURCE_DIR) + "/tests/data/stored/dat1.bin", m_dir.file("dat1.bin"));
    CCommonUserData older;
    older.LoadData();
    // Empty lists would also follow from a file that failed to load, so a value known to be in the
    // stored file is checked first.
    ASSERT_EQ(older.GetBestPhase(), 13) << "not the stored settings file";
    for (K_GAME_MODE mode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) EXPECT_TRUE(older.GetTopGames(mode).empty());
    // Its first finished game is its first listed one, beside the old best.
    older.RecordFinishedGame(GAME_MODE_03, 500, 8, 0);
    EXPECT_EQ(older.GetTopGames(GAME_MODE_03), (std::vector<STopGame>{{500, 8}}));
    // The list is not filled from the old best, and a game of 500 does not lower that best: 677144
    // stays although no listed game has it.
    EXPECT_EQ(older.GetBestScore(GAME_MODE_03), 677144);
}

// Loads one stored value per case and checks three things: the list returned, whether a log line
// names the key, and that a damaged value is gone from the settings map. One bad entry costs only
// itself; its sound neighbours are still listed.
TEST_F(TopGamesFile, DamagedEntriesAreDroppedWithALogLine) {
    struct Case {
        const char* szName;
        Value stored;
        std::vector<STopGame> listed;
        // Rows that leave this out expect a log line. That includes the row of six sound entries,
        // where {100, 1} falls off the end; merely reordering entries expects none.
        bool bDropped = true;
    };
    // The phase rows pin both ends of the range: 1 and 17 are kept, 0 and 18 are dropped.
    const Case cases[] = {
        {"sound", Value(ValueVector{Entry(900, 7), Entry(600, 6)}), {{900, 7}, {600, 6}}, false},
        {"a score of zero", Value(ValueVector{Entry(900, 7), Entry(0, 6)}), {{900, 7}}},
        {"a negative score", Value(ValueVector{Entry(-900, 7), Entry(600, 6)}), {{600, 6}}},
        {"a phase past the last bead", Value(ValueVector{Entry(900, 18), Entry(600, 17)}), {{600, 17}}},
        {"a phase of no bead", Value(ValueVector{Entry(900, 0), Entry(600, 1)}), {{600, 1}}},
        {"a score that is text", Value(ValueVector{Entry(Value("900"), Value(7)), Entry(600, 6)}), {{600, 6}}},
        {"a missing phase", Value(ValueVector{Value(ValueMap{{"Score", Value(900)}}), Entry(600, 6)}), {{600, 6}}},
        {"an entry that is no dictionary", Value(ValueVector{Value(900), Entry(600, 6)}), {{600, 6}}},
        {"no list at all", Value(900), {}},
        // Sound entries, only ranked again as they are read.
        {"out of order", Value(ValueVector{Entry(600, 6), Entry(900, 7)}), {{900, 7}, {600, 6}}, false},
        {"more than five: the best five",
         Value(ValueVector{Entry(100, 1), Entry(200, 2), Entry(300, 3), Entry(400, 4), Entry(500, 5), Entry(600, 6)}),
         {{600, 6}, {500, 5}, {400, 4}, {300, 3}, {200, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Sealed as the game seals it, holding what a damaged or edited file would.
        WriteSettingsMap({{"TotalPlayGlobal", Value(3)}, {"TopGames03", c.stored}});
        // Made anew for each case, after the file is written and before LoadData, so lines from an
        // earlier case or from the writing do not count.
        engine_test::LogCapture log;
        CCommonUserData loaded;
        loaded.LoadData();
        EXPECT_EQ(loaded.GetTopGames(GAME_MODE_03), c.listed);
        bool logged = false;
        // Looks for the quoted key anywhere in a line, so the message may be reworded as long as
        // it names the list; lines about other things do not match.
        for (const std::string& line : log.lines()) logged |= line.find("\"TopGames03\"") != std::string::npos;
        EXPECT_EQ(logged, c.bDropped);
        // What stays in the map is the list shown, never the damaged one.
        if (c.bDropped) {
            // at() throws when the key is missing, so a load that merely erased the damaged list
            // would fail here too.
            EXPECT_NE(loaded.GetSettings().at("TopGames03"), c.stored);
        }
    }
}

}  // namespace
