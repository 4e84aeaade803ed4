/*
 * Builds all three rules pages at once under one dimmed panel and turns them by visibility alone.
 * Open returns a page already up or creates one; init makes a tab and a text holder for each page,
 * then the close button, and ends by showing the first page. Each page's text is measured before
 * it is built, to choose its size. A page index means the same mode in the tabs, the names and the
 * section table.
 */
#include "scene/RulesPage.h"

#include <vector>

#include "app/ScreenGeometry.h"
#include "config/UiSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "scene/HUDLayout.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

// The panel, in design pixels, centred on the screen; its rows are placed
// from its top and bottom edges.
constexpr float PANEL_WIDTH = 580.f;
constexpr float PANEL_HEIGHT = 860.f;
constexpr float TITLE_DROP = 54.f;  // centres below the top edge
constexpr float TAB_DROP = 132.f;
// Leaves 14 between tabs; the row of three spans 2 * 182 + 168 = 532 of the panel's 580.
constexpr float TAB_STEP = 182.f;
constexpr float TAB_WIDTH = 168.f;
constexpr float TAB_HEIGHT = 58.f;
constexpr float TEXT_TOP_DROP = 186.f;     // the first heading's top
constexpr float TEXT_BOTTOM_RISE = 110.f;  // the lowest a text may reach
constexpr float CLOSE_RISE = 58.f;         // the close button's centre
constexpr float CLOSE_WIDTH = 220.f;
constexpr float CLOSE_HEIGHT = 62.f;
constexpr float TEXT_WIDTH = 516.f;
constexpr float BUTTON_FONT = 26.f;
// A page's text takes the largest of these sizes that fits it.
constexpr float LARGEST_BODY = 24.f;
// The search stops here even if the text is still too tall.
constexpr float SMALLEST_BODY = 16.f;
constexpr float HEADING_EXTRA = 4.f;
constexpr float HEADING_GAP = 4.f;
constexpr float SECTION_GAP = 18.f;
constexpr const char* HEADING_FONT = "DejaVuSans-Bold.ttf";

constexpr int SECTION_COUNT = 4;
// The order must match the rows of SECTIONS, or a tab would open another mode's rules.
const MSG_ID PAGE_NAMES[CRulesPage::PAGE_COUNT] = {MSG_RELAX, MSG_LINKER, MSG_RELAY};
const MSG_ID HEADINGS[SECTION_COUNT] = {MSG_RULES_GOAL, MSG_RULES_END, MSG_RULES_SCORE, MSG_RULES_TIME};
const MSG_ID SECTIONS[CRulesPage::PAGE_COUNT][SECTION_COUNT] = {
    {MSG_RULES_RELAX_GOAL, MSG_RULES_RELAX_END, MSG_RULES_RELAX_SCORE, MSG_RULES_RELAX_TIME},
    {MSG_RULES_LINKER_GOAL, MSG_RULES_LINKER_END, MSG_RULES_LINKER_SCORE, MSG_RULES_LINKER_TIME},
    {MSG_RULES_RELAY_GOAL, MSG_RULES_RELAY_END, MSG_RULES_RELAY_SCORE, MSG_RULES_RELAY_TIME},
};

// One section's heading or body, in points.
struct STextStyle {
    const char* pszFont;
    float fSize;
    Color4B cColour;
};

STextStyle HeadingStyle(float body) {
    return {HEADING_FONT, Px(body + HEADING_EXTRA), CCustomUI::getInstance()->m_acColor[2]};
}
STextStyle BodyStyle(float body) { return {CCustomUI::DEFAULT_FONT, Px(body), CCustomUI::getInstance()->m_acColor[1]}; }

// Height 0 leaves the wrapped text free to grow. Font, size and width must stay the same as in
// AddText, or the measured page would differ from the drawn one.
float TextHeight(MSG_ID id, const STextStyle& style) {
    return Label::measure(CMessageData::Get(id), style.pszFont, style.fSize, Size(Px(TEXT_WIDTH), 0.f)).height;
}

// Adds up the same heights and gaps that BuildPage steps through; the last section's gap is taken
// off because nothing follows it.
float PageHeight(int page, float body) {
    float height = 0.f;
    for (int k = 0; k < SECTION_COUNT; ++k) {
        height += TextHeight(HEADINGS[k], HeadingStyle(body)) + Px(HEADING_GAP) +
                  TextHeight(SECTIONS[page][k], BodyStyle(body)) + Px(SECTION_GAP);
    }
    return height - Px(SECTION_GAP);
}

