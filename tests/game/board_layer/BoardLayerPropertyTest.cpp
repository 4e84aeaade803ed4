// test-label: render
// No animation can leave the board stuck: random drags of every kind
// (long paths, corner steps, lifts without a swap, a second finger, a lift
// before the slides end) on random seeds, and after each the board is back
// waiting for a drag, or its round has ended, within a bounded number of
// frames; the animation counter never goes below zero.
#include <gtest/gtest.h>

#include <random>

#include "engine/scene/SpriteBatchNode.h"
#include "support/board_layer/BoardLayerFixture.h"

using board_layer_test::BoardLayerFixture;
using engine::Vec2;

namespace {

constexpr int DRAGS_PER_MODE = 200;
constexpr int MAX_SETTLE_FRAMES = 3000;  // 50 s: far above the slowest settle
constexpr int MAX_END_FRAMES = 600;

class BoardLayerProperty : public BoardLayerFixture {
protected:
    // One frame, watching the counter.
    void Frame() {
        step();
        ASSERT_GE(Rules().GetAnimationCount(), 0);
    }
    Vec2 RandomPoint(std::mt19937& random) {
        std::uniform_real_distribution<float> along(-0.3f, 4.3f);  // a little past the board too
        const float w = m_pcBoard->GetCellWidth(), h = m_pcBoard->GetCellHeight();
        return m_pcBoard->getPosition() +
               Vec2(m_pcBoard->GetBoardLeft() + along(random) * w, m_pcBoard->GetBoardBottom() + along(random) * h);
    }
    void RandomDrag(std::mt19937& random) {
        const int kind = static_cast<int>(random() % 5);
        const int steps = 1 + static_cast<int>(random() % 4);
        touchBegan(0, RandomPoint(random));
        Frame();
        for (int s = 0; s < steps; ++s) {
            touchMoved(0, RandomPoint(random));
            Frame();
            if (kind == 1 && s == 0) {
                touchBegan(1, RandomPoint(random));  // a second finger joins
                Frame();
            }
        }
        if (kind == 1) {
            touchEnded(1, RandomPoint(random));
        }
        touchEnded(0, RandomPoint(random));
        Frame();
        if (kind == 2) {  // picked up again while the slides run
            touchBegan(0, RandomPoint(random));
            Frame();
            touchMoved(0, RandomPoint(random));
            Frame();
            touchCancelled(0, RandomPoint(random));
            Frame();
        }
    }
};

TEST_F(BoardLayerProperty, RandomDragsAlwaysBringTheBoardBackToRest) {
    std::mt19937 random(20261224);
    for (K_GAME_MODE mode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        int rounds = 0;
        for (int drag = 0; drag < DRAGS_PER_MODE; ++drag) {
            SCOPED_TRACE(testing::Message() << "drag " << drag);
            if (drag == 0 || m_pcBoard->GetBoardState() == BOARD_STATE_GAME_OVER) {
                Prepare(mode, board_layer_test::PINNED_SECONDS + static_cast<int64_t>(random() % 100000));
                StartPlay();
                ++rounds;
            }
            ASSERT_EQ(m_pcBoard->GetBoardState(), BOARD_STATE_WAIT_INPUT);
            RandomDrag(random);
            int frames = 0;
            for (; frames < MAX_SETTLE_FRAMES; ++frames) {
                const int32_t state = m_pcBoard->GetBoardState();
                if (state == BOARD_STATE_WAIT_INPUT && m_pcBoard->GetHeldTouchCount() == 0) break;
                if (state >= BOARD_STATE_GAME_END_EFFECT) break;
                Frame();
            }
            ASSERT_LT(frames, MAX_SETTLE_FRAMES) << "stuck in state " << m_pcBoard->GetBoardState();
            if (m_pcBoard->GetBoardState() >= BOARD_STATE_GAME_END_EFFECT) {
                for (int n = 0; n < MAX_END_FRAMES && m_pcBoard->GetBoardState() != BOARD_STATE_GAME_OVER; ++n) Frame();
                ASSERT_EQ(m_pcBoard->GetBoardState(), BOARD_STATE_GAME_OVER);
                EXPECT_EQ(Rules().GetAnimationCount(), 0);
            }
            // At rest nothing is left half done.
            if (m_pcBoard->GetBoardState() == BOARD_STATE_WAIT_INPUT) {
                EXPECT_EQ(Rules().GetAnimationCount(), 0);
                for (const SBeadEntity* pBead : Model().m_vecBeadEntity) {
                    ASSERT_NE(pBead->pHolderBodyMain, nullptr);
                    EXPECT_FALSE(pBead->bDragged);
                    EXPECT_TRUE(pBead->pHolderBodyMain->getParent() == m_pcBoard->GetBeadBatch(false, 5))
                        << "every bead on the board has left the clipped set";
                }
            }
        }
        EXPECT_GE(rounds, 1);
    }
}

}  // namespace
