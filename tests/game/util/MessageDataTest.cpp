#include "util/MessageData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Application.h"

namespace {

// Puts the language the host forced back after each test.
class MessageDataTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Application::getInstance()->setLanguageOverride(""); }
    static void UseLanguage(const std::string& code) { engine::Application::getInstance()->setLanguageOverride(code); }
};

}  // namespace

TEST_F(MessageDataTest, FollowsTheDeviceLanguageAtEveryCall) {
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"en", "Tap anywhere to continue!"},     {"id", "Tekan dimanapun untuk lanjut!"},
        {"ja", "画面をタップして次へ!"},         {"fr", "Tap anywhere to continue!"},
        {"in", "Tekan dimanapun untuk lanjut!"}, {"ja-JP", "画面をタップして次へ!"},
    };
    for (const Case& c : cases) {
        UseLanguage(c.code);
        EXPECT_STREQ(CMessageData::Get(MSG_TAP_TO_CONTINUE), c.text) << c.code;
    }
}

TEST_F(MessageDataTest, GivenTranslationsStandAsWritten) {
    struct Case {
        MSG_ID id;
        const char* indonesian;
        const char* japanese;
    };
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
    for (const Case& c : cases) {
        EXPECT_STREQ(CMessageData::Get(c.id, MESSAGE_LANGUAGE_INDONESIAN), c.indonesian) << c.id;
        EXPECT_STREQ(CMessageData::Get(c.id, MESSAGE_LANGUAGE_JAPANESE), c.japanese) << c.id;
    }
    EXPECT_STREQ(CMessageData::Get(MSG_RATE_CONTENT, MESSAGE_LANGUAGE_ENGLISH),
                 "If you like, please let us know to make it better!");
    EXPECT_STREQ(CMessageData::Get(MSG_TUTORIAL_CONTINUOUS_16, MESSAGE_LANGUAGE_ENGLISH),
                 "The linking is continuous as long as there are same adjacent numbers.\n16 + 16 = 32");
}

// Catches a row shifted against its neighbours or left untranslated.
TEST_F(MessageDataTest, EveryRowIsFilledInEachLanguage) {
    for (K_MESSAGE_LANGUAGE language :
         {MESSAGE_LANGUAGE_ENGLISH, MESSAGE_LANGUAGE_INDONESIAN, MESSAGE_LANGUAGE_JAPANESE}) {
        std::set<std::string> seen;
        for (int id = 0; id < MSG_COUNT; ++id) {
            const std::string text = CMessageData::Get(static_cast<MSG_ID>(id), language);
            EXPECT_FALSE(text.empty()) << id;
            // Identical rows are only the formulas and names that need no words.
            if (!seen.insert(text).second) ADD_FAILURE() << "row " << id << " repeats: " << text;
        }
    }
    for (int id = 0; id < MSG_COUNT; ++id) {
        const std::string english = CMessageData::Get(static_cast<MSG_ID>(id), MESSAGE_LANGUAGE_ENGLISH);
        const bool wordless =
            english.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos || english == "No.1";
        if (wordless) continue;
        EXPECT_NE(english, CMessageData::Get(static_cast<MSG_ID>(id), MESSAGE_LANGUAGE_INDONESIAN)) << id;
        EXPECT_NE(english, CMessageData::Get(static_cast<MSG_ID>(id), MESSAGE_LANGUAGE_JAPANESE)) << id;
    }
    EXPECT_STREQ(CMessageData::Get(MSG_COUNT, MESSAGE_LANGUAGE_ENGLISH), "");
    EXPECT_STREQ(CMessageData::Get(static_cast<MSG_ID>(-1), MESSAGE_LANGUAGE_ENGLISH), "");
}
