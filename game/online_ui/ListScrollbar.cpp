/*
 * Draws a scrollbar for a list, as a frame with a thumb inside, for horizontal or vertical lists.
 * Build makes both parts for the given lengths and leaves them invisible; OnScroll then reads the
 * view's offset, lights the bar, places the thumb and starts a fade. Pulling the list past either
 * end shortens the thumb against that end. Build has to come first, and again when the list's
 * length changes, because OnScroll uses the lengths it stored.
 */
#include "online_ui/ListScrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/action/FadeActions.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ScrollView.h"
#include "online_ui/OnlineVisuals.h"
#include "ui/CustomUI.h"

using namespace engine;

namespace {
constexpr int FADE_TAG = 1;
constexpr float FADE_SECONDS = 0.25f;
// The share of the panel's length over which a pull would shrink the thumb to nothing; MIN_THUMB
// stops it before that.
constexpr float PULL_SPAN = 0.33f;
constexpr float MIN_THUMB = 4.f;
}  // namespace

void CListScrollbar::Remove() {
    // The thumb is a child of the frame and leaves with it, so both pointers are cleared together.
    if (m_pcFrame) m_pcFrame->removeFromParent();
    m_pcFrame = nullptr;
    m_pcThumb = nullptr;
}

void CListScrollbar::Build(Node* pcParent, bool bHorizontal, const Size& panelSize, float fTotalLength,
                           float fViewLength) {
    // Makes Build repeatable: the old bar goes before a new one is made.
    Remove();
    m_bHorizontal = bHorizontal;
    m_fPanelLength = bHorizontal ? panelSize.width : panelSize.height;
    // Stands in for an empty list's length so the division below has no zero divisor.
    const float total = fTotalLength > 0.f ? fTotalLength : 1.f;
    // The visible share of the list: a view of 300 over a list of 1200 gives 0.25. A list shorter
    // than its view is held at 1, so the thumb never outgrows the frame.
    m_fRatio = std::min(1.f, fViewLength / total);
    const Rect insets = CCustomUI::getInstance()->m_acCapInsets[ONLINE_INSETS_SCROLLBAR];
    m_pcFrame = NineSliceSprite::createWithSpriteFrameName(
        bHorizontal ? "ui_common_9parts_scrollbar_horz_frame.png" : "ui_common_9parts_scrollbar_vert_frame.png",
        insets);
    if (!m_pcFrame) return;
    m_pcFrame->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (bHorizontal) {
        m_pcFrame->setPreferredSize(Size(panelSize.width, OnlinePx(6.f)));
        m_pcFrame->setPosition(panelSize.width * 0.5f, panelSize.height - OnlinePx(11.f));
    } else {
        m_pcFrame->setPreferredSize(Size(OnlinePx(6.f), panelSize.height));
        m_pcFrame->setPosition(panelSize.width - OnlinePx(15.f), panelSize.height * 0.5f);
    }
    // The thumb follows the frame's opacity, so one fade on the frame hides both. At 0 the bar
    // stays unseen until the first scroll.
    m_pcFrame->setCascadeOpacityEnabled(true);
    m_pcFrame->setOpacity(0);
    pcParent->addChild(m_pcFrame, 3);
    // An empty list gets a frame but no thumb; OnScroll then returns early and the frame stays
    // invisible.
    if (fTotalLength <= 0.f) return;

    m_pcThumb = NineSliceSprite::createWithSpriteFrameName(
        bHorizontal ? "ui_common_9parts_scrollbar_horz_content.png" : "ui_common_9parts_scrollbar_vert_content.png",
        insets);
    if (!m_pcThumb) return;
    const Size frame = m_pcFrame->getContentSize();
    m_pcThumb->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (bHorizontal) {
        // With a frame of 300 and a ratio of 0.25 the thumb is 75 long. This is the full length
        // that OnScroll shortens during a pull.
        m_fThumbLength = frame.width * m_fRatio;
        m_pcThumb->setPreferredSize(Size(m_fThumbLength, OnlinePx(4.f)));
        m_pcThumb->setPosition(frame.width * 0.5f, OnlinePx(4.f));
    } else {
        m_fThumbLength = frame.height * m_fRatio;
        m_pcThumb->setPreferredSize(Size(OnlinePx(4.f), m_fThumbLength));
        m_pcThumb->setPosition(frame.width * 0.5f - OnlinePx(1.f), frame.height * 0.5f);
    }
    m_pcFrame->addChild(m_pcThumb);
}

