/*
 * Keeps one string-keyed map as the source of nearly every persisted value here: LoadData fills it
 * from the sealed file, getters and setters work on it in memory, and SaveData turns the whole of
 * it into text for the save worker. Per-mode values live under keys picked from arrays by the
 * mode's number, so each such path first tests the mode. The sign-in flag also has a copy on the
 * bridge side, which is republished whenever the map is reset, loaded or given a new flag. Load
 * before bridge callbacks can arrive, because each callback saves the whole map.
 */
#include "persistence/CommonUserData.h"

#include "bridges/BridgeQueries.h"
#include "bridges/GameCenterX.h"
#include "bridges/ViralX.h"
#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckInputStream.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "persistence/SaveWorker.h"

namespace {

// Must stay above 32, the length of the tag, as SHashCheckInfo requires of its chunk size.
constexpr uint32_t SETTINGS_CHUNK_SIZE = 256;

// Indexed directly by the mode's value. These strings are also the names inside existing save
// files, so renaming one makes its stored score read as 0.
const char* const BEST_SCORE_KEYS[3] = {"GameScore01", "GameScore02", "GameScore03"};

// Guards every per-mode key array: a mode outside 0 to 2 would index past its end.
bool KeepsScores(K_GAME_MODE mode) { return mode >= GAME_MODE_01 && mode <= GAME_MODE_03; }

const char* BestScoreKey(K_GAME_MODE mode) { return KeepsScores(mode) ? BEST_SCORE_KEYS[mode] : nullptr; }

}  // namespace

CCommonUserData::CCommonUserData() { ResetData(); }

std::string CCommonUserData::GetSettingsFilePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + SETTINGS_FILE_NAME;
}

// A callback that comes before LoadData would save the defaults over the player's file.
void CCommonUserData::Establish() {
    GameCenterX::sharedGameCenterX()->setDelegate(this);
    ViralX::sharedViralX()->setDelegate(this);
}

// Clears the map first, so scores, counters and top games go too. The ads-started and
// left-from-pause marks are not touched. Publishing comes last because it reads the map.
void CCommonUserData::ResetData() {
    m_mapSettings.clear();
    m_mapSettings["GameCenterSignedIn"] = engine::Value(false);
    m_mapSettings["ViralRated"] = engine::Value(false);
    m_mapSettings["ViralLiked"] = engine::Value(false);
    m_mapSettings["SettingBGM"] = engine::Value(1);
    m_mapSettings["SettingSFX"] = engine::Value(1);
    m_nLastScore = 0;
    m_nLastBestScore = 0;
    m_bNewBest = false;
    PublishFlags();
}

void CCommonUserData::LoadData() {
    // A save still on its way would replace what is read here.
    CSaveWorker::Shared().WaitUntilIdle();
    const std::string path = GetSettingsFilePath();
    // Loaded before any save of this run: what a killed save left is a leftover.
    engine::removeLeftoverTemporaries(path);
    // Leaves the map as it stands, which on a first load means the constructor's defaults.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;

    SHashCheckInfo info{SETTINGS_CHUNK_SIZE, SETTINGS_FILE_KEY, PERSISTENCE_KEY_LENGTH, nullptr};
    CInputHashCheckZipFileStream stream;
    bool loaded = false;
    if (stream.Open(path.c_str(), info)) {
        std::string xml;
        if (ReadStringFromBinary(stream, xml)) {
            // Text that is no property list gives an empty map, not the defaults.
            engine::ValueMap settings;
            engine::readPropertyList(xml, settings);
            // Replaces the map instead of merging: a key the file lacks then reads 0 or false,
            // even SettingBGM, whose default is 1.
            m_mapSettings = std::move(settings);
            loaded = true;
        }
    }
    stream.Close();
    if (loaded) {
        DropDamagedTopGames();
        PublishFlags();
    } else {
        // Reached when the file fails to open or authenticate, or its string cannot be read whole.
        ResetData();
    }
}

bool CCommonUserData::SaveData() {
    std::string xml;
    engine::writePropertyList(m_mapSettings, xml);
    // The frame only serialises; sealing and the disk are the worker's.
    CSaveWorker::Shared().SaveItem(GetSettingsFilePath(), SETTINGS_FILE_KEY, SETTINGS_CHUNK_SIZE, std::move(xml));
    return true;
}

// Looks up with find because operator[] would insert the missing key, which would then be saved.
int32_t CCommonUserData::GetInt(const char* key) const {
    const auto it = m_mapSettings.find(key);
    return it == m_mapSettings.end() ? 0 : it->second.asInt();
}

int32_t CCommonUserData::GetBestScore(K_GAME_MODE mode) const {
    const char* key = BestScoreKey(mode);
    return key ? GetInt(key) : 0;
}

// Stores the score without comparing it to the old one; deciding whether it is a best is left to
// the caller.
void CCommonUserData::SetBestScore(K_GAME_MODE mode, int32_t score) {
    if (const char* key = BestScoreKey(mode)) m_mapSettings[key] = engine::Value(static_cast<int>(score));
}

int32_t CCommonUserData::GetBestPhase() const { return GetInt("BestPhase"); }

void CCommonUserData::SetBestPhase(int32_t phase) {
    m_mapSettings["BestPhase"] = engine::Value(static_cast<int>(phase));
}

int32_t CCommonUserData::GetSettingBGM() const { return GetInt("SettingBGM"); }

