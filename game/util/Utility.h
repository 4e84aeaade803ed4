// Small shared helpers: score text, first names, the current time through
// the engine's clock seam, the platform description the online service is
// told, and whether a cached download is due again.
#pragma once

#include <cstdint>
#include <string>

constexpr int SCORE_FORMAT_BUFFER_SIZE = 16;

// Decimal digits with a comma every three from the right (1234567 ->
// "1,234,567"); a negative value gives "". Copies 16 bytes into buffer,
// which must hold SCORE_FORMAT_BUFFER_SIZE.
void ScoreFormat(int32_t value, char* buffer);

// The text before the first space, or the whole text when it has none.
void GetFirstName(const std::string& fullName, std::string& result);

// Seconds since the Unix epoch, from the engine's clock (tests pin it).
int64_t GetCurrentDateTime();

// "Windows", "Linux", ... "WP8" for the engine's platforms, "????" otherwise.
const char* GetTargetPlatformString();
// The same for a platform code (engine::Platform as int, 0 to 11).
const char* PlatformStringForCode(int code);
std::string GetDeviceModelString();
// "English", "ChineseTraditional", ... "Polish" for the sixteen languages
// the online service knows, "????" for any other (Indonesian included).
const char* GetCurrentLanguageString();
// The same for a given language code ("en", "zh-TW", "pt_BR", ...).
const char* LanguageStringForCode(const std::string& code);

// need becomes false only when a file exists at path (search paths apply)
// and either maxAgeSeconds is negative or the file is at most that old.
void NeedToDownloadFile(const std::string& path, bool& need, int64_t maxAgeSeconds);
// Whether a copy changed at modifiedSeconds is too old to keep: never for a
// negative maxAgeSeconds, else when it is more than that away from now.
bool IsCopyTooOld(int64_t modifiedSeconds, int64_t maxAgeSeconds);
