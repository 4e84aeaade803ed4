// CRulesPage: the rules of the three modes, a page each (Relax, Linker,
// Relay): the goal, what ends the game, how the score and the time run.
// The title opens it over the track scene; its tabs turn the pages, and its
// close button or the back key close it. It dims the screen and takes every
// touch while it is open.
#pragma once

#include "scene/TitleOverlay.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine
class CCMenuItemSpriteBounce;

class CRulesPage : public CTitleOverlay {
public:
    static constexpr int PAGE_COUNT = 3;  // Relax, Linker, Relay
    static constexpr int RULES_PAGE_Z = 6;

    // Opens the page over the screen layer at its first page; one already
    // open stays as it is. Null when its pictures or fonts cannot be had.
    static CRulesPage* Open(engine::Node* screen);

    void ShowPage(int page);
    int GetPage() const { return m_nPage; }

    // --- read by tests
    CCMenuItemSpriteBounce* GetTab(int page) const { return m_apcTab[page]; }
    CCMenuItemSpriteBounce* GetCloseButton() const { return m_pcCloseButton; }
    engine::Node* GetPageHolder(int page) const { return m_apcPage[page]; }

private:
    CRulesPage() = default;
    bool init();
    // The page's four headed sections stacked down from top, in the largest
    // text that keeps them above bottom.
    engine::Node* BuildPage(int page, float top, float bottom);

    engine::Node* m_apcPage[PAGE_COUNT] = {};
    CCMenuItemSpriteBounce* m_apcTab[PAGE_COUNT] = {};
    CCMenuItemSpriteBounce* m_pcCloseButton = nullptr;
    int m_nPage = 0;
};
