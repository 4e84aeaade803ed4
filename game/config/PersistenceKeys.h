// Keys of the build: the HMAC keys that seal the game's own files and the
// 128-bit key of the packed textures. Every build that is to read files
// written by another must carry the same values. The values in
// PersistenceKeys.cpp are placeholders: replace them before a release.
// Also the names of the settings file's keys for each mode's stats and for
// the phase marks, which are part of that file's format.
#pragma once

#include <cstdint>

constexpr uint32_t PERSISTENCE_KEY_LENGTH = 32;

// Build setting: seals "dat1.bin", the settings and best scores.
extern const uint8_t SETTINGS_FILE_KEY[PERSISTENCE_KEY_LENGTH];

// Build setting: seals the online record "dat0.bin" and the caches
// "dat3.bin" to "dat6.bin".
extern const uint8_t ONLINE_DATA_KEY[PERSISTENCE_KEY_LENGTH];

// Build setting: the packed-texture key, as four 32-bit parts (0 to 3).
extern const uint32_t TEXTURE_KEY_PARTS[4];

// Settings keys of each mode's stats, indexed by K_GAME_MODE 0 (Relay) to 2
// (Linker). A file from before them reads 0 for each.
constexpr int SETTINGS_STATS_MODE_COUNT = 3;
// Games of the mode played to their end.
extern const char* const SETTINGS_GAMES_PLAYED_KEYS[SETTINGS_STATS_MODE_COUNT];
// The highest bead phase any game of the mode made.
extern const char* const SETTINGS_HIGHEST_PHASE_KEYS[SETTINGS_STATS_MODE_COUNT];
// The rounds of goals cleared, over every game of the mode.
extern const char* const SETTINGS_ROUNDS_CLEARED_KEYS[SETTINGS_STATS_MODE_COUNT];
// The mode's best finished games, best first: an array of dictionaries,
// each the game's score and its highest bead phase under the two keys below.
extern const char* const SETTINGS_TOP_GAMES_KEYS[SETTINGS_STATS_MODE_COUNT];
extern const char* const SETTINGS_TOP_GAME_SCORE_KEY;
extern const char* const SETTINGS_TOP_GAME_PHASE_KEY;

// Settings key of the phase marks' switch: 1 on, 0 off; a file from before
// it reads 0, off.
extern const char* const SETTINGS_PHASE_MARKS_KEY;
