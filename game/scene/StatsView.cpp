/*
 * Builds a panel of the player's figures over a screen node: totals per mode, top games per mode
 * and a row of achievement badges, filled once from the common user data and not refreshed while
 * open. OpenOver returns the view already there or makes one; init then stacks the sections on the
 * panel from AddDimmedPanel and gives up at the first picture or label that fails. The labels kept
 * in the members serve the text getters, which need an init that succeeded.
 */
#include "scene/StatsView.h"

#include <cstdio>  // snprintf, the unlocked count
#include <vector>

#include "board_layer/EntityHelper.h"
#include "board_model/BoardTables.h"
#include "config/UiSettings.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "persistence/CommonUserData.h"
#include "scene/HUDLayout.h"
#include "scene/HUDNeonBox.h"
#include "scene/HUDScene.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

// The panel, in design pixels from its centre.
constexpr float PANEL_WIDTH = 600.f;
constexpr float PANEL_HEIGHT = 900.f;
constexpr float TITLE_Y = 400.f;
constexpr float HEAD_Y = 322.f;
// Three rows stand at 254, 192 and 130; a step of 62 leaves 10 between plates 52 high.
constexpr float FIRST_ROW_Y = 254.f;
constexpr float ROW_STEP = 62.f;
constexpr float ROW_WIDTH = 572.f;
constexpr float ROW_HEIGHT = 52.f;
constexpr float NAME_X = -276.f;  // the mode names' left edge
constexpr float NAME_WIDTH = 136.f;
constexpr float FIRST_COLUMN_X = -80.f;  // the figures' centres
// The four centres fall at -80, 25, 130 and 235; the last column ends at 284, just inside the
// plate's edge at 286.
constexpr float COLUMN_STEP = 105.f;
constexpr float COLUMN_WIDTH = 98.f;
// The top games: a row a mode, a column a rank, the score over its bead.
constexpr float TOP_TITLE_Y = 64.f;
constexpr float TOP_FIRST_ROW_Y = 2.f;
// With five ranks the centres run from -96 to 240: the first column begins at -135, right of the
// names' end at -140, and the last ends at 279, inside the plate.
constexpr float TOP_FIRST_COLUMN_X = -96.f;
constexpr float TOP_COLUMN_STEP = 84.f;
constexpr float TOP_COLUMN_WIDTH = 78.f;
constexpr float TOP_SCORE_DY = 9.f;
constexpr float TOP_BEAD_DY = -14.f;
constexpr float ACHIEVEMENTS_Y = -186.f;
constexpr float UNLOCKED_Y = -222.f;
constexpr float BADGE_Y = -276.f;
constexpr float BADGE_WIDTH = 98.f;
constexpr float BADGE_HEIGHT = 50.f;
constexpr float BADGE_STEP = 112.f;
constexpr float CLOSE_Y = -374.f;
constexpr float CLOSE_FONT_SIZE = 28.f;

const Color3B ROW_TINT(0, 36, 44);
const Color3B LOCKED_GLOW(70, 80, 90);
const Color4B LOCKED_TEXT(120, 130, 140, 255);

// The order has to follow K_COLUMN, as heads and figures are placed by the same column index.
constexpr MSG_ID COLUMN_HEADS[CStatsView::COLUMN_COUNT] = {MSG_STATS_GAMES, MSG_STATS_BEST, MSG_STATS_HIGHEST,
                                                           MSG_STATS_ROUNDS};

// Works on a copy, so the definition shared through CCustomUI keeps its own size, colour and
// alignment.
SFontDefinition Font(const SFontDefinition& base, float fDesignSize, const Color4B& colour, TextHAlignment eAlign) {
    SFontDefinition font = base;
    font.fFontSize = Px(fDesignSize);
    font.cFillColor = colour;
    font.eHAlignment = eAlign;
    return font;
}

// A label at the point with the anchor, shrunk to the width when wider.
Label* AddLabel(Node* pcParent, const std::string& strText, const SFontDefinition& font, const Vec2& at,
                const Vec2& anchor, float fMaxWidth) {
    Label* label = CCustomUI::CreateLabel(strText, font);
    // The null travels up as false through the Build methods and init, so one missing label
    // cancels the whole view.
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    hud::FitWidth(label, fMaxWidth);
    pcParent->addChild(label, 1);
    return label;
}

