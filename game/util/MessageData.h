// Every text the game shows, in English, Indonesian and Japanese. The
// column follows the device language at each call: "ja" Japanese, "id"
// Indonesian, anything else English.
#pragma once

#include <cstdint>
#include <string>

enum MSG_ID : int32_t {
    MSG_WELCOME = 0,
    MSG_HOW_TO_PLAY,
    MSG_TAP_TO_CONTINUE,
    MSG_TUTORIAL_COMPLETED,
    MSG_TUTORIAL_WELCOME,
    MSG_TUTORIAL_NUMBERS,
    MSG_TUTORIAL_DRAG,
    MSG_TUTORIAL_ARROW,
    MSG_TUTORIAL_2_PLUS_2,
    MSG_TUTORIAL_CONTINUOUS,
    MSG_TUTORIAL_CONTINUOUS_1,
    MSG_TUTORIAL_CONTINUOUS_2,
    MSG_TUTORIAL_CONTINUOUS_4,
    MSG_TUTORIAL_CONTINUOUS_8,
    MSG_TUTORIAL_CONTINUOUS_16,
    MSG_TUTORIAL_SWITCH_PLACE,
    MSG_TUTORIAL_SEVERAL_LINKS,
    MSG_TUTORIAL_CORE,
    MSG_TUTORIAL_MODES,
    MSG_TUTORIAL_RELAX,
    MSG_TUTORIAL_CREATE_REQUESTED,
    MSG_TUTORIAL_REQUESTED_DONE,
    MSG_TUTORIAL_CONDITION,
    MSG_TUTORIAL_CONDITION_BAD_1,
    MSG_TUTORIAL_CONDITION_BAD_2,
    MSG_TUTORIAL_CONDITION_GOOD,
    MSG_TUTORIAL_RELAX_SUMMARY,
    MSG_TUTORIAL_LINKER,
    MSG_TUTORIAL_CHALLENGE,
    MSG_LATER,
    MSG_RATE_NOW,
    MSG_RATE_TITLE,
    MSG_RATE_CONTENT,
    MSG_LIKE_NOW,
    MSG_LIKE_TITLE,
    MSG_LIKE_CONTENT,
    MSG_OK,
    MSG_CONNECTING,
    MSG_CONNECTING_FACEBOOK,
    MSG_SUCCESS,
    MSG_CONNECTED_FACEBOOK,
    MSG_FAILED,
    MSG_CHECK_CONNECTION,
    MSG_CONNECT_PROMPT,
    MSG_CONNECT,
    MSG_ME,
    MSG_NO_1,
    MSG_INVITE,
    MSG_INVITE_FRIENDS,
    MSG_SEARCH,
    MSG_SELECTED,
    MSG_CHECK_ALL,
    // The game's own additions after the first 52.
    MSG_RELAY,
    MSG_ACHIEVEMENTS,
    MSG_NOT_AVAILABLE,
    MSG_PICTURE_SAVED,
    MSG_SKIP,
    MSG_RESULT_HIGHEST,     // %d: the highest bead's value
    MSG_RESULT_ROUNDS,      // %d: rounds cleared
    MSG_RESULT_TIME_BONUS,  // %d: seconds
    MSG_RELAX_ROUND,        // %d of %d: the round, the last round
    // The rules page: its title, the modes' names, the four headings, each
    // mode's four sections, and its close button; Relay's first-round banner.
    MSG_RULES_TITLE,
    MSG_RELAX,
    MSG_LINKER,
    MSG_RULES_GOAL,
    MSG_RULES_END,
    MSG_RULES_SCORE,
    MSG_RULES_TIME,
    MSG_RULES_RELAX_GOAL,
    MSG_RULES_RELAX_END,
    MSG_RULES_RELAX_SCORE,
    MSG_RULES_RELAX_TIME,
    MSG_RULES_LINKER_GOAL,
    MSG_RULES_LINKER_END,
    MSG_RULES_LINKER_SCORE,
    MSG_RULES_LINKER_TIME,
    MSG_RULES_RELAY_GOAL,
    MSG_RULES_RELAY_END,
    MSG_RULES_RELAY_SCORE,
    MSG_RULES_RELAY_TIME,
    MSG_CLOSE,
    MSG_RELAY_BANNER,
    MSG_TITLE_BEST,  // before each mode's best on the title
    MSG_STATS_TITLE,
    MSG_STATS_GAMES,  // the stats table's column heads, two lines each
    MSG_STATS_BEST,
    MSG_STATS_HIGHEST,
    MSG_STATS_ROUNDS,
    MSG_STATS_UNLOCKED,   // %d of %d: achievements unlocked, all of them
    MSG_STATS_TOP_GAMES,  // the head of each mode's top five games
    MSG_COUNT
};

enum K_MESSAGE_LANGUAGE : int32_t {
    MESSAGE_LANGUAGE_ENGLISH = 0,
    MESSAGE_LANGUAGE_INDONESIAN = 1,
    MESSAGE_LANGUAGE_JAPANESE = 2,
};

class CMessageData {
public:
    // The text of id in the device's current language ("" for an id
    // outside the table).
    static const char* Get(MSG_ID id);
    // The column a language code picks: "ja..." Japanese, "id..." Indonesian.
    static K_MESSAGE_LANGUAGE LanguageForCode(const std::string& code);
    static const char* Get(MSG_ID id, K_MESSAGE_LANGUAGE language);
};
