// CStatsView: the player's own stats over the title screen, which the
// trophy opens when no game service is signed in. A small leaderboard
// table of each mode's games played, best score, highest bead and rounds
// cleared, each mode's top five games (score and highest bead), the
// achievements unlocked (a bead of each number from 4096 up,
// as the game service is told), and a close button; the back key closes
// it too. It dims the screen beneath and takes every touch while open.
#pragma once

#include <cstdint>
#include <string>

#include "board_model/GameMode.h"
#include "config/BridgeSettings.h"
#include "persistence/TopGames.h"
#include "scene/TitleOverlay.h"
#include "util/MessageData.h"

namespace engine {
class Label;
class Node;
class Ref;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CCommonUserData;

class CStatsView : public CTitleOverlay {
public:
    // With the exit pop-up's z, over the HUD.
    static constexpr int Z = 5;

    // The modes in the title's order, as the table and the title's line name them.
    static constexpr int MODE_COUNT = 3;
    static constexpr K_GAME_MODE MODES[MODE_COUNT] = {GAME_MODE_02, GAME_MODE_03, GAME_MODE_01};
    static constexpr MSG_ID MODE_NAMES[MODE_COUNT] = {MSG_RELAX, MSG_LINKER, MSG_RELAY};

    enum K_COLUMN { COLUMN_GAMES, COLUMN_BEST, COLUMN_HIGHEST, COLUMN_ROUNDS, COLUMN_COUNT };

    // A figure that may not be there yet (no best, no bead): "-" for 0.
    static std::string FigureText(int32_t nValue);

    // Opens the view over the screen layer, or keeps the one open there;
    // null when it cannot be made.
    static CStatsView* OpenOver(engine::Node* pcScreen, const CCommonUserData& common);

    // --- read by tests: the texts as shown, the modes in MODES order
    const std::string& GetFigureText(int nModeRow, K_COLUMN eColumn) const;
    // "score bead" of the mode's game at the rank (0 best), "-" where none is.
    std::string GetTopGameText(int nModeRow, int nRank) const;
    const std::string& GetUnlockedText() const;
    bool IsAchievementLit(int nAchievement) const { return m_abLit[nAchievement]; }
    CCMenuItemSpriteBounce* GetCloseButton() const { return m_pcCloseButton; }

private:
    CStatsView() = default;
    bool init(const CCommonUserData& common);
    bool BuildTable(engine::Node* pcPanel, const CCommonUserData& common);
    bool BuildTopGames(engine::Node* pcPanel, const CCommonUserData& common);
    bool BuildAchievements(engine::Node* pcPanel, const CCommonUserData& common);

    engine::Label* m_apcFigures[MODE_COUNT][COLUMN_COUNT] = {};
    engine::Label* m_apcTopScores[MODE_COUNT][TOP_GAMES_COUNT] = {};
    engine::Label* m_apcTopBeads[MODE_COUNT][TOP_GAMES_COUNT] = {};  // null where no game is
    engine::Label* m_pcUnlocked = nullptr;
    bool m_abLit[GAME_CENTER_ACHIEVEMENT_COUNT] = {};
    CCMenuItemSpriteBounce* m_pcCloseButton = nullptr;
};