// A mode's row: its plate and its name; false when either is missing.
bool AddModeRow(Node* pcPanel, int nRow, float fY, const SFontDefinition& font) {
    // fY is already scaled by the caller, unlike NAME_X and the widths, and must not pass through
    // Px again. The plate is added without a z and the name at z 1, which keeps the text in front.
    NineSliceSprite* plate = nullptr;
    CEntityHelper::getInstance()->CreateSurfacerRoundRectForHolder(Size(Px(ROW_WIDTH), Px(ROW_HEIGHT)), Vec2(0.f, fY),
                                                                   plate);
    if (!plate) return false;
    plate->setColor(ROW_TINT);
    pcPanel->addChild(plate);
    return AddLabel(pcPanel, CMessageData::Get(CStatsView::MODE_NAMES[nRow]), font, Vec2(Px(NAME_X), fY),
                    Vec2(0.f, 0.5f), Px(NAME_WIDTH)) != nullptr;
}

// Rounds go through to_string, not FigureText, so a mode that has rounds but none cleared shows 0,
// and the dash is left for the mode without them.
std::string RoundsText(K_GAME_MODE mode, int32_t nRounds) {
    // Linker plays against the clock alone: it has no rounds.
    return mode == GAME_MODE_03 ? CStatsView::FigureText(0) : std::to_string(nRounds);
}

}  // namespace

// Zero and negative values both give the dash: 0 becomes "-", 350 becomes "350".
std::string CStatsView::FigureText(int32_t nValue) { return nValue > 0 ? std::to_string(nValue) : "-"; }

CStatsView* CStatsView::OpenOver(Node* pcScreen, const CCommonUserData& common) {
    if (!pcScreen) return nullptr;
    // A second request while the view is up returns it as it stands, with no new build and no
    // second sound.
    if (auto* open = dynamic_cast<CStatsView*>(FindOpen(pcScreen))) return open;
    auto* view = new CStatsView();
    if (!view->init(common)) {
        log("stats view: its pictures or font are missing");
        delete view;
        return nullptr;
    }
    // From here the view is no longer this function's to delete; pcScreen holds it once added.
    // OVERLAY_TAG is what FindOpen searches by, so without it a second view could be stacked on
    // this one.
    autoreleased(view);
    pcScreen->addChild(view, Z, OVERLAY_TAG);
    hud::PlaySfx(hud::SFX_POPUP);
    return view;
}

bool CStatsView::init(const CCommonUserData& common) {
    Node* panel = AddDimmedPanel(PANEL_WIDTH, PANEL_HEIGHT);
    if (!panel) return false;
    const CCustomUI& ui = *CCustomUI::getInstance();
    if (!AddLabel(panel, CMessageData::Get(MSG_STATS_TITLE), ui.m_sFontTitle, Vec2(0.f, Px(TITLE_Y)), Vec2(0.5f, 0.5f),
                  Px(ROW_WIDTH))) {
        return false;
    }
    if (!BuildTable(panel, common) || !BuildTopGames(panel, common) || !BuildAchievements(panel, common)) {
        return false;
    }

    m_pcCloseButton = CCustomUI::CreateButtonText([this](Ref* sender) { MCB_Close(sender); },
                                                  CMessageData::Get(MSG_CLOSE), CLOSE_FONT_SIZE, Size(-1.f, -1.f));
    if (!m_pcCloseButton) return false;
    m_pcCloseButton->setPosition(0.f, Px(CLOSE_Y));
    Menu* menu = Menu::createWithItems({m_pcCloseButton});
    // With the menu on the panel's origin, CLOSE_Y counts from the panel's centre like the other
    // offsets; z 2 puts the button over the labels at z 1.
    menu->setPosition(0.f, 0.f);
    panel->addChild(menu, 2);
    return true;
}

