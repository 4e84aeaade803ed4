// The rules page's numbers are the rules' own, in every language: a change
// to a mode's clock, its rounds or its time bonus that leaves the page
// behind shows up here.
#include <gtest/gtest.h>

#include <string>

#include "board_model/BoardTables.h"
#include "board_model/TrackBoardRules.h"
#include "board_model/TrackUserData.h"
#include "util/MessageData.h"

namespace scene_test {
namespace {

int StartingTime(K_GAME_MODE mode) {
    CTrackUserData model;
    model.m_nGameMode = mode;
    EXPECT_TRUE(model.PrepareToPlay());
    return model.m_sActiveData.GetTime();
}

bool Says(MSG_ID id, K_MESSAGE_LANGUAGE language, const std::string& words) {
    return std::string(CMessageData::Get(id, language)).find(words) != std::string::npos;
}

TEST(RulesPageText, NamesTheNumbersTheRulesPlayBy) {
    const std::string linkerTime = std::to_string(StartingTime(GAME_MODE_03));
    const std::string relayTime = std::to_string(StartingTime(GAME_MODE_01));
    const std::string lastRound = std::to_string(FINAL_ROUND);
    const std::string bonus = std::to_string(TIME_BONUS_PER_SECOND);
    // The Relay page's example: what a delivered 32 (phase 6) adds.
    const std::string number = std::to_string(anPhaseValue[6]);
    const std::string seconds = std::to_string(anPhaseAddTime[6]);
    ASSERT_EQ(number, "32");
    struct Case {
        K_MESSAGE_LANGUAGE language;
        std::string example;  // the 32's seconds, as the language puts it
    };
    const Case cases[] = {
        {MESSAGE_LANGUAGE_ENGLISH, "a " + number + " adds " + seconds},
        {MESSAGE_LANGUAGE_INDONESIAN, number + " menambah " + seconds},
        {MESSAGE_LANGUAGE_JAPANESE, number + "で" + seconds + "秒"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_TRUE(Says(MSG_RULES_LINKER_TIME, c.language, linkerTime));
        EXPECT_TRUE(Says(MSG_RULES_RELAY_TIME, c.language, relayTime));
        EXPECT_TRUE(Says(MSG_RULES_RELAY_TIME, c.language, c.example));
        EXPECT_TRUE(Says(MSG_RULES_RELAY_TIME, c.language, lastRound));
        EXPECT_TRUE(Says(MSG_RULES_RELAY_SCORE, c.language, bonus));
        EXPECT_TRUE(Says(MSG_RULES_RELAY_SCORE, c.language, lastRound));
        EXPECT_TRUE(Says(MSG_RULES_RELAY_END, c.language, lastRound));
        EXPECT_TRUE(Says(MSG_RULES_RELAX_END, c.language, lastRound));
    }
}

}  // namespace
}  // namespace scene_test
