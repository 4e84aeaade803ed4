/*
 * Checks the game's message table by looking up texts and comparing them with the wording expected
 * in English, Indonesian and Japanese. Lookups come in two forms: one without a language, which
 * follows the language currently set on the application, and one that names the language outright.
 * The first test drives the former by changing the application's override; the rest use the latter
 * and so need no language set up. Together they cover the exact wording, the shape of the whole
 * table and ids outside it.
 */
#include "util/MessageData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Application.h"

namespace {

// Puts the language the host forced back after each test.
class MessageDataTest : public ::testing::Test {
protected:
    // The override lives on the one shared Application object, so it would otherwise outlast the
    // test and change what later tests read. The framework runs TearDown even when an assertion in
    // the test body has failed.
    void TearDown() override { engine::Application::getInstance()->setLanguageOverride(""); }
    static void UseLanguage(const std::string& code) { engine::Application::getInstance()->setLanguageOverride(code); }
};

}  // namespace

TEST_F(MessageDataTest, FollowsTheDeviceLanguageAtEveryCall) {
    struct Case {
        const char* code;
        const char* text;
    };
    // Beyond the three plain codes, the table pins how other codes are matched. "fr" has no
    // translation and falls back to English, "in" gives the same Indonesian text as "id", and
    // "ja-JP" is still Japanese although it carries a region.
    const Case cases[] = {
        {"en", "Tap anywhere to continue!"},     {"id", "Tekan dimanapun untuk lanjut!"},
        {"ja", "画面をタップして次へ!"},         {"fr", "Tap anywhere to continue!"},
        {"in", "Tekan dimanapun untuk lanjut!"}, {"ja-JP", "画面をタップして次へ!"},
    };
    for (const Case& c : cases) {
        UseLanguage(c.code);
        // The language changes between passes with no other call in between, so a lookup that
        // remembered its first answer would fail at the second case, where "id" must replace the
        // English text.
        EXPECT_STREQ(CMessageData::Get(MSG_TAP_TO_CONTINUE), c.text) << c.code;
    }
}

TEST_F(MessageDataTest, GivenTranslationsStandAsWritten) {
    struct Case {
        MSG_ID id;
        const char* indonesian;
        const char* japanese;
    };
    // Each row pairs one id with both translations, so a text placed in the wrong language's
    // column fails. Formulas and fixed labels such as "2 + 2 = 4", "OK" and "No.1" are expected to
    // read the same in both.
    const Case cases[] = {
        {MSG_TUTORIAL_2_PLUS_2, "2 + 2 = 4", "2 + 2 = 4"},
        {MSG_LATER, "Nanti", "後で"},
        {MSG_RATE_NOW, "Kasih Sekarang", "今すぐ評価"},
        {MSG_RATE_TITLE, "Apakah anda suka App ini?", "このアプリは面白いですか？"},
        {MSG_LIKE_NOW, "Like Sekarang", "今すぐいいね!"},
        {MSG_LIKE_TITLE, "Apakah anda suka App kami?", "このアプリを気に入っていただけましたか？"},
        {MSG_OK, "OK", "OK"},
        {MSG_CONNECTING, "Menghubungkan...", "接続中…"},
        {MSG_CONNECTING_FACEBOOK, "Menghubungkan ke Facebook!", "Facebookに接続しています!"},
        {MSG_SUCCESS, "Berhasil!", "成功!"},
        {MSG_FAILED, "Gagal!", "失敗!"},
        {MSG_CONNECT, "Hubungkan", "接続"},
        {MSG_ME, "Saya", "自分"},
        {MSG_NO_1, "No.1", "No.1"},
        {MSG_INVITE, "Undang", "招待する"},
        {MSG_INVITE_FRIENDS, "Undang Teman2", "友達を招待"},
        {MSG_SEARCH, "Cari:", "検索："},
        {MSG_SELECTED, "Terpilih:", "選択："},
        {MSG_CHECK_ALL, "Pilih Semua", "全て選択"},
        {MSG_RELAY, "Estafet", "リレー"},
        {MSG_ACHIEVEMENTS, "Pencapaian", "実績"},
    };
    // The language is passed explicitly, so these results do not hang on the override. The id is
    // printed on failure because the texts alone may not show which row was meant.
    for (const Case& c : cases) {
        EXPECT_STREQ(CMessageData::Get(c.id, MESSAGE_LANGUAGE_INDONESIAN), c.indonesian) << c.id;
        EXPECT_STREQ(CMessageData::Get(c.id, MESSAGE_LANGUAGE_JAPANESE), c.japanese) << c.id;
    }
    EXPECT_STREQ(CMessageData::Get(MSG_RATE_CONTENT, MESSAGE_LANGUAGE_ENGLISH),
                 "If you like, please let us know to make it better!");
    // The formula belongs to the message itself, set off by a line break, so the whole string has
    // to match and not just the sentence.
    EXPECT_STREQ(CMessageData::Get(MSG_TUTORIAL_CONTINUOUS_16, MESSAGE_LANGUAGE_ENGLISH),
                 "The linking is continuous as long as there are same adjacent numbers.\n16 + 16 = 32");
}

