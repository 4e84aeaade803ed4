/*
 * Pins the small helpers for scores, names, time, platform and language strings, and the decision
 * to download a file again, mostly through tables of inputs and results. The helpers that depend
 * on time read the engine's clock, which a test fixes with setFixedWallClock and must release
 * afterwards. The language override is shared in the same way and is also put back.
 */
#include "util/Utility.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cstdio>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "support/ScratchDirectory.h"

TEST(ScoreFormat, GroupsDigitsInThrees) {
    struct Case {
        int32_t value;
        const char* text;
    };
    // The steps from 999 to 1000 and on to seven digits show where commas begin. The largest value
    // needs 13 characters and a terminator. Negative values give an empty text; the smallest is
    // written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {{0, "0"},
                          {100, "100"},
                          {999, "999"},
                          {1000, "1,000"},
                          {100000, "100,000"},
                          {1234567, "1,234,567"},
                          {2147483647, "2,147,483,647"},
                          {-1, ""},
                          {-2147483647 - 1, ""}};
    for (const Case& c : cases) {
        char buffer[SCORE_FORMAT_BUFFER_SIZE];
        // Filling the buffer with 'x' exposes a missing terminator, above all for negative values,
        // where the terminator is the whole result.
        std::memset(buffer, 'x', sizeof buffer);
        ScoreFormat(c.value, buffer);
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
}

TEST(GetFirstName, TakesTheTextBeforeTheFirstSpace) {
    const char* const cases[][2] = {{"Ann Lee Smith", "Ann"}, {"Ann", "Ann"}, {"", ""}, {" Lee", ""}};
    for (const auto& c : cases) {
        // The old text proves that an empty result is really written and not just left alone.
        std::string result = "stale";
        GetFirstName(c[0], result);
        EXPECT_EQ(result, c[1]) << c[0];
    }
}

TEST(GetCurrentDateTime, ComesFromTheClockSeam) {
    engine::setFixedWallClock({1700000000, 250000});
    // Only the seconds are returned; the second field of the clock does not show.
    EXPECT_EQ(GetCurrentDateTime(), 1700000000);
    engine::clearFixedWallClock();
}

TEST(PlatformAndLanguageStrings, NameEveryKnownCode) {
    EXPECT_STREQ(PlatformStringForCode(0), "Windows");
    EXPECT_STREQ(PlatformStringForCode(3), "Android");
    EXPECT_STREQ(PlatformStringForCode(4), "iPhone");
    EXPECT_STREQ(PlatformStringForCode(11), "WP8");
    // The codes 12 and -1 lie on either side of the known range and give the placeholder, not a
    // null pointer.
    EXPECT_STREQ(PlatformStringForCode(12), "????");
    EXPECT_STREQ(PlatformStringForCode(-1), "????");
    EXPECT_STREQ(GetTargetPlatformString(), "Linux");

    // Region and encoding are ignored except for Chinese, where "TW" or "Hant" selects the
    // traditional script and anything else here the simplified one. Unknown and empty codes give
    // the placeholder.
    const char* const languages[][2] = {
        {"en", "English"},
        {"en_US.UTF-8", "English"},
        {"zh-TW", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh", "ChineseSimplified"},
        {"zh-CN", "ChineseSimplified"},
        {"fr", "French"},
        {"it", "Italian"},
        {"de", "German"},
        {"es", "Spanish"},
        {"nl", "Dutch"},
        {"ru", "Russian"},
        {"ko", "Korean"},
        {"ja", "Japanese"},
        {"hu", "Hungarian"},
        {"pt_BR", "Portuguese"},
        {"ar", "Arabic"},
        {"nb", "Norwegian"},
        {"pl", "Polish"},
        {"id", "????"},
        {"", "????"},
    };
    for (const auto& c : languages) EXPECT_STREQ(LanguageStringForCode(c[0]), c[1]) << c[0];

    engine::Application::getInstance()->setLanguageOverride("ja");
    EXPECT_STREQ(GetCurrentLanguageString(), "Japanese");
    engine::Application::getInstance()->setLanguageOverride("");
}

TEST(NeedToDownloadFile, DependsOnPresenceAndAge) {
    ScratchDirectory dir;
    const std::string path = dir.file("pic.png");
    // Only presence and age matter, so the file stays empty.
    std::fclose(std::fopen(path.c_str(), "wb"));
    const int64_t now = 1700000000;
    const utimbuf twoHoursAgo{now - 7200, now - 7200};
    ASSERT_EQ(utime(path.c_str(), &twoHoursAgo), 0);
    engine::setFixedWallClock({now, 0});

    struct Case {
        std::string path;
        int64_t maxAge;
        bool need;
    };
    // The file is 7200 s old. A limit of 3600 is exceeded, while a limit of exactly 7200 is not.
    // With -1 a file that exists never expires, but a missing file is needed under any limit.
    const Case cases[] = {
        {path, -1, false},
        {path, 3600, true},
        {path, 7200, false},
        {dir.file("missing.png"), -1, true},
        {dir.file("missing.png"), 100000, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so the helper has to write it in both
        // directions.
        bool need = !c.need;
        NeedToDownloadFile(c.path, need, c.maxAge);
        EXPECT_EQ(need, c.need) << c.path << " max age " << c.maxAge;
    }
    // A clock behind the file's time counts the distance the same way.
    engine::setFixedWallClock({now - 14400, 0});
    // The clock now stands 14400 s back and the file's time 7200 s back, so the file lies 7200 s
    // in the future, which is over the limit of 3600.
    bool need = false;
    NeedToDownloadFile(path, need, 3600);
    EXPECT_TRUE(need);
    engine::clearFixedWallClock();
}
