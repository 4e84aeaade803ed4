// CCommonUserData: what the game remembers on the device apart from the
// online layer (sound settings, the phase marks, best scores, best phase,
// games started, each mode's stats and top games, game-service sign-in,
// rated/liked), kept as one string-keyed map and saved whole as a property
// list in the sealed file "dat1.bin". It also carries a few values of the
// game just finished, which are never saved.
//
// No setter saves by itself; callers decide when to call SaveData.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_model/GameMode.h"
#include "bridges/GameCenterXDelegate.h"
#include "bridges/ViralXDelegate.h"
#include "engine/base/Value.h"
#include "persistence/TopGames.h"

// One mode's stats as the stats view shows them.
struct SModeStats {
    int32_t nGamesPlayed = 0;
    int32_t nBestScore = 0;  // 0: none yet (Relax counts moves, fewer being better)
    int32_t nHighestPhase = 0;
    int32_t nRoundsCleared = 0;
};

class CCommonUserData : public GameCenterXDelegate, public ViralXDelegate {
public:
    static constexpr const char* SETTINGS_FILE_NAME = "dat1.bin";

    CCommonUserData();
    virtual ~CCommonUserData() = default;
    CCommonUserData(const CCommonUserData&) = delete;
    CCommonUserData& operator=(const CCommonUserData&) = delete;

    // Game-service and rate/like callbacks; made on the main thread. Each
    // records its flag and saves.
    void onGameCenterSignIn(bool succeeded) override;
    void onGameCenterSignOut(bool succeeded) override;
    void onViralRated() override;
    void onViralLiked() override;

    // Becomes the delegate of the game-service and rate/like bridges.
    void Establish();
    void PrepareToShutdown() {}

    // The five defaults; best scores and counters become absent (read 0),
    // and the last game's values are cleared.
    void ResetData();
    // Replaces the map with the file's; a missing file keeps the defaults,
    // a damaged one brings them back.
    void LoadData();
    // Writes the whole map; a failure is only logged, the old file stays.
    // Hands the whole map to the save worker (CSaveWorker), which writes it;
    // a failure there is only logged. True once handed over.
    bool SaveData();

    // Modes 0 to 2; any other mode reads 0 and stores nothing.
    int32_t GetBestScore(K_GAME_MODE mode) const;
    void SetBestScore(K_GAME_MODE mode, int32_t score);
    int32_t GetBestPhase() const;
    void SetBestPhase(int32_t phase);
    // Music and effects on (1) or off (0); the title's switches set them.
    int32_t GetSettingBGM() const;
    void SetSettingBGM(int32_t value);
    int32_t GetSettingSFX() const;
    void SetSettingSFX(int32_t value);
    // Each bead's phase mark under its number, for players who cannot tell
    // the phase colours apart: on (1) or off (0, also when absent); the
    // title's switch sets it.
    int32_t GetSettingPhaseMarks() const;
    void SetSettingPhaseMarks(int32_t value);
    int32_t GetTotalPlayGlobal() const;
    void ModifyTotalPlayGlobal(int32_t delta);

    // Modes 0 to 2; any other mode reads zeros.
    SModeStats GetModeStats(K_GAME_MODE mode) const;
    // A game of the mode played to its end: one more game, its highest phase
    // kept when higher, its rounds cleared added, and the game listed among
    // the mode's top games when it ranks there. False, and nothing stored,
    // for a mode other than 0 to 2.
    bool RecordFinishedGame(K_GAME_MODE mode, int32_t nScore, int32_t nHighestPhase, int32_t nRoundsCleared);
    // The mode's top games, best first (empty for a mode other than 0 to 2).
    std::vector<STopGame> GetTopGames(K_GAME_MODE mode) const;

    // "GameCenterSignedIn"; the bridge query reads the copy handed down to it.
    bool IsGameCenterSignedIn() const;

    // The settings map, whole.
    const engine::ValueMap& GetSettings() const { return m_mapSettings; }

    // The game just finished, written by the board at game over.
    int32_t GetLastScore() const { return m_nLastScore; }
    void SetLastScore(int32_t score) { m_nLastScore = score; }
    int32_t GetLastBestScore() const { return m_nLastBestScore; }
    void SetLastBestScore(int32_t score) { m_nLastBestScore = score; }
    bool IsNewBest() const { return m_bNewBest; }
    void SetNewBest(bool newBest) { m_bNewBest = newBest; }
    bool IsAdsStarted() const { return m_bAdsStarted; }
    void SetAdsStarted(bool started) { m_bAdsStarted = started; }
    bool IsLeftFromPause() const { return m_bLeftFromPause; }
    void SetLeftFromPause(bool left) { m_bLeftFromPause = left; }

    static std::string GetSettingsFilePath();

private:
    int32_t GetInt(const char* key) const;
    // Adds delta, wrapping instead of overflowing, like the 32-bit counter it is.
    void AddToInt(const char* key, int32_t delta);
    void SetFlagAndSave(const char* key, bool value);
    void PublishFlags();
    // What a loaded file lists that is no game is dropped here, once, and logged.
    void DropDamagedTopGames();

    int32_t m_nLastScore = 0;
    int32_t m_nLastBestScore = 0;
    bool m_bNewBest = false;
    bool m_bAdsStarted = false;
    bool m_bLeftFromPause = false;
    engine::ValueMap m_mapSettings;
};