void CListScrollbar::OnScroll(const ScrollView& view) {
    if (!m_pcFrame || !m_pcThumb) return;
    // A fade still running from the last scroll would go on dimming the bar, so it is stopped
    // before full opacity is set.
    m_pcFrame->stopActionByTag(FADE_TAG);
    m_pcFrame->setOpacity(255);
    const Size frame = m_pcFrame->getContentSize();
    const float frameLength = m_bHorizontal ? frame.width : frame.height;
    const float across = m_bHorizontal ? frame.height : frame.width;
    const Vec2 offset = view.getContentOffset();
    const Vec2 minimum = view.minContentOffset();
    // Distances along the list, from its first item towards its last.
    const float travelled = m_bHorizontal ? -offset.x : offset.y - minimum.y;
    const float span = m_bHorizontal ? -minimum.x : -minimum.y;
    // Where the thumb's ends sit, from the frame's first-item end.
    auto place = [&](float fLength, float fFromFirst) {
        const float centre = fFromFirst + fLength * 0.5f;
        if (m_bHorizontal) {
            m_pcThumb->setPreferredSize(Size(fLength, across - OnlinePx(2.f)));
            m_pcThumb->setPosition(centre, m_pcThumb->getPositionY());
        } else {
            m_pcThumb->setPreferredSize(Size(across - OnlinePx(2.f), fLength));
            // Vertical positions count from the bottom while the list starts at the top, hence the
            // subtraction. A thumb of 75 starting 225 from the top of a 300 frame has its centre
            // at 300 - 262.5 = 37.5.
            m_pcThumb->setPosition(m_pcThumb->getPositionX(), frameLength - centre);
        }
    };
    auto shortened = [&](float fExcess) {
        // With a panel of 300 the pull span is 99, so a pull of 49.5 halves a thumb of 75 to 37.5.
        // Longer pulls stop at MIN_THUMB, which also keeps the length from turning negative.
        return std::max(OnlinePx(MIN_THUMB), (1.f - fExcess / (PULL_SPAN * m_fPanelLength)) * m_fThumbLength);
    };
    if (travelled < 0.f) {
        // Pulled before the first item: the thumb shrinks but stays against the first end. No fade
        // starts here, so the bar stays lit during the pull.
        place(shortened(-travelled), 0.f);
    } else if (travelled > span) {
        const float length = shortened(travelled - span);
        // Pulled past the last item: the start moves as the thumb shrinks, so its far end stays on
        // the frame's end.
        place(length, frameLength - length);
    } else {
        auto* fade = FadeTo::create(FADE_SECONDS, 0);
        // The tag lets the next scroll find and stop this fade; in effect the bar fades out once
        // the scrolling rests.
        fade->setTag(FADE_TAG);
        m_pcFrame->runAction(fade);
        // A list that fits its view has no distance to divide by, so the thumb is centred.
        // Otherwise halfway along, 450 of 900, gives 0.5, and a thumb of 75 in a frame of 300
        // starts at 112.5.
        const float progress = (m_fRatio >= 1.f || span <= 0.f) ? 0.5f : std::fabs(travelled / span);
        const float from = (m_fRatio >= 1.f || span <= 0.f) ? (frameLength - m_fThumbLength) * 0.5f
                                                            : progress * (frameLength - m_fThumbLength);
        place(m_fThumbLength, from);
    }
}
