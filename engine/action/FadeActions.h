// Actions that change a node's opacity: to a value, in to opaque, out to clear.
#pragma once

#include <cstdint>

#include "engine/action/Action.h"

namespace engine {

// Holds the end opacity from creation and picks up the start in startWithTarget, which must
// therefore run before update. Clones carry the end but not the start.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_endOpacity(opacity) {}

    uint8_t m_endOpacity;
    // Placeholder until startWithTarget overwrites it.
    uint8_t m_startOpacity = 255;
};

// Does not clear the node first: on a node already opaque it changes nothing.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // Typed as the shared base because a FadeOut comes back.
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
