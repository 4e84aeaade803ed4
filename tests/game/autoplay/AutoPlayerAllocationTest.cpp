// The built-in player thinks without touching the heap: after its first
// decision (which sizes its boards and lists) a whole decision allocates
// nothing, in every mode. Every allocation of this test program is counted
// while a decision runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "autoplay/AutoPlayer.h"
#include "autoplay/ModelRound.h"

namespace {

std::atomic<bool> g_bCounting{false};
std::atomic<long> g_nAllocations{0};

}  // namespace

// Every form below pairs malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t nSize) {
    if (g_bCounting.load(std::memory_order_relaxed)) {
        g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(nSize == 0 ? 1 : nSize)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept {
    if (g_bCounting.load(std::memory_order_relaxed)) {
        g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(nSize == 0 ? 1 : nSize);
}

void* operator new[](std::size_t nSize) { return operator new(nSize); }
void* operator new[](std::size_t nSize, const std::nothrow_t& tag) noexcept { return operator new(nSize, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Counts what each decision of the player it wraps allocates.
class CCountingPlayer : public IBoardPlayer {
public:
    bool ChooseDrag(const SBoardView& view, SPlayerDrag& drag) override {
        g_nAllocations = 0;
        g_bCounting = true;
        const bool bChosen = m_cPlayer.ChooseDrag(view, drag);
        g_bCounting = false;
        m_vecAllocations.push_back(g_nAllocations.load());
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
