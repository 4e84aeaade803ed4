// Touch tracking, inertia and animation of the scroll view. All motion runs
// in the per-frame update in units of frames of 1/60 s, so fixed-step runs
// scroll the same way every time.
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kDragThreshold = 7.f;     // points a touch travels before it drags
constexpr float kRubberBand = 0.5f;       // share of the finger's motion past an end
constexpr float kDeceleration = 0.95f;    // speed kept per frame after release
constexpr float kOvershootBrake = 0.5f;   // speed kept per frame past an end
constexpr float kStopSpeed = 0.5f;        // points per frame
constexpr float kRelocateSeconds = 0.2f;  // back inside the limits after a pull

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize) {
    auto* view = new ScrollView(viewSize);
    view->autorelease();
    return view;
}

// The container becomes a child at once, so the tree holds it before anything else uses it. The
// listener's callbacks capture this and so must not outlive the view.
ScrollView::ScrollView(const Size& viewSize) : m_container(Node::create()) {
    addChild(m_container);
    setViewSize(viewSize);
    scheduleUpdate();
    // Registered for this node, the listener hears touches while it runs.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch) { return touchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch) { touchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch) { touchEnded(touch, false); };
    listener->onTouchCancelled = [this](Touch* touch) { touchEnded(touch, true); };
    Director::getInstance()->getEventDispatcher()->addEventListener(listener, this);
}

ScrollView::~ScrollView() = default;

void ScrollView::onExit() {
    // An exit can cut a touch short without its end being heard. Were the tracking flag left set,
    // touchBegan would refuse every touch after the node is entered again.
    m_tracking = false;
    m_dragging = false;
    Node::onExit();
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    Node::setContentSize(size);
}

void ScrollView::setScrollableSize(const Size& size) { m_container->setContentSize(size); }

const Size& ScrollView::getScrollableSize() const { return m_container->getContentSize(); }

Vec2 ScrollView::getContentOffset() const { return m_container->getPosition(); }

Vec2 ScrollView::minContentOffset() const {
    const Size& content = m_container->getContentSize();
    // With a view 300 wide and content 1000 wide at scale 1 the lowest offset is -700. Content 200
    // wide would give +100, so it is capped at 0; both limits are then 0 and the content stays
    // put. The cap also keeps low from exceeding high, which std::clamp requires.
    return Vec2(std::min(0.f, m_viewSize.width - content.width * m_container->getScaleX()),
                std::min(0.f, m_viewSize.height - content.height * m_container->getScaleY()));
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = minContentOffset();
    const Vec2 high = maxContentOffset();
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationSeconds);
        return;
    }
    // Stops any motion under way, or the next update would move the content off the offset just
    // set.
    m_animating = false;
    m_decelerating = false;
    moveContainerTo(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    const Vec2 target = clampOffset(offset);
    m_decelerating = false;
    // A zero or negative duration jumps straight to the target, which also keeps update from
    // dividing by zero.
    if (seconds <= 0.f) {
        m_animating = false;
        moveContainerTo(target);
        return;
    }
    m_animating = true;
    // Starts from wherever the content is now, so a call in the middle of another animation
    // carries on without a jump.
    m_animationFrom = getContentOffset();
    m_animationTo = target;
    m_animationElapsed = 0.f;
    m_animationDuration = seconds;
}

void ScrollView::moveContainerTo(const Vec2& offset) {
    // Every offset change in this class comes through here, and an unchanged offset notifies
    // nobody. The container moves first, so both the hook and the delegate read the new offset.
    if (offset == getContentOffset()) return;
    m_container->setPosition(offset);
    onOffsetChanged();
    if (m_delegate) m_delegate->onScroll(*this);
}

Vec2 ScrollView::limitToDirection(const Vec2& delta) const {
    switch (m_direction) {
        case Direction::Horizontal:
            return Vec2(delta.x, 0.f);
        case Direction::Vertical:
            return Vec2(0.f, delta.y);
        case Direction::Both:
            break;
    }
    return delta;
}

// Pulls content left past an end back to the nearest limit; does nothing when it is already
// inside.
void ScrollView::startRelocating() {
    const Vec2 inside = clampOffset(getContentOffset());
    if (inside != getContentOffset()) setContentOffsetInDuration(inside, kRelocateSeconds);
}

