// CListScrollbar: the thin bar of the online lists, a frame along one edge
// with a thumb that shows where the view is. It shows while the list moves
// and fades away 0.25 s after; pulled past either end, the thumb sticks to
// that end and shortens with the pull. Horizontal for the friend strip,
// vertical (rows from the top down) for the invite grid.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
class NineSliceSprite;
class ScrollView;
}  // namespace engine

class CListScrollbar {
public:
    // Replaces the bar in pcParent, a panel of panelSize, for a list of
    // fTotalLength (design-scaled points) in a view fViewLength long.
    void Build(engine::Node* pcParent, bool bHorizontal, const engine::Size& panelSize, float fTotalLength,
               float fViewLength);
    void Remove();
    void OnScroll(const engine::ScrollView& view);

    engine::NineSliceSprite* GetFrame() const { return m_pcFrame; }
    engine::NineSliceSprite* GetThumb() const { return m_pcThumb; }

private:
    bool m_bHorizontal = true;
    float m_fPanelLength = 0.f;
    float m_fRatio = 1.f;
    float m_fThumbLength = 0.f;
    engine::NineSliceSprite* m_pcFrame = nullptr;
    engine::NineSliceSprite* m_pcThumb = nullptr;
};
