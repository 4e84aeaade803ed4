// test-label: e2e
// Every text a player reads fits where it is shown, at the three phone
// screens and in the three languages: the title screen, the stats view
// with each mode's top games, the rules page's three pages, a round's HUD,
// the exit pop-up, Relay's first-round line, the friend strip with its
// Connect prompt and the connecting panel. A text sits inside its frame (the nearest nine-slice
// frame around it, or the screen), runs into no button of its panel but its
// own, and grows with the screen as everything else does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board_layer/TrackBoardLayer.h"
#include "bridges/JavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "online_ui/PanelFriendList.h"
#include "scene/RelayBanner.h"
#include "scene/RulesPage.h"
#include "scene/TitleSocialStrips.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"
#include "ui/PopUpDialogExit.h"
#include "util/MessageData.h"

using namespace engine;

namespace scene_test {
namespace {

// A node's box on the screen.
Rect ScreenRect(const Node* node) {
    const Size size = node->getContentSize();
    const Vec2 corners[4] = {
        node->convertToWorldSpace(Vec2(0.f, 0.f)), node->convertToWorldSpace(Vec2(size.width, 0.f)),
        node->convertToWorldSpace(Vec2(0.f, size.height)), node->convertToWorldSpace(Vec2(size.width, size.height))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

bool Overlap(const Rect& a, const Rect& b, float slack) {
    return a.getMinX() < b.getMaxX() - slack && b.getMinX() < a.getMaxX() - slack &&
           a.getMinY() < b.getMaxY() - slack && b.getMinY() < a.getMaxY() - slack;
}

bool Shown(const Node* node) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return node->getDisplayedOpacity() > 0;
}

void Collect(Node* node, std::vector<Label*>& labels, std::vector<Node*>& frames, std::vector<Node*>& buttons) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<Label*>(node)) {
        if (!label->getString().empty() && Shown(label)) labels.push_back(label);
    }
    if (dynamic_cast<NineSliceSprite*>(node) && Shown(node)) frames.push_back(node);
    if (dynamic_cast<CCMenuItemSpriteBounce*>(node) && Shown(node)) buttons.push_back(node);
    for (Node* child : node->getChildren()) Collect(child, labels, frames, buttons);
}

// The layer of the screen a node belongs to (the HUD, the board, a pop-up,
// a panel): what lies under another layer is neither a text's frame nor in
// its way.
const Node* TopLayer(const Node* node) {
    const Node* scene = Director::getInstance()->getRunningScene();
    while (node->getParent() != nullptr && node->getParent()->getParent() != nullptr &&
           node->getParent()->getParent() != scene) {
        node = node->getParent();
    }
    return node;
}

const Label* FindLabel(const Node* node, const std::string& text) {
    if (const auto* label = dynamic_cast<const Label*>(node)) {
        if (label->getString() == text && Shown(label)) return label;
    }
    for (const Node* child : node->getChildren()) {
        if (const Label* found = FindLabel(child, text)) return found;
    }
    return nullptr;
}

bool IsAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

class TextFit : public PlayScreen {
protected:
    // Every shown text of the screen as it stands now.
    void ExpectTextsFit(const std::string& where) {
        std::vector<Label*> labels;
        std::vector<Node*> frames, buttons;
        Collect(Director::getInstance()->getRunningScene(), labels, frames, buttons);
        const Size win = Director::getInstance()->getWinSize();
        const Rect screen(0.f, 0.f, win.width, win.height);
        const float slack = 2.f / Application::getInstance()->getContentScaleFactor();
        for (const Label* label : labels) {
            const Rect text = ScreenRect(label);
            if (!Overlap(text, screen, 0.f)) continue;  // parked out of sight
            const std::string name = where + " \"" + label->getString() + "\"";
            // Its frame: the smallest one around the text's middle.
            const Node* frame = nullptr;
            for (const Node* candidate : frames) {
                if (TopLayer(candidate) != TopLayer(label)) continue;
                const Rect box = ScreenRect(candidate);
                if (!box.containsPoint(Vec2(text.getMidX(), text.getMidY()))) continue;
                if (!frame ||
                    box.size.width * box.size.height < ScreenRect(frame).size.width * ScreenRect(frame).size.height) {
                    frame = candidate;
                }
            }
            EXPECT_TRUE(Inside(text, screen, slack)) << name << " leaves the screen";
            if (frame) {
                EXPECT_TRUE(Inside(text, ScreenRect(frame), slack)) << name << " runs out of its frame";
            }
            // In its way: the buttons of its frame's panel (what that panel covers is out of sight).
            const Node* panel = frame ? frame->getParent() : TopLayer(label);
            for (const Node* button : buttons) {
                if (IsAncestor(button, label) || !IsAncestor(panel, button)) continue;
                EXPECT_FALSE(Overlap(text, ScreenRect(button), slack)) << name << " runs into a button";
            }
        }
    }
};

TEST_F(TextFit, EveryTextFitsItsPlaceOnEachScreenInEachLanguage) {
    // Stats as wide as they come: seven-digit scores, 65536 beads, and every
    // mode's five top games as wide.
    ValueMap settings = {{"TotalPlayGlobal", Value(1)},     {"GameScore01", Value(1234567)},
                         {"GameScore02", Value(999)},       {"GameScore03", Value(9876543)},
                         {"GamesPlayed02", Value(12345)},   {"HighestPhase03", Value(17)},
                         {"RoundsCleared02", Value(99999)}, {"BestPhase", Value(17)}};
    for (const char* key : {"TopGames01", "TopGames02", "TopGames03"}) {
        const bool relax = std::string(key) == "TopGames02";
        ValueVector games;
        for (int rank = 0; rank < 5; ++rank) {
            const int score = relax ? 995 + rank : 9876543 - rank;
            games.emplace_back(ValueMap{{"Score", Value(score)}, {"HighestPhase", Value(17)}});
        }
        settings[key] = Value(std::move(games));
    }
    WriteSettings(settings);
    std::map<std::string, float> titleHeight;
    for (const Size frame : {Size(640.f, 960.f), Size(720.f, 1280.f), Size(1080.f, 1920.f)}) {
        for (const char* language : {"en", "id", "ja"}) {
            const std::string where = std::string(language) + " " + std::to_string(int(frame.width)) + "x" +
                                      std::to_string(int(frame.height));
            SCOPED_TRACE(where);
            Application::getInstance()->setLanguageOverride(language);
            LaunchOnScreen(frame);
            ExpectTextsFit(where + " title");
            Press(HUD()->GetTitleRoot()->GetLeaderboardButton());
            Step(30);
            ExpectTextsFit(where + " stats");
            PressKey(KeyCode::Back);
            Step(5);
            Press(HUD()->GetTitleRoot()->GetRulesButton());
            Step(5);
            auto* rules = dynamic_cast<CRulesPage*>(Scene()->getChildByTag(CRulesPage::OVERLAY_TAG));
            ASSERT_NE(rules, nullptr);
            for (int page = 0; page < CRulesPage::PAGE_COUNT; ++page) {
                Press(rules->GetTab(page));
                Step(2);
                ExpectTextsFit(where + " rules page " + std::to_string(page));
            }
            Press(rules->GetCloseButton());
            Step(5);
            CTitleSocialStrips* strips = HUD()->GetTitleRoot()->GetSocialStrips();
            Press(strips->GetFriendListButton());
            Step(60);
            ExpectTextsFit(where + " friend strip");
            CPanelFriendList* strip = strips->GetFriendListPanel();
            ASSERT_NE(strip->GetConnectButton(), nullptr);
            const Size size = strip->GetConnectButton()->getContentSize();
            Tap(strip->GetConnectButton()->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
            Step(30);
            ExpectTextsFit(where + " not available");
            SetJavaSideStandIn(true);  // the connecting panel, as a phone shows it
            Tap(strip->GetConnectButton()->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
            Step(30);
            SetJavaSideStandIn(false);
            ExpectTextsFit(where + " connecting");
            // The panel's title in its style: the same height in pixels of the
            // 640 x 960 design at every size.
            const Label* title =
                FindLabel(Director::getInstance()->getRunningScene(), CMessageData::Get(MSG_CONNECTING));
            ASSERT_NE(title, nullptr);
            const float fDesignHeight =
                ScreenRect(title).size.height * Application::getInstance()->getContentScaleFactor();
            if (frame.width == 640.f) {
                titleHeight[language] = fDesignHeight;
            } else {
                EXPECT_NEAR(fDesignHeight, titleHeight[language], titleHeight[language] * 0.05f)
                    << "the connecting panel's title";
            }
            Relaunch();

            StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
            ExpectTextsFit(where + " round");
            PressKey(KeyCode::Back);
            Step(30);
            ExpectTextsFit(where + " exit pop-up");
            Relaunch();

            StartFromTitle(HUD()->GetTitleRoot()->GetRelayButton());
            const Size board = Board()->getContentSize();
            Tap(Board()->convertToWorldSpace(Vec2(board.width * 0.5f, board.height * 0.5f)));
            ASSERT_TRUE(StepUntil([this] { return HUD()->GetPlayingLayer()->GetRelayBanner()->IsShowing(); }, 300));
            Step(20);
            ExpectTextsFit(where + " relay banner");
            // No more drags: the clock runs out and the result counts up.
            ASSERT_TRUE(WaitForGameOverButtons());
            ExpectTextsFit(where + " game over");
        }
    }
    Application::getInstance()->setLanguageOverride("");
}

}  // namespace
}  // namespace scene_test