void ScrollView::update(float dt) {
    if (m_dragging) {
        // A finger held still for a frame lets go without a fling.
        if (!m_movedThisFrame) m_lastDelta = Vec2();
        m_movedThisFrame = false;
    }
    if (m_animating) {
        m_animationElapsed += dt;
        const float t = std::min(1.f, m_animationElapsed / m_animationDuration);
        // Cubic ease-out, fast at first and slow at the end: at t = 0.5 it gives 0.875, so a move
        // from 0 to -200 is already at -175.
        const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        Vec2 offset = m_animationFrom + (m_animationTo - m_animationFrom) * eased;
        if (t >= 1.f) {
            offset = m_animationTo;  // land exactly, whatever the rounding
            // Cleared before the move below, so an animation that a scroll callback starts is not
            // switched off again.
            m_animating = false;
        }
        moveContainerTo(offset);
        return;
    }
    if (!m_decelerating) return;
    // Scales the step to the frame time. At dt = 1/30 this is 2: a speed of 10 moves the content
    // 20 points and drops to 10 * 0.95 * 0.95 = 9.025.
    const float frames = dt * 60.f;
    const Vec2 offset = getContentOffset() + m_velocity * frames;
    // Inertia may run past an end. There the speed kept per frame falls from 0.95 to 0.475, so the
    // overshoot soon dies out and startRelocating brings the content back.
    const bool outside = clampOffset(offset) != offset;
    m_velocity = m_velocity * std::pow(outside ? kDeceleration * kOvershootBrake : kDeceleration, frames);
    moveContainerTo(offset);
    if (m_velocity.length() < kStopSpeed) {
        m_decelerating = false;
        startRelocating();
    }
}

bool ScrollView::touchBegan(Touch* touch) {
    // One touch is followed at a time. Returning false leaves the touch to other listeners;
    // returning true claims it for this view.
    if (m_tracking || !isVisible()) return false;
    const Vec2 point = convertTouchToNodeSpace(touch);
    if (!Rect(0.f, 0.f, m_viewSize.width, m_viewSize.height).containsPoint(point)) return false;
    m_tracking = true;
    m_dragging = false;
    m_touchStart = point;
    m_lastDelta = Vec2();
    // A finger on the view catches moving content where it is.
    m_animating = false;
    m_decelerating = false;
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    const Vec2 point = convertTouchToNodeSpace(touch);
    if (!m_dragging) {
        // Measured from where the touch began, not from the last move, so small steps add up.
        // Until the threshold is reached the touch still counts as a tap.
        if (point.distance(m_touchStart) < kDragThreshold) return;
        m_dragging = true;
    }
    // Only the latest step is applied, so the content does not jump when dragging starts: after
    // three moves of 3 points the third one starts the drag and shifts it by 3, not 9.
    const Vec2 previous = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 delta = limitToDirection(point - previous);
    const Vec2 current = getContentOffset();
    const Vec2 inside = clampOffset(current);
    // Resistance works per axis and looks at the offset before the move: 10 points past an end, 8
    // points of finger motion shift the content by 4. The step that first crosses an end is
    // applied in full.
    if (current.x != inside.x) delta.x *= kRubberBand;
    if (current.y != inside.y) delta.y *= kRubberBand;
    m_lastDelta = delta;
    m_movedThisFrame = true;
    moveContainerTo(current + delta);
}

void ScrollView::touchEnded(Touch* touch, bool cancelled) {
    m_tracking = false;
    if (m_dragging) {
        m_dragging = false;
        // The last move's delta, already limited to the direction and damped, becomes the speed
        // per frame. If it is too slow for inertia, the content goes straight back inside the
        // limits. A cancelled drag is treated the same way.
        m_velocity = m_lastDelta;
        m_decelerating = m_velocity.length() >= kStopSpeed;
        if (!m_decelerating) startRelocating();
        return;
    }
    // A cancelled touch is no tap. The point is converted by the container, so it allows for the
    // current offset and scale.
    if (!cancelled) onTap(m_container->convertToNodeSpace(touch->getLocation()));
}

Node::Clip ScrollView::beginClip(Renderer& renderer, const Mat4& worldTransform) {
    // The view rectangle is the stencil: the container shows only inside it.
    return clipToRect(renderer, worldTransform, m_viewSize);
}

}  // namespace engine
