// CRelayBanner: the one line that tells a new Relay player what to do, shown
// over the board as the first round opens. It fades out on its own, or as
// soon as a finger comes down after it showed; it takes no touch itself, so
// that finger's drag goes on to the board.
#pragma once

#include "engine/scene/Node.h"

class CRelayBanner : public engine::Node {
public:
    static constexpr float FADE_IN = 0.25f;
    static constexpr float SHOWN = 4.5f;
    static constexpr float FADE_OUT = 0.4f;

    // Null without its font. width is the most the line may take, in points.
    static CRelayBanner* create(float width);

    void Show();
    // Gone at once, for a new round.
    void Hide();
    // Shown or fading in; false once it began to fade out.
    bool IsShowing() const { return m_bShowing; }

private:
    CRelayBanner() = default;
    bool init(float width);
    void FadeAway();

    bool m_bShowing = false;
};