bool CStatsView::BuildTable(Node* pcPanel, const CCommonUserData& common) {
    const CCustomUI& ui = *CCustomUI::getInstance();
    const SFontDefinition head = Font(ui.m_sFontPlain24First, 20.f, ui.m_acColor[2], TextHAlignment::CENTER);
    const SFontDefinition name = Font(ui.m_sFontPlain24First, 24.f, ui.m_acColor[1], TextHAlignment::LEFT);
    const SFontDefinition figure = Font(ui.m_sFontPlain24First, 24.f, ui.m_acColor[4], TextHAlignment::CENTER);
    const Vec2 middle(0.5f, 0.5f);
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const Vec2 at(Px(FIRST_COLUMN_X + COLUMN_STEP * c), Px(HEAD_Y));
        if (!AddLabel(pcPanel, CMessageData::Get(COLUMN_HEADS[c]), head, at, middle, Px(COLUMN_WIDTH))) return false;
    }
    for (int r = 0; r < MODE_COUNT; ++r) {
        const float y = Px(FIRST_ROW_Y - ROW_STEP * r);
        if (!AddModeRow(pcPanel, r, y, name)) return false;
        const K_GAME_MODE mode = MODES[r];
        const SModeStats stats = common.GetModeStats(mode);
        // The entries keep the order of K_COLUMN. Games played is printed plainly, so a new player
        // sees 0 there but a dash for the best score. A highest phase of 0 bypasses PhaseBit, so
        // that FigureText turns it into the dash.
        const std::string figures[COLUMN_COUNT] = {
            std::to_string(stats.nGamesPlayed), FigureText(stats.nBestScore),
            FigureText(stats.nHighestPhase > 0 ? PhaseBit(stats.nHighestPhase) : 0),
            RoundsText(mode, stats.nRoundsCleared)};
        for (int c = 0; c < COLUMN_COUNT; ++c) {
            const Vec2 at(Px(FIRST_COLUMN_X + COLUMN_STEP * c), y);
            m_apcFigures[r][c] = AddLabel(pcPanel, figures[c], figure, at, middle, Px(COLUMN_WIDTH));
            if (!m_apcFigures[r][c]) return false;
        }
    }
    return true;
}

bool CStatsView::BuildTopGames(Node* pcPanel, const CCommonUserData& common) {
    const CCustomUI& ui = *CCustomUI::getInstance();
    const Vec2 middle(0.5f, 0.5f);
    const SFontDefinition title = Font(ui.m_sFontPlain24First, 24.f, ui.m_acColor[2], TextHAlignment::CENTER);
    const SFontDefinition name = Font(ui.m_sFontPlain24First, 24.f, ui.m_acColor[1], TextHAlignment::LEFT);
    const SFontDefinition score = Font(ui.m_sFontPlain24First, 20.f, ui.m_acColor[4], TextHAlignment::CENTER);
    const SFontDefinition bead = Font(ui.m_sFontPlain24First, 16.f, LOCKED_TEXT, TextHAlignment::CENTER);
    if (!AddLabel(pcPanel, CMessageData::Get(MSG_STATS_TOP_GAMES), title, Vec2(0.f, Px(TOP_TITLE_Y)), middle,
                  Px(ROW_WIDTH))) {
        return false;
    }
    for (int r = 0; r < MODE_COUNT; ++r) {
        const float y = Px(TOP_FIRST_ROW_Y - ROW_STEP * r);
        if (!AddModeRow(pcPanel, r, y, name)) return false;
        // The list may be shorter than TOP_GAMES_COUNT; its index is taken as the rank, so the
        // best game has to come first.
        const std::vector<STopGame> games = common.GetTopGames(MODES[r]);
        for (int rank = 0; rank < TOP_GAMES_COUNT; ++rank) {
            const float x = Px(TOP_FIRST_COLUMN_X + TOP_COLUMN_STEP * rank);
            const bool listed = rank < static_cast<int>(games.size());
            // An empty place shows the dash alone, in the middle of the row.
            const Vec2 at(x, listed ? y + Px(TOP_SCORE_DY) : y);
            m_apcTopScores[r][rank] =
                AddLabel(pcPanel, FigureText(listed ? games[rank].nScore : 0), score, at, middle, Px(TOP_COLUMN_WIDTH));
            if (!m_apcTopScores[r][rank]) return false;
            // The bead pointer stays null here, which GetTopGameText reads as no bead. With two
            // games listed, ranks 0 and 1 get both labels and the later ranks one.
            if (!listed) continue;
            m_apcTopBeads[r][rank] = AddLabel(pcPanel, std::to_string(PhaseBit(games[rank].nHighestPhase)), bead,
                                              Vec2(x, y + Px(TOP_BEAD_DY)), middle, Px(TOP_COLUMN_WIDTH));
            if (!m_apcTopBeads[r][rank]) return false;
        }
    }
    return true;
}

