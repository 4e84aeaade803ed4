/*
 * Plays a board from a pinned random seed, dumps it as JSON and compares the parsed text field by
 * field with the model it came from. PlayedBoard does the whole set-up in its constructor, so a
 * test only has to declare one, and Parse turns the dump back into a tree. The remaining tests
 * check that two runs from one seed give identical text and that an absent board is written as
 * null.
 */
#include "util/BoardDump.h"

#include <gtest/gtest.h>

#include <cstdlib>  // srand48

#include "board_model/TrackBoardRules.h"
#include "support/JsonValue.h"

using test_support::JsonValue;
using test_support::parseJson;

namespace {

// A Linker board on a pinned seed, played into its first rest.
struct PlayedBoard {
    // Must stay above rules: members are built in declaration order, and rules is constructed from
    // this model.
    CTrackUserData model;
    CTrackBoardRules rules{model};

    PlayedBoard() {
        // Seeds before anything is created, because the generator is shared by the whole process
        // and would otherwise carry on from an earlier board.
        srand48(20261224);
        model.m_nGameMode = GAME_MODE_03;
        model.CreateStandardBoard();
        model.GenerateNavigationMesh();
        model.Mode03_PrepareToPlay();
        rules.PerformPlaying();
        rules.SettleStepped(FIXED_FRAME_TIME, 5000);
    }
};

std::unique_ptr<JsonValue> Parse(const std::string& text) {
    std::string error;
    auto dump = parseJson(text, &error);
    EXPECT_TRUE(dump) << error;
    return dump;
}

}  // namespace

TEST(BoardDump, AfterADragTheDumpHoldsTheModelsOwnState) {
    PlayedBoard board;
    // The second drag is tried only if the first is refused; if both are, the test stops here.
    ASSERT_TRUE(board.rules.PAD_DragBead(0, 0, 2, 0) || board.rules.PAD_DragBead(0, 0, 0, 2));
    board.rules.SettleStepped(FIXED_FRAME_TIME, 5000);
    auto dump = Parse(DumpBoardAsJson(&board.model, &board.rules));
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["version"].number, BOARD_DUMP_VERSION);
    const JsonValue& json = (*dump)["board"];
    const CTrackUserData& model = board.model;

    EXPECT_EQ(json["mode"].number, GAME_MODE_03);
    EXPECT_EQ(json["state"]["boardState"].number, board.rules.GetBoardState());
    EXPECT_EQ(json["score"].number, model.m_sActiveData.GetScore());
    EXPECT_EQ(json["time"].number, model.m_sActiveData.GetTime());
    ASSERT_EQ(json["beads"].size(), model.m_vecBeadEntity.size());
    ASSERT_EQ(json["cells"].size(), static_cast<size_t>(BOARD_MATRIX_WIDTH * BOARD_MATRIX_HEIGHT));
    for (const JsonValue& cell : json["cells"].items) {
        const SBoardGrid* pGrid = model.GetBoardGridMatrix(int(cell["x"].number), int(cell["y"].number));
        EXPECT_EQ(cell["type"].number, pGrid->nType);
        EXPECT_EQ(cell["phase"].number, pGrid->nPhase);
        if (pGrid->pBeadEntity == nullptr) {
            EXPECT_TRUE(cell["bead"].isNull());
            continue;
        }
        // A cell names its bead by index into the beads list, and that bead's target must lead
        // back to the same cell.
        const JsonValue& bead = json["beads"][size_t(cell["bead"].number)];
        EXPECT_EQ(bead["phase"].number, pGrid->pBeadEntity->nPhase);
        EXPECT_EQ(bead["target"][0].number, pGrid->nX);
        EXPECT_EQ(bead["target"][1].number, pGrid->nY);
    }
    ASSERT_EQ(json["goalBeads"].size(), model.m_vecGoalBead.size());
    for (size_t i = 0; i < model.m_vecGoalBead.size(); ++i) {
        EXPECT_EQ(json["goalBeads"][i]["phase"].number, model.m_vecGoalBead[i]->nPhase);
    }
    ASSERT_EQ(json["refillBag"].size(), model.m_vecRefillBag.size());
}

TEST(BoardDump, ASeededRunDumpsToTheSameBytes) {
    PlayedBoard first;
    // Seeds the generator again, after the first board has finished its play.
    PlayedBoard second;
    EXPECT_EQ(DumpBoardAsJson(&first.model, &first.rules), DumpBoardAsJson(&second.model, &second.rules));
}

TEST(BoardDump, NoBoardIsNull) {
    CTrackUserData empty;
    auto dump = Parse(DumpBoardAsJson(&empty, nullptr));
    ASSERT_TRUE(dump);
    EXPECT_TRUE((*dump)["board"].isNull());
    dump = Parse(DumpBoardAsJson(nullptr, nullptr));
    ASSERT_TRUE(dump);
    EXPECT_TRUE((*dump)["board"].isNull());
}
