// The built-in player thinks without touching the heap: after its first
// decision (which sizes its boards and lists) a whole decision allocates
// nothing, in every mode. Every allocation of this test program is counted
// while a decision runs (the counting allocator replaces operator new).
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/AutoPlayer.h"
#include "autoplay/ModelRound.h"
#include "support/autoplay/CountingAllocator.h"

namespace {

// Counts what each decision of the player it wraps allocates.
class CCountingPlayer : public IBoardPlayer {
public:
    bool ChooseDrag(const SBoardView& view, SPlayerDrag& drag) override {
        long nAllocations = 0;
        bool bChosen = false;
        {
            const counting_allocator::CCount count;
            bChosen = m_cPlayer.ChooseDrag(view, drag);
            nAllocations = count.Allocations();
        }
        m_vecAllocations.push_back(nAllocations);
        return bChosen;
    }
    CAutoPlayer m_cPlayer;
    std::vector<long> m_vecAllocations;
};

}  // namespace

TEST(AutoPlayerAllocation, NoDecisionAfterTheFirstAllocates) {
    for (K_GAME_MODE nMode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) {
        CModelRound round;
        round.Start(nMode, 5);
        CCountingPlayer player;
        player.m_vecAllocations.reserve(64);
        round.Play(player, 12);
        ASSERT_GE(player.m_vecAllocations.size(), 2u) << GAME_MODE_TEXT[nMode];
        for (size_t i = 1; i < player.m_vecAllocations.size(); ++i) {
            EXPECT_EQ(player.m_vecAllocations[i], 0) << GAME_MODE_TEXT[nMode] << ", decision " << i + 1;
        }
    }
}
