/*
 * Keeps one centred label under the title root and rewrites it with the best score of each mode.
 * create attaches the node itself, holding a blank until the first Show; SetCovered fades the
 * label out and in without touching its text.
 */
#include "scene/TitleBests.h"

#include "engine/action/FadeActions.h"
#include "engine/scene/Label.h"
#include "persistence/CommonUserData.h"
#include "scene/HUDLayout.h"
#include "scene/StatsView.h"
#include "ui/CustomUI.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

constexpr float FONT_SIZE = 20.f;
constexpr float FADE_TIME = 0.15f;
constexpr int FADE_TAG = 1;

}  // namespace

CTitleBests* CTitleBests::create(Node* pcTitleRoot, const Vec2& at, float fMaxWidth) {
    auto* bests = new CTitleBests();
    if (!bests->init(pcTitleRoot, at, fMaxWidth)) {
        delete bests;
        return nullptr;
    }
    return autoreleased(bests);
}

bool CTitleBests::init(Node* pcTitleRoot, const Vec2& at, float fMaxWidth) {
    const CCustomUI& ui = *CCustomUI::getInstance();
    SFontDefinition font = ui.m_sFontPlain24First;
    font.fFontSize = Px(FONT_SIZE);
    font.eHAlignment = TextHAlignment::CENTER;
    m_pcLabel = CCustomUI::CreateLabel(" ", font);
    // The label is checked before the node joins the title root, so a failed create deletes a node
    // that nothing else holds.
    if (!m_pcLabel) return false;
    m_fMaxWidth = fMaxWidth;
    setPosition(at);
    addChild(m_pcLabel);
    pcTitleRoot->addChild(this);
    return true;
}

void CTitleBests::Show(const CCommonUserData& common) {
    std::string text = CMessageData::Get(MSG_TITLE_BEST);
    for (int r = 0; r < CStatsView::MODE_COUNT; ++r) {
        text += "   ";
        text += CMessageData::Get(CStatsView::MODE_NAMES[r]);
        text += " " + CStatsView::FigureText(common.GetBestScore(CStatsView::MODES[r]));
    }
    m_pcLabel->setString(text);
    // Fitted after setString, as the width depends on the new figures.
    hud::FitWidth(m_pcLabel, m_fMaxWidth);
}

void CTitleBests::SetCovered(bool bCovered) {
    // Stops a fade still running, so that two do not pull at the opacity; the new one starts from
    // the value reached.
    m_pcLabel->stopActionByTag(FADE_TAG);
    Action* fade = FadeTo::create(FADE_TIME, bCovered ? 0 : 255);
    fade->setTag(FADE_TAG);
    m_pcLabel->runAction(fade);
}

const std::string& CTitleBests::GetText() const { return m_pcLabel->getString(); }