// Catches a row shifted against its neighbours or left untranslated.
TEST_F(MessageDataTest, EveryRowIsFilledInEachLanguage) {
    for (K_MESSAGE_LANGUAGE language :
         {MESSAGE_LANGUAGE_ENGLISH, MESSAGE_LANGUAGE_INDONESIAN, MESSAGE_LANGUAGE_JAPANESE}) {
        // Begins empty for each language: a text may recur in another language, as "OK" does, but
        // must not recur among the rows of the same one.
        std::set<std::string> seen;
        // Walks the ids as plain numbers, which relies on them running from 0 up to MSG_COUNT
        // without gaps. A new id placed before MSG_COUNT is therefore covered here without
        // touching the test.
        for (int id = 0; id < MSG_COUNT; ++id) {
            // Copied into a std::string so that the set compares contents; a set of raw pointers
            // would compare addresses and could miss two equal texts.
            const std::string text = CMessageData::Get(static_cast<MSG_ID>(id), language);
            EXPECT_FALSE(text.empty()) << id;
            // Identical rows are only the formulas and names that need no words.
            if (!seen.insert(text).second) ADD_FAILURE() << "row " << id << " repeats: " << text;
        }
    }
    for (int id = 0; id < MSG_COUNT; ++id) {
        // Rows with no lowercase letter count as wordless and are skipped below. "2 + 2 = 4" and
        // "OK" pass that way, while "No.1" contains an "o" and so has to be listed by name. A new
        // label that is meant to stay the same in every language needs adding there too if it has
        // a lowercase letter.
        const std::string english = CMessageData::Get(static_cast<MSG_ID>(id), MESSAGE_LANGUAGE_ENGLISH);
        // Relax and Linker keep their names in every language, as the title's buttons show them.
        const bool wordless = english.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos ||
                              english == "No.1" || english == "Relax" || english == "Linker";
        if (wordless) continue;
        // One side is a std::string, so this compares characters, not pointers. A translation
        // equal to the English text is taken as a row nobody translated.
        EXPECT_NE(english, CMessageData::Get(static_cast<MSG_ID>(id), MESSAGE_LANGUAGE_INDONESIAN)) << id;
        EXPECT_NE(english, CMessageData::Get(static_cast<MSG_ID>(id), MESSAGE_LANGUAGE_JAPANESE)) << id;
    }
    // MSG_COUNT lies one past the last row and -1 lies before the first. Both must give an empty
    // string, which callers can still use as text, instead of reading outside the table.
    EXPECT_STREQ(CMessageData::Get(MSG_COUNT, MESSAGE_LANGUAGE_ENGLISH), "");
    EXPECT_STREQ(CMessageData::Get(static_cast<MSG_ID>(-1), MESSAGE_LANGUAGE_ENGLISH), "");
}