bool CStatsView::BuildAchievements(Node* pcPanel, const CCommonUserData& common) {
    const CCustomUI& ui = *CCustomUI::getInstance();
    const Vec2 middle(0.5f, 0.5f);
    const SFontDefinition title = Font(ui.m_sFontPlain24First, 28.f, ui.m_acColor[2], TextHAlignment::CENTER);
    if (!AddLabel(pcPanel, CMessageData::Get(MSG_ACHIEVEMENTS), title, Vec2(0.f, Px(ACHIEVEMENTS_Y)), middle,
                  Px(ROW_WIDTH))) {
        return false;
    }
    // Each achievement is the first bead of its phase, as the board tells the game service.
    int nUnlocked = 0;
    for (int i = 0; i < GAME_CENTER_ACHIEVEMENT_COUNT; ++i) {
        const int32_t nPhase = GAME_CENTER_ACHIEVEMENT_FIRST_PHASE + i;
        // Lit badges form an unbroken run from the left: a best phase two above
        // GAME_CENTER_ACHIEVEMENT_FIRST_PHASE lights badges 0, 1 and 2, and nUnlocked ends at 3.
        m_abLit[i] = common.GetBestPhase() >= nPhase;
        nUnlocked += m_abLit[i] ? 1 : 0;

        Node* badge = Node::create();
        // Centres the row on the panel for an odd or even count: five badges would stand at -224,
        // -112, 0, 112 and 224, four at -168, -56, 56 and 168.
        badge->setPosition(Px(BADGE_STEP * (i - (GAME_CENTER_ACHIEVEMENT_COUNT - 1) * 0.5f)), Px(BADGE_Y));
        pcPanel->addChild(badge);
        if (!hud::AddNeonFrame(badge, Size(Px(BADGE_WIDTH) / NEON_SCALE, Px(BADGE_HEIGHT) / NEON_SCALE), Vec2(0.f, 0.f),
                               NEON_SCALE, m_abLit[i] ? hud::CYAN : LOCKED_GLOW)) {
            return false;
        }
        const SFontDefinition number =
            Font(ui.m_sFontPlain24First, 24.f, m_abLit[i] ? ui.m_acColor[4] : LOCKED_TEXT, TextHAlignment::CENTER);
        if (!AddLabel(badge, std::to_string(PhaseBit(nPhase)), number, Vec2(0.f, 0.f), middle,
                      Px(BADGE_WIDTH - 12.f))) {
            return false;
        }
    }
    char text[64];
    // The message is the format string, so it has to take two ints, the unlocked count and then
    // the total. Text beyond 63 characters is cut and still ends in a null.
    std::snprintf(text, sizeof text, CMessageData::Get(MSG_STATS_UNLOCKED), nUnlocked, GAME_CENTER_ACHIEVEMENT_COUNT);
    const SFontDefinition count = Font(ui.m_sFontPlain24First, 20.f, ui.m_acColor[4], TextHAlignment::CENTER);
    m_pcUnlocked = AddLabel(pcPanel, text, count, Vec2(0.f, Px(UNLOCKED_Y)), middle, Px(ROW_WIDTH));
    return m_pcUnlocked != nullptr;
}

// Needs a view whose init succeeded, nModeRow from 0 to MODE_COUNT - 1 and a column below
// COLUMN_COUNT.
const std::string& CStatsView::GetFigureText(int nModeRow, K_COLUMN eColumn) const {
    return m_apcFigures[nModeRow][eColumn]->getString();
}

std::string CStatsView::GetTopGameText(int nModeRow, int nRank) const {
    const Label* pcBead = m_apcTopBeads[nModeRow][nRank];
    return m_apcTopScores[nModeRow][nRank]->getString() + (pcBead ? " " + pcBead->getString() : "");
}

const std::string& CStatsView::GetUnlockedText() const { return m_pcUnlocked->getString(); }
