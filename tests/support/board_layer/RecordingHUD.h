// A stand-in HUD for the board layer's tests: it records every operation
// the board calls, one line each ("PokeScoreDisplay 12"), and shows goals
// the way the goal panel does as far as the board can tell (a refresh gives
// every goal a node, so beads can be claimed for it). Flights land at once
// unless a test asks to land them itself.
#pragma once

#include <string>
#include <vector>

#include "board_layer/TrackHUDInterface.h"

class CTrackUserData;
struct SGoalBead;
struct SGoalBitChain;

class CRecordingHUD : public ITrackHUD {
public:
    void SetModel(CTrackUserData* pcModel) { m_pcModel = pcModel; }
    // Lines with this prefix ("PokeGoalOrder"), in order.
    std::vector<std::string> Calls(const std::string& prefix) const;
    int Count(const std::string& prefix) const { return static_cast<int>(Calls(prefix).size()); }

    void DestroyContent() override;
    void PokeScoreDisplay(int score) override { Record("PokeScoreDisplay", score); }
    void PokeMoveDisplay(int moves) override { Record("PokeMoveDisplay", moves); }
    void PokeGoalTimeDisplay(int seconds) override { Record("PokeGoalTimeDisplay", seconds); }
    void PokeGoalTimeFlash() override { Record("PokeGoalTimeFlash"); }
    void PokeGoalAddTime(const engine::Vec2&, int seconds, float) override { Record("PokeGoalAddTime", seconds); }
    void PokeGoalBonus(int points) override { Record("PokeGoalBonus", points); }
    void PokeGoalBonusDouble() override { Record("PokeGoalBonusDouble"); }
    bool PokeGoalOrder(SBeadEntity* bead, CTrackBoardLayer* board) override;
    void GoalContentPokeRound(int round, bool final) override;
    void GoalContentPanelRefresh(bool immediate) override;
    void GoalContentPanelDefrag() override { Record("GoalContentPanelDefrag"); }
    void GoalContentPokeGameFinish() override { Record("GoalContentPokeGameFinish"); }
    void GoalContentPokeGameTimeUp() override { Record("GoalContentPokeGameTimeUp"); }
    void GoalContentAssignMoveTimeDuration(int, float& out) override { out = 0.f; }
    void GoalContentPokeText(const char*, const char*, float, float, const engine::Color3B&) override {
        Record("GoalContentPokeText");
    }
    void GoalContentRefreshSfx() override { Record("GoalContentRefreshSfx"); }

    std::vector<std::string> m_vecCalls;
    // When set, PokeGoalOrder keeps the flights here for the test to land.
    bool m_bHoldFlights = false;
    std::vector<SGoalBead*> m_vecFlyingBead;
    std::vector<SGoalBitChain*> m_vecFlyingChain;

private:
    void Record(const char* name);
    void Record(const char* name, int value);

    CTrackUserData* m_pcModel = nullptr;
};