// The English column, row for row, as the players read it.
TEST_F(MessageDataTest, EveryEnglishRowReadsAsWritten) {
    struct Case {
        MSG_ID id;
        const char* english;
    };
    // Adjacent string literals join into one, so an entry spread over several source lines is
    // still a single text, and the space before a closing quote matters: "beat this " and "game!"
    // give "beat this game!". The line breaks written as escapes are part of the expected wording.
    const Case cases[] = {
        {MSG_WELCOME,
         "Welcome to Velmo!\n\nThis is a puzzle game where we arrange numbers to create long continuous links."},
        {MSG_HOW_TO_PLAY, "How to play the game?\n\nTap [?] button for tutorial."},
        {MSG_TAP_TO_CONTINUE, "Tap anywhere to continue!"},
        {MSG_TUTORIAL_COMPLETED, "You have completed the tutorial,\ntap to exit!"},
        {MSG_TUTORIAL_WELCOME, "Welcome to the tutorial!\nThe board below is where we play the game."},
        {MSG_TUTORIAL_NUMBERS, "Numbers will fill the boards.\nThe numbers are power of 2."},
        {MSG_TUTORIAL_DRAG, "Same numbers next to each others will be linked and added. Drag the number!"},
        {MSG_TUTORIAL_ARROW, "The small arrow between the numbers show linking direction."},
        {MSG_TUTORIAL_2_PLUS_2, "2 + 2 = 4"},
        {MSG_TUTORIAL_CONTINUOUS, "The linking is continuous as long as there are same adjacent numbers."},
        {MSG_TUTORIAL_CONTINUOUS_1, "The linking is continuous as long as there are same adjacent numbers.\n1 + 1 = 2"},
        {MSG_TUTORIAL_CONTINUOUS_2, "The linking is continuous as long as there are same adjacent numbers.\n2 + 2 = 4"},
        {MSG_TUTORIAL_CONTINUOUS_4, "The linking is continuous as long as there are same adjacent numbers.\n4 + 4 = 8"},
        {MSG_TUTORIAL_CONTINUOUS_8,
         "The linking is continuous as long as there are same adjacent numbers.\n8 + 8 = 16"},
        {MSG_TUTORIAL_CONTINUOUS_16,
         "The linking is continuous as long as there are same adjacent numbers.\n16 + 16 = 32"},
        {MSG_TUTORIAL_SWITCH_PLACE, "The numbers will switch place while you drag. Follow the arrow!"},
        {MSG_TUTORIAL_SEVERAL_LINKS, "Try to create several links.\nFollow the arrow!"},
        {MSG_TUTORIAL_CORE,
         "Rearranging numbers to trigger long continuous linking is the core of this game! Master it to beat this "
         "game!"},
        {MSG_TUTORIAL_MODES, "There are 2 modes on this game!\nRelax and Linker."},
        {MSG_TUTORIAL_RELAX,
         "Relax Mode\n\nThere is no time limit.\nRequested numbers will appear.\nIn this example 8, 16 and 32. Create "
         "it!"},
        {MSG_TUTORIAL_CREATE_REQUESTED, "Create the requested numbers!"},
        {MSG_TUTORIAL_REQUESTED_DONE, "Well Done!\nYou fulfill the requested numbers!"},
        {MSG_TUTORIAL_CONDITION,
         "Requested number may have special condition! In this example, in order to create 32. 4, 8 and 16 must exist "
         "on the linking process!"},
        {MSG_TUTORIAL_CONDITION_BAD_1, "16 + 16 = 32\n4 and 8 are missing! NOT VALID!"},
        {MSG_TUTORIAL_CONDITION_BAD_2, "8 + 8 + 16 = 32\n4 is missing! NOT VALID!"},
        {MSG_TUTORIAL_CONDITION_GOOD, "4 + 4 + 8 + 16 = 32\nHas 4, 8 and 16. VALID!"},
        {MSG_TUTORIAL_RELAX_SUMMARY,
         "Pay attention when requested number has special condition!\n\nIn Relax Mode, dragging count determine how "
         "good you are. The fewer the better!\n\nCreate requested numbers efficiently!"},
        {MSG_TUTORIAL_LINKER,
         "Linker Mode\n\nIn 60 seconds, score as high as possible by steadily creating long links!\n\nThere is x2 "
         "multiplier bonus.\nCreating links will fill the multiplier bar.\nThe longer the links,\nthe faster the "
         "filling!\n\nAll numbers on the board will be multiplied by 2 when the bar is full."},
        {MSG_TUTORIAL_CHALLENGE, "Can you create 65536 within 60 seconds in Linker Mode?\nTake up the challenge!"},
        {MSG_LATER, "Later"},
        {MSG_RATE_NOW, "Rate Now"},
        {MSG_RATE_TITLE, "Do you like this App?"},
        {MSG_RATE_CONTENT, "If you like, please let us know to make it better!"},
        {MSG_LIKE_NOW, "Like Now"},
        {MSG_LIKE_TITLE, "Do you like our App?"},
        {MSG_LIKE_CONTENT, "Like our Facebook page to get updated of our Apps!"},
        {MSG_OK, "OK"},
        {MSG_CONNECTING, "Connecting..."},
        {MSG_CONNECTING_FACEBOOK, "Connecting to Facebook!"},
        {MSG_SUCCESS, "Success!"},
        {MSG_CONNECTED_FACEBOOK, "Successfully connected to Facebook!\nNow you can play together with your friends!"},
        {MSG_FAILED, "Failed!"},
        {MSG_CHECK_CONNECTION, "Please ensure to have stable internet connection."},
        {MSG_CONNECT_PROMPT, "Connect to Facebook to play\nand share best score with your friends!"},
        {MSG_CONNECT, "Connect"},
        {MSG_ME, "Me"},
        {MSG_NO_1, "No.1"},
        {MSG_INVITE, "Invite"},
        {MSG_INVITE_FRIENDS, "Invite Friends"},
        {MSG_SEARCH, "Search:"},
        {MSG_SELECTED, "Selected:"},
        {MSG_CHECK_ALL, "Check All"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(CMessageData::Get(c.id, MESSAGE_LANGUAGE_ENGLISH), c.english) << c.id;
    }
}