// A wrapped text hung from its top left corner.
Label* AddText(Node* parent, MSG_ID id, const STextStyle& style, float y) {
    Label* label = Label::createWithTTF(CMessageData::Get(id), style.pszFont, style.fSize, Size(Px(TEXT_WIDTH), 0.f));
    if (!label) return nullptr;
    label->setTextColor(style.cColour);
    label->setAnchorPoint(Vec2(0.f, 1.f));
    // The panel's origin is its centre, so half the width to the left centres the text column.
    label->setPosition(-Px(TEXT_WIDTH) * 0.5f, y);
    parent->addChild(label);
    return label;
}

}  // namespace

CRulesPage* CRulesPage::Open(Node* screen) {
    if (!screen) return nullptr;
    if (auto* open = dynamic_cast<CRulesPage*>(FindOpen(screen))) return open;
    auto* page = new CRulesPage();
    if (!page->init()) {
        // Nothing else owns the page before autoreleased, so a failed one is deleted here.
        delete page;
        return nullptr;
    }
    screen->addChild(autoreleased(page), RULES_PAGE_Z, OVERLAY_TAG);
    return page;
}

bool CRulesPage::init() {
    // Heights count from the panel's centre: its edges lie at 430 and -430 design pixels, which
    // puts the title at 376.
    const float top = Px(PANEL_HEIGHT) * 0.5f;
    // Takes design pixels, unlike the button sizes below, which go through Px first.
    Node* panel = AddDimmedPanel(PANEL_WIDTH, PANEL_HEIGHT);
    if (!panel) return false;
    Label* title = CCustomUI::CreateLabel(CMessageData::Get(MSG_RULES_TITLE), CCustomUI::getInstance()->m_sFontTitle);
    if (!title) return false;
    title->setPosition(0.f, top - Px(TITLE_DROP));
    panel->addChild(title, 1);

    std::vector<MenuItem*> items;
    for (int page = 0; page < PAGE_COUNT; ++page) {
        m_apcTab[page] =
            CCustomUI::CreateButtonText([this, page](Ref*) { ShowPage(page); }, CMessageData::Get(PAGE_NAMES[page]),
                                        BUTTON_FONT, Size(Px(TAB_WIDTH), Px(TAB_HEIGHT)));
        // The text gets the room from 430 - 186 = 244 down to -430 + 110 = -320, which is 564
        // design pixels.
        m_apcPage[page] = BuildPage(page, top - Px(TEXT_TOP_DROP), -top + Px(TEXT_BOTTOM_RISE));
        if (!m_apcTab[page] || !m_apcPage[page]) return false;
        // Puts the tabs at -182, 0 and 182. The 1 is the middle index of three pages, so another
        // PAGE_COUNT needs a new offset.
        m_apcTab[page]->setPosition(Px(TAB_STEP) * static_cast<float>(page - 1), top - Px(TAB_DROP));
        items.push_back(m_apcTab[page]);
        panel->addChild(m_apcPage[page], 1);
    }
    m_pcCloseButton =
        CCustomUI::CreateButtonText([this](Ref* sender) { MCB_Close(sender); }, CMessageData::Get(MSG_CLOSE),
                                    BUTTON_FONT, Size(Px(CLOSE_WIDTH), Px(CLOSE_HEIGHT)));
    if (!m_pcCloseButton) return false;
    m_pcCloseButton->setPosition(0.f, -top + Px(CLOSE_RISE));
    items.push_back(m_pcCloseButton);
    Menu* menu = Menu::createWithItems(items);
    menu->setPosition(0.f, 0.f);
    panel->addChild(menu, 2);
    // Has to come after the loop, since ShowPage uses every tab and page holder without a null
    // check.
    ShowPage(0);
    return true;
}

Node* CRulesPage::BuildPage(int page, float top, float bottom) {
    // Tries 24, 23 and so on down to 16, measuring the whole page each time. Each page picks its
    // own size, so a long one does not shrink the others.
    float body = LARGEST_BODY;
    while (body > SMALLEST_BODY && PageHeight(page, body) > top - bottom) body -= 1.f;
    Node* holder = Node::create();
    float y = top;
    for (int k = 0; k < SECTION_COUNT; ++k) {
        Label* heading = AddText(holder, HEADINGS[k], HeadingStyle(body), y);
        if (!heading) return nullptr;
        // Moves down by the label's real height, so a heading or body that wraps to more lines
        // pushes the rest down.
        y -= heading->getContentSize().height + Px(HEADING_GAP);
        Label* text = AddText(holder, SECTIONS[page][k], BodyStyle(body), y);
        if (!text) return nullptr;
        y -= text->getContentSize().height + Px(SECTION_GAP);
    }
    return holder;
}

void CRulesPage::ShowPage(int page) {
    // An index out of range leaves the current page showing.
    if (page < 0 || page >= PAGE_COUNT) return;
    m_nPage = page;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        m_apcPage[i]->setVisible(i == page);
        // The tab of the page shown is lit, the others dimmed.
        m_apcTab[i]->SetDarken(i != page, false);
    }
}
