/*
 * Defines the constants behind the game's saved files and packed textures: two sealing keys, the
 * texture key in four parts, and the names under which settings are stored. Nothing here runs;
 * other code reads the values through the header's extern declarations. Changing a value cuts a
 * build off from files written with the old one.
 */
#include "config/PersistenceKeys.h"

// Placeholder: a fixed key for this build (the ASCII of its own description).
const uint8_t SETTINGS_FILE_KEY[PERSISTENCE_KEY_LENGTH] = {
    'v', 'e', 'l', 'm', 'o', '-', 's', 'e', 't', 't', 'i', 'n', 'g', 's', '-', 'f',
    'i', 'l', 'e', '-', 'k', 'e', 'y', '-', 'p', 'l', 'a', 'c', 'e', 'h', 'l', 'd',
};

// Placeholder, as above.
const uint8_t ONLINE_DATA_KEY[PERSISTENCE_KEY_LENGTH] = {
    'v', 'e', 'l', 'm', 'o', '-', 'o', 'n', 'l', 'i', 'n', 'e', '-', 'd', 'a', 't',
    'a', '-', 'k', 'e', 'y', '-', 'p', 'l', 'a', 'c', 'e', 'h', 'o', 'l', 'd', 'r',
};

// Placeholder, as above.
const uint32_t TEXTURE_KEY_PARTS[4] = {0x76656c6d, 0x6f2d7465, 0x782d6b65, 0x792d706c};

// The suffix is the mode index plus one: mode 0 reads "GamesPlayed01" and mode 2 "GamesPlayed03".
const char* const SETTINGS_GAMES_PLAYED_KEYS[SETTINGS_STATS_MODE_COUNT] = {"GamesPlayed01", "GamesPlayed02",
                                                                           "GamesPlayed03"};
const char* const SETTINGS_HIGHEST_PHASE_KEYS[SETTINGS_STATS_MODE_COUNT] = {"HighestPhase01", "HighestPhase02",
                                                                            "HighestPhase03"};
const char* const SETTINGS_ROUNDS_CLEARED_KEYS[SETTINGS_STATS_MODE_COUNT] = {"RoundsCleared01", "RoundsCleared02",
                                                                             "RoundsCleared03"};
const char* const SETTINGS_TOP_GAMES_KEYS[SETTINGS_STATS_MODE_COUNT] = {"TopGames01", "TopGames02", "TopGames03"};
// These two sit inside each dictionary of a top-games array, so they need no mode suffix.
const char* const SETTINGS_TOP_GAME_SCORE_KEY = "Score";
const char* const SETTINGS_TOP_GAME_PHASE_KEY = "HighestPhase";

const char* const SETTINGS_PHASE_MARKS_KEY = "SettingPhaseMarks";
