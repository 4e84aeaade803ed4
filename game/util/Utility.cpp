/*
 * Turns numbers and codes into display text and decides whether a cached file is due again, asking
 * the engine for the platform, language, device model, time and files. GetTargetPlatformString and
 * GetCurrentLanguageString only fetch the live value; the ForCode functions do the lookup and need
 * no Application. NeedToDownloadFile finds the file's modification time and leaves the age test to
 * IsCopyTooOld, which reads the clock through GetCurrentDateTime. Nothing is remembered between
 * calls.
 */
#include "util/Utility.h"

#include <cstring>  // memcpy

#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"

void ScoreFormat(int32_t value, char* buffer) {
    // The zero fill terminates the text and is the whole result for a negative value. The longest
    // text, "2,147,483,647", takes 13 characters and still leaves room for the terminator.
    char text[SCORE_FORMAT_BUFFER_SIZE] = {};
    if (value >= 0) {
        char digits[12];
        int count = 0;
        uint32_t rest = static_cast<uint32_t>(value);
        // Digits come out lowest first; testing at the end lets 0 still give one digit.
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        int out = 0;
        for (int i = count - 1; i >= 0; --i) {
            text[out++] = digits[i];
            // i digits are still to come: for 1234567 the commas follow '1' (i = 6) and '4' (i =
            // 3), and i > 0 prevents one at the end.
            if (i > 0 && i % 3 == 0) text[out++] = ',';
        }
    }
    std::memcpy(buffer, text, sizeof text);
}

void GetFirstName(const std::string& fullName, std::string& result) { result = fullName.substr(0, fullName.find(' ')); }

int64_t GetCurrentDateTime() { return engine::wallClockNow().seconds; }

const char* PlatformStringForCode(int code) {
    // The position in the table is the platform code, so the order must not change.
    static const char* const NAMES[] = {"Windows",    "Linux", "MacOS",      "Android", "iPhone", "iPad",
                                        "BlackBerry", "NaCl",  "Emscripten", "Tizen",   "WinRT",  "WP8"};
    return code >= 0 && code < static_cast<int>(sizeof NAMES / sizeof NAMES[0]) ? NAMES[code] : "????";
}

const char* GetTargetPlatformString() {
    const engine::Application* application = engine::Application::getInstance();
    return application ? PlatformStringForCode(static_cast<int>(application->getTargetPlatform())) : "????";
}

std::string GetDeviceModelString() {
    const engine::Application* application = engine::Application::getInstance();
    return application ? application->getDeviceModel() : std::string();
}

const char* LanguageStringForCode(const std::string& code) {
    struct SLanguage {
        const char* pszCode;
        const char* pszName;
    };
    // Traditional Chinese is told apart by its script or region.
    static const SLanguage LANGUAGES[] = {
        {"en", "English"},   {"fr", "French"},    {"it", "Italian"},    {"de", "German"},
        {"es", "Spanish"},   {"nl", "Dutch"},     {"ru", "Russian"},    {"ko", "Korean"},
        {"ja", "Japanese"},  {"hu", "Hungarian"}, {"pt", "Portuguese"}, {"ar", "Arabic"},
        {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},
    };
    const std::string primary = code.substr(0, code.find_first_of("-_"));
    if (primary == "zh") {
        // A bare "zh" has no character 3 to start from, and substr(3) would throw on it.
        const std::string rest = code.size() > 2 ? code.substr(3) : std::string();
        // The prefix test catches a script followed by a region: "zh-Hant-HK" leaves "Hant-HK".
        // "zh-Hans-TW" leaves "Hans-TW" and stays simplified.
        const bool traditional =
            rest == "Hant" || rest == "TW" || rest == "HK" || rest == "MO" || rest.rfind("Hant", 0) == 0;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const SLanguage& language : LANGUAGES) {
        if (primary == language.pszCode) return language.pszName;
    }
    return "????";
}

const char* GetCurrentLanguageString() {
    const engine::Application* application = engine::Application::getInstance();
    return application ? LanguageStringForCode(application->getCurrentLanguageCode()) : "????";
}

void NeedToDownloadFile(const std::string& path, bool& need, int64_t maxAgeSeconds) {
    // Set first, so a missing file or an unreadable modification time ends in a download.
    need = true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return;
    if (maxAgeSeconds < 0) {
        need = false;
        return;
    }
    int64_t modified = 0;
    if (!files->getFileModificationTime(path, modified)) return;
    need = IsCopyTooOld(modified, maxAgeSeconds);
}

bool IsCopyTooOld(int64_t modifiedSeconds, int64_t maxAgeSeconds) {
    if (maxAgeSeconds < 0) return false;
    const int64_t age = GetCurrentDateTime() - modifiedSeconds;
    // The distance counts in both directions, so a file dated ahead of the clock expires too: with
    // a limit of 3600, one stamped 4000 seconds ahead is too old, while exactly 3600 is kept.
    return (age < 0 ? -age : age) > maxAgeSeconds;
}