void CCommonUserData::SetSettingBGM(int32_t value) {
    m_mapSettings["SettingBGM"] = engine::Value(static_cast<int>(value));
}

int32_t CCommonUserData::GetSettingSFX() const { return GetInt("SettingSFX"); }

void CCommonUserData::SetSettingSFX(int32_t value) {
    m_mapSettings["SettingSFX"] = engine::Value(static_cast<int>(value));
}

// Absent from files older than the switch, so it reads off there.
int32_t CCommonUserData::GetSettingPhaseMarks() const { return GetInt(SETTINGS_PHASE_MARKS_KEY); }

void CCommonUserData::SetSettingPhaseMarks(int32_t value) {
    m_mapSettings[SETTINGS_PHASE_MARKS_KEY] = engine::Value(static_cast<int>(value));
}

int32_t CCommonUserData::GetTotalPlayGlobal() const { return GetInt("TotalPlayGlobal"); }

void CCommonUserData::ModifyTotalPlayGlobal(int32_t delta) { AddToInt("TotalPlayGlobal", delta); }

void CCommonUserData::AddToInt(const char* key, int32_t delta) {
    // Unsigned addition wraps where signed would be undefined: 2147483647 plus 1 becomes
    // -2147483648. A negative delta still subtracts: 5 plus -1 gives 4.
    const uint32_t total = static_cast<uint32_t>(GetInt(key)) + static_cast<uint32_t>(delta);
    m_mapSettings[key] = engine::Value(static_cast<int>(total));
}

SModeStats CCommonUserData::GetModeStats(K_GAME_MODE mode) const {
    SModeStats stats;
    if (!KeepsScores(mode)) return stats;
    stats.nGamesPlayed = GetInt(SETTINGS_GAMES_PLAYED_KEYS[mode]);
    stats.nBestScore = GetBestScore(mode);
    stats.nHighestPhase = GetInt(SETTINGS_HIGHEST_PHASE_KEYS[mode]);
    stats.nRoundsCleared = GetInt(SETTINGS_ROUNDS_CLEARED_KEYS[mode]);
    return stats;
}

// Leaves the best score alone, which has its own key and setter, and does not save.
bool CCommonUserData::RecordFinishedGame(K_GAME_MODE mode, int32_t nScore, int32_t nHighestPhase,
                                         int32_t nRoundsCleared) {
    if (!KeepsScores(mode)) return false;
    std::vector<STopGame> games = GetTopGames(mode);
    // The list is a copy, so it must be written back to the map when the game earns a place.
    if (InsertTopGame(mode, games, {nScore, nHighestPhase})) {
        m_mapSettings[SETTINGS_TOP_GAMES_KEYS[mode]] = TopGamesValue(games);
    }
    AddToInt(SETTINGS_GAMES_PLAYED_KEYS[mode], 1);
    // With 7 stored, a game reaching 5 changes nothing; an absent key counts as 0.
    if (nHighestPhase > GetInt(SETTINGS_HIGHEST_PHASE_KEYS[mode])) {
        m_mapSettings[SETTINGS_HIGHEST_PHASE_KEYS[mode]] = engine::Value(static_cast<int>(nHighestPhase));
    }
    AddToInt(SETTINGS_ROUNDS_CLEARED_KEYS[mode], nRoundsCleared);
    return true;
}

std::vector<STopGame> CCommonUserData::GetTopGames(K_GAME_MODE mode) const {
    std::vector<STopGame> games;
    if (!KeepsScores(mode)) return games;
    const auto it = m_mapSettings.find(SETTINGS_TOP_GAMES_KEYS[mode]);
    if (it != m_mapSettings.end()) ReadTopGames(mode, it->second, games);
    return games;
}

// Rewrites a list only when something was dropped, and only in memory: the file keeps the damaged
// entries until the next SaveData.
void CCommonUserData::DropDamagedTopGames() {
    for (K_GAME_MODE mode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) {
        const auto it = m_mapSettings.find(SETTINGS_TOP_GAMES_KEYS[mode]);
        if (it == m_mapSettings.end()) continue;
        std::vector<STopGame> games;
        const int nDropped = ReadTopGames(mode, it->second, games);
        if (nDropped == 0) continue;
        engine::log("settings: %d damaged or surplus entries of \"%s\" dropped", nDropped, it->first.c_str());
        it->second = TopGamesValue(games);
    }
}

void CCommonUserData::SetFlagAndSave(const char* key, bool value) {
    m_mapSettings[key] = engine::Value(value);
    PublishFlags();
    SaveData();
}

void CCommonUserData::onGameCenterSignIn(bool) { SetFlagAndSave("GameCenterSignedIn", true); }

void CCommonUserData::onGameCenterSignOut(bool) { SetFlagAndSave("GameCenterSignedIn", false); }

void CCommonUserData::onViralRated() { SetFlagAndSave("ViralRated", true); }

void CCommonUserData::onViralLiked() { SetFlagAndSave("ViralLiked", true); }

bool CCommonUserData::IsGameCenterSignedIn() const {
    const auto it = m_mapSettings.find("GameCenterSignedIn");
    return it != m_mapSettings.end() && it->second.asBool();
}

// Needed after any change to the sign-in flag, or the bridge goes on answering with the old value.
void CCommonUserData::PublishFlags() { CBridgeQueries::PublishGameCenterSignedIn(IsGameCenterSignedIn()); }
