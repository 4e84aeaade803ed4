// A clipped window onto a larger container that the finger drags, with
// inertia after release, a rubber band past either end, and offsets set by
// code with or without an animation. The delegate hears of every change of
// the offset (the scrollbars of the friend strip and the invite list).
//
// The offset is the container's position inside the view: (0, 0) shows the
// container's bottom-left corner at the view's bottom-left; scrolling towards
// the container's far end makes it negative, down to minContentOffset().
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ScrollView;
class Touch;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset, by drag, inertia or code.
    virtual void onScroll(ScrollView& view) = 0;
};

class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static ScrollView* create(const Size& viewSize);

    // The visible window; also the node's content size.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }

    // What scrolls: add content here, not to the view itself.
    Node* getContainer() const { return m_container; }
    void setScrollableSize(const Size& size);
    const Size& getScrollableSize() const;

    Vec2 getContentOffset() const;
    // Clamped to the limits. An animated change eases out over
    // kAnimationSeconds and ends exactly on the target.
    void setContentOffset(const Vec2& offset, bool animated);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 minContentOffset() const;
    Vec2 maxContentOffset() const { return Vec2(0.f, 0.f); }
    Vec2 clampOffset(const Vec2& offset) const;

    bool isDragging() const { return m_dragging; }
    // True while an animation or the inertia after a drag moves the content.
    bool isMoving() const { return m_animating || m_decelerating; }

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    void update(float dt) override;

    static constexpr float kAnimationSeconds = 0.25f;

protected:
    explicit ScrollView(const Size& viewSize);
    ~ScrollView() override;
    void onExit() override;
    Clip beginClip(Renderer& renderer, const Mat4& worldTransform) override;

    // Called after every offset change, before the delegate hears of it.
    virtual void onOffsetChanged() {}
    // A touch that began and ended without dragging; point in container space.
    virtual void onTap(const Vec2& pointInContainer) { (void)pointInContainer; }

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, bool cancelled);
    void moveContainerTo(const Vec2& offset);
    void startRelocating();
    Vec2 limitToDirection(const Vec2& delta) const;

    Node* m_container = nullptr;  // a child; the node tree owns it
    ScrollViewDelegate* m_delegate = nullptr;
    Size m_viewSize;
    Direction m_direction = Direction::Both;

    bool m_tracking = false;
    bool m_dragging = false;
    Vec2 m_touchStart;
    Vec2 m_lastDelta;
    bool m_movedThisFrame = false;

    bool m_decelerating = false;
    Vec2 m_velocity;  // points per frame of 1/60 s

    bool m_animating = false;
    Vec2 m_animationFrom;
    Vec2 m_animationTo;
    float m_animationElapsed = 0.f;
    float m_animationDuration = 0.f;
};

}  // namespace engine
