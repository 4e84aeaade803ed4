// The built-in player: what one position searched costs, how long a move's
// decision takes (median, p99, positions a second), and how it plays whole
// seeded games of each mode against random drags and the greedy player
// (the best immediate result): 50 seeds per mode in one run. Relax: rounds
// cleared and drags used (fewer is better); Linker: the score in its 60 s;
// Relay: rounds and score. By hand: build/tests/bench/AutoPlayerBench.
// VELMO_BENCH_SEEDS=101-200 plays other seeds: tune on one set, report on
// the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>  // the thread's CPU clock
#include <map>
#include <memory>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "autoplay/ModelRound.h"
#include "autoplay/RandomPlayer.h"
#include "support/autoplay/CountingAllocator.h"
#include "support/autoplay/RulesSearchBoard.h"

namespace {

struct SSeedRange {
    int nFirst = 1;
    int nLast = 50;
};

SSeedRange Seeds() {
    SSeedRange range;
    const char* pszSeeds = std::getenv("VELMO_BENCH_SEEDS");
    int nFirst = 0;
    int nLast = 0;
    if (pszSeeds != nullptr && std::sscanf(pszSeeds, "%d-%d", &nFirst, &nLast) == 2 && 0 < nFirst && nFirst <= nLast) {
        range = {nFirst, nLast};
    }
    return range;
}
constexpr int MOVE_CAP = 5000;

enum K_PLAYER { PLAYER_RANDOM, PLAYER_GREEDY, PLAYER_BUILT_IN };

std::unique_ptr<IBoardPlayer> MakePlayer(K_PLAYER nPlayer, uint32_t nSeed) {
    switch (nPlayer) {
        case PLAYER_RANDOM:
            return std::make_unique<CRandomPlayer>(nSeed);
        case PLAYER_GREEDY: {
            SAutoPlayerSettings settings;
            settings.nLookAhead = 1;
            return std::make_unique<CAutoPlayer>(settings);
        }
        default:
            return std::make_unique<CAutoPlayer>();
    }
}

double Quantile(std::vector<double> vec, double q) {
    if (vec.empty()) {
        return 0.;
    }
    std::sort(vec.begin(), vec.end());
    return vec[static_cast<size_t>(q * static_cast<double>(vec.size() - 1) + 0.5)];
}

double Mean(const std::vector<double>& vec) {
    double f = 0.;
    for (double x : vec) {
        f += x;
    }
    return vec.empty() ? 0. : f / static_cast<double>(vec.size());
}

// The numbers a game starts with: the refills follow from the board, so
// seeds that start alike play the same game for a player without chance.
uint64_t StartKey(const CModelRound& round) {
    uint64_t nKey = 0;
    for (int32_t nPhase : ReadBoardView(round.Model()).anPhase) {
        nKey = nKey * 31u + static_cast<uint64_t>(nPhase + 1);
    }
    return nKey;
}

// The mean over the different starting boards, each board's games counted
// once together: seed ranges weight the few Linker boards unevenly.
double MeanOverBoards(const std::map<uint64_t, std::vector<double>>& mapScores) {
    std::vector<double> vecBoardMean;
    for (const auto& entry : mapScores) {
        vecBoardMean.push_back(Mean(entry.second));
    }
    return Mean(vecBoardMean);
}

// A board from the middle of a Linker game: every position searched on it
// (laid out from the view, one drag played and settled), on the player's
// own board and, for the figure before it, on the board model's frames.
template <class Board>
void BM_PositionSearched(benchmark::State& state) {
    CModelRound round;
    round.Start(GAME_MODE_03, 3);
    CAutoPlayer player;
    round.Play(player, 6);
    const SBoardView view = ReadBoardView(round.Model());
    Board board;
    int nFrom = 0;
    int nTo = 1;
    for (auto _ : state) {
        board.Load(view, 0);
        benchmark::DoNotOptimize(board.PlayDrag(ViewCell(nFrom), ViewCell(nTo)));
        nTo = (nTo + 1) % VIEW_CELLS;
        nFrom = nTo == 0 ? (nFrom + 1) % VIEW_CELLS : nFrom;
    }
}
BENCHMARK_TEMPLATE(BM_PositionSearched, CSearchBoard);
BENCHMARK_TEMPLATE(BM_PositionSearched, CRulesSearchBoard);

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times each decision of the player it wraps, and counts what the
// decisions after its first allocate.
class CTimedPlayer : public IBoardPlayer {
public:
    bool ChooseDrag(const SBoardView& view, SPlayerDrag& drag) override {
        const counting_allocator::CCount count;
        const double fCpuStart = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const bool bChosen = m_cPlayer.ChooseDrag(view, drag);
        m_fLast = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_fLastCpu = ThreadCpuSeconds() - fCpuStart;
        m_nPositions += m_cPlayer.LastPositions();
        m_nAllocations += m_nDecisions++ > 0 ? count.Allocations() : 0;
        return bChosen;
    }
    CAutoPlayer m_cPlayer;
    double m_fLast = 0.;
    double m_fLastCpu = 0.;  // the thread's own time: on a shared machine, what a decision costs
    int64_t m_nPositions = 0;
    int64_t m_nDecisions = 0;
    int64_t m_nAllocations = 0;
};

// One decision an iteration, over games of the mode one seed after another.
void BM_MoveDecision(benchmark::State& state) {
    const K_GAME_MODE nMode = static_cast<K_GAME_MODE>(state.range(0));
    CModelRound round;
    long nSeed = 1;
    round.Start(nMode, nSeed);
    CTimedPlayer player;
    std::vector<double> vecMs;
    std::vector<double> vecCpuMs;
    double fSeconds = 0.;
    double fCpuSeconds = 0.;
    for (auto _ : state) {
        if (!round.PlayMove(player)) {
            round.Start(nMode, ++nSeed);
            state.SetIterationTime(0.);
            continue;
        }
        state.SetIterationTime(player.m_fLast);
        vecMs.push_back(player.m_fLast * 1e3);
        vecCpuMs.push_back(player.m_fLastCpu * 1e3);
        fSeconds += player.m_fLast;
        fCpuSeconds += player.m_fLastCpu;
    }
    state.counters["median_ms"] = Quantile(vecMs, 0.5);
    state.counters["p99_ms"] = Quantile(vecMs, 0.99);
    state.counters["median_cpu_ms"] = Quantile(vecCpuMs, 0.5);
    state.counters["p99_cpu_ms"] = Quantile(vecCpuMs, 0.99);
    state.counters["positions_per_s"] = fSeconds > 0. ? static_cast<double>(player.m_nPositions) / fSeconds : 0.;
    state.counters["positions_per_cpu_s"] =
        fCpuSeconds > 0. ? static_cast<double>(player.m_nPositions) / fCpuSeconds : 0.;
    state.counters["allocations_after_first"] = static_cast<double>(player.m_nAllocations);
    state.counters["positions_per_move"] =
        vecMs.empty() ? 0. : static_cast<double>(player.m_nPositions) / static_cast<double>(vecMs.size());
}
BENCHMARK(BM_MoveDecision)
    ->ArgName("mode")
    ->Arg(GAME_MODE_01)
    ->Arg(GAME_MODE_02)
    ->Arg(GAME_MODE_03)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Whole games of 50 seeds (or VELMO_BENCH_SEEDS) by one player in one mode.
void BM_Games(benchmark::State& state) {
    const K_GAME_MODE nMode = static_cast<K_GAME_MODE>(state.range(0));
    const K_PLAYER nPlayer = static_cast<K_PLAYER>(state.range(1));
    std::vector<double> vecScore;
    std::vector<double> vecMoves;
    std::vector<double> vecRounds;
    std::map<uint64_t, std::vector<double>> mapBoardScores;
    for (auto _ : state) {
        const SSeedRange seeds = Seeds();
        for (int nSeed = seeds.nFirst; nSeed <= seeds.nLast; ++nSeed) {
            CModelRound round;
            round.Start(nMode, nSeed);
            const uint64_t nStart = StartKey(round);
            std::unique_ptr<IBoardPlayer> pPlayer = MakePlayer(nPlayer, static_cast<uint32_t>(nSeed));
            const SRoundResult result = round.Play(*pPlayer, MOVE_CAP);
            mapBoardScores[nStart].push_back(result.nScore);
            vecScore.push_back(result.nScore);
            vecMoves.push_back(result.nMoves);
            vecRounds.push_back(result.nRoundsCleared);
        }
    }
    state.counters["score_mean"] = Mean(vecScore);
    state.counters["score_min"] = Quantile(vecScore, 0.);
    state.counters["score_median"] = Quantile(vecScore, 0.5);
    state.counters["score_max"] = Quantile(vecScore, 1.);
    state.counters["moves_mean"] = Mean(vecMoves);
    state.counters["boards"] = static_cast<double>(mapBoardScores.size());
    state.counters["score_board_mean"] = MeanOverBoards(mapBoardScores);
    if (nMode != GAME_MODE_03) {
        state.counters["rounds_mean"] = Mean(vecRounds);
        state.counters["rounds_min"] = Quantile(vecRounds, 0.);
        state.counters["all_8_rounds"] =
            static_cast<double>(std::count(vecRounds.begin(), vecRounds.end(), static_cast<double>(FINAL_ROUND)));
    }
}
BENCHMARK(BM_Games)
    ->ArgNames({"mode", "player"})
    ->ArgsProduct({{GAME_MODE_02, GAME_MODE_03, GAME_MODE_01}, {PLAYER_RANDOM, PLAYER_GREEDY, PLAYER_BUILT_IN}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
