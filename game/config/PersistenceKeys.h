// Keys of the build: the HMAC keys that seal the game's own files and the
// 128-bit key of the packed textures. Every build that is to read files
// written by another must carry the same values. The values in
// PersistenceKeys.cpp are placeholders: replace them before a release.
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
