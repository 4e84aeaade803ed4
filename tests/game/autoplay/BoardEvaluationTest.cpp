// What the player's evaluation makes of Linker boards: it keeps big beads
// apart while x2 events are still to come and cashes them in at the end,
// a drag that fills the bar gains at least what the x2 scores, and the bar
// is read as a person sees it but counted exactly in thought; a board left
// with equal neighbours is worth the merges they offer.
#include <gtest/gtest.h>

#include <initializer_list>

#include "autoplay/BoardEvaluation.h"
#include "autoplay/SearchBoard.h"

namespace {

// Rows from the top, as the board is seen; no two neighbours are equal.
SBoardView LinkerView(std::initializer_list<std::initializer_list<int>> rows, int32_t nTime, int32_t nBarPoints) {
    SBoardView view;
    view.nMode = GAME_MODE_03;
    int32_t y = VIEW_SIDE - 1;
    for (const auto& row : rows) {
        int32_t x = 0;
        for (int nPhase : row) {
            view.anPhase[x++ + y * VIEW_SIDE] = nPhase;
        }
        --y;
    }
    view.nTime = nTime;
    view.nBonusPoints = nBarPoints;
    view.nBonusLevel = nBarPoints / BONUS_POINTS_PER_LEVEL;
    return view;
}

// Two 16s a swap apart on the bottom row, two 1s a swap apart on the top.
SBoardView TwoSixteens(int32_t nTime, int32_t nBarPoints) {
    return LinkerView({{1, 3, 1, 4}, {5, 4, 6, 5}, {6, 7, 8, 9}, {16, 5, 16, 10}}, nTime, nBarPoints);
}
const SIntPoint SIXTEEN_FROM = {2, 0};
const SIntPoint SIXTEEN_TO = {1, 0};
const SIntPoint ONE_FROM = {2, 3};
const SIntPoint ONE_TO = {1, 3};

float GainOf(const SBoardView& view, const SIntPoint& from, const SIntPoint& to, SBoardView* pAfter = nullptr) {
    CSearchBoard board;
    board.Load(view, 0);
    EXPECT_TRUE(board.PlayDrag(from, to));
    if (pAfter != nullptr) {
        *pAfter = board.View();
    }
    return EvaluateGain(view, board.View(), board.RoundOver());
}

int32_t CountPhase(const SBoardView& view, int32_t nPhase) {
    int32_t nCount = 0;
    for (int32_t n : view.anPhase) {
        nCount += n == nPhase ? 1 : 0;
    }
    return nCount;
}

}  // namespace

TEST(LinkerEvaluation, KeepsTwoBigBeadsApartWhileX2EventsAreToComeAndMergesThemAtTheEnd) {
    // Merging the 16s scores 65536 at once. Kept apart, the next x2 makes
    // both 65536 (the top), and every x2 after scores both: with 40 s left
    // that is far more. With a second left no x2 is to come.
    const struct {
        int32_t nTime;
        bool bMergeBetter;
    } cases[] = {{40, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTime);
        const SBoardView view = TwoSixteens(c.nTime, 0);
        SBoardView merged;
        const float fMerge = GainOf(view, SIXTEEN_FROM, SIXTEEN_TO, &merged);
        ASSERT_EQ(CountPhase(merged, 17), 1) << "the drag merges the 16s";
        ASSERT_EQ(merged.nScore, 65536);
        const float fSmall = GainOf(view, ONE_FROM, ONE_TO);
        EXPECT_EQ(fMerge > fSmall, c.bMergeBetter) << "16s merged " << fMerge << ", 1s merged " << fSmall;
    }
}

TEST(LinkerEvaluation, ADragThatFillsTheBarGainsAtLeastWhatTheX2Scores) {
    // 165 points and a plain merge's 6 fill the bar's 168: every number
    // doubles, and 3 points are left.
    const SBoardView view = TwoSixteens(30, 165);
    SBoardView after;
    const float fGain = GainOf(view, ONE_FROM, ONE_TO, &after);
    ASSERT_EQ(after.nBonusPoints, 3);
    ASSERT_EQ(CountPhase(after, 17), 2) << "both 16s doubled";
    const float fScore = static_cast<float>(after.nScore - view.nScore);
    EXPECT_GT(fScore, 2.f * 65536.f);
    EXPECT_GE(fGain, fScore);
}

TEST(LinkerEvaluation, ThePlayedBoardShowsWholeSegmentsAndTheSearchCountsEveryPoint) {
    CTrackUserData model;
    model.CreateStandardBoard();
    model.m_nGameMode = GAME_MODE_03;
    model.m_sActiveData.SetBonusPoints(30);
    model.m_sActiveData.SetBonusLevel(2);
    const SBoardView seen = ReadBoardView(model);
    EXPECT_EQ(seen.nBonusLevel, 2);
    EXPECT_EQ(seen.nBonusPoints, 24) << "a person sees two lit segments, not the points within the third";

    // A plain merge adds 6 points in thought, on top of what was seen.
    SBoardView after;
    GainOf(TwoSixteens(30, 24), ONE_FROM, ONE_TO, &after);
    EXPECT_EQ(after.nBonusPoints, 30);
}

TEST(LinkerEvaluation, EqualNeighboursLeftAreWorthTheMergesTheyOffer) {
    // The same beads, score and bar after the drag; only where the two
    // phase-5 beads (16s) and the two phase-7 beads (64s) stand differs. Two
    // 16s side by side offer a 32, two 64s a 128.
    const SBoardView before = TwoSixteens(30, 0);
    const struct {
        std::initializer_list<std::initializer_list<int>> rows;
        float fExtra;
    } cases[] = {
        {{{1, 3, 2, 4}, {5, 4, 6, 5}, {6, 7, 8, 7}, {16, 9, 16, 10}}, 0.f},
        {{{1, 3, 2, 4}, {5, 5, 4, 6}, {6, 7, 8, 7}, {16, 9, 16, 10}}, 32.f},
        {{{1, 3, 2, 4}, {5, 5, 4, 6}, {6, 7, 7, 8}, {16, 9, 16, 10}}, 32.f + 128.f},
    };
    const float fApart = EvaluateGain(before, LinkerView(cases[0].rows, 30, 0), false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fExtra);
        EXPECT_FLOAT_EQ(EvaluateGain(before, LinkerView(c.rows, 30, 0), false) - fApart, c.fExtra);
    }
}
