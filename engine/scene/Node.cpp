/*
 * Keeps a tree of reference-counted nodes and draws it. Setters only mark transforms dirty; the
 * local matrix is rebuilt when next asked for, and visit() carries the change down to the world
 * transforms of the subtree. Colour and opacity work the other way and are pushed to the children
 * as soon as they change. A parent holds one reference to each child, and adding or removing a
 * child also drives its enter and exit hooks, which resume and pause its timers and actions.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>  // sinf, cosf, tanf for the transform

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;

// Every addChild stamps the child, so equal z sorts by order of adding.
uint64_t g_nextOrderOfArrival = 1;

}  // namespace

// --- Life --------------------------------------------------------------------

Node* Node::create() { return autoreleased(new Node()); }

Node::Node()
    : m_scheduler(Director::getInstance()->getScheduler()),
      m_actionManager(Director::getInstance()->getActionManager()) {
    // Not in a running scene yet: timers wait for onEnter.
    m_scheduler->pauseTarget(this);
}

// The scheduler and the action manager know this node by its address, so its entries must go
// before the memory does. A child that someone else still holds outlives this node, hence its
// parent pointer is cleared before the release.
Node::~Node() {
    m_actionManager->removeAllActionsFromTarget(this);
    m_scheduler->unscheduleAllForTarget(this);
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::onEnter() {
    m_running = true;
    resume();
    // Index loop: an onEnter may add children.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnter();
}

// The reverse of onEnter(): the children leave first, and this node still counts as running until
// they have all done so.
void Node::onExit() {
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onExit();
    pause();
    m_running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->cleanup();
}

// Climbs to the root of the tree, which may be this node itself. The result is null when the root
// is not a Scene, as in a subtree that has not been added to one yet.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- Transform ---------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    // Setting an equal value is a no-op here and in the setters below, which spares the whole
    // subtree a new world transform on the next visit.
    if (position == m_position) return;
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == m_anchorPoint) return;
    m_anchorPoint = anchor;
    // The anchor is cached in points as well, so this product must be redone both here and in
    // setContentSize(). A 200 by 100 node with anchor (0.5, 0.5) has its anchor at (100, 50).
    m_anchorPointInPoints = Vec2(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_ignoreAnchorPointForPosition) return;
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == m_contentSize) return;
    m_contentSize = size;
    m_anchorPointInPoints = Vec2(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == m_scaleX && scaleY == m_scaleY) return;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == m_rotation) return;
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (degrees == m_skewX) return;
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (degrees == m_skewY) return;
    m_skewY = degrees;
    markTransformDirty();
}

// Rebuilds the matrix only after a setter marked it dirty. The returned reference is to the cache
// itself, so a later call made after a change overwrites what the caller sees; copy it to keep the
// old value.
const Mat4& Node::getNodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    // parent <- translate(position) * rotate * skew * scale * translate(-anchor)
    const float radians = -m_rotation * kDegreesToRadians;  // clockwise on screen
    const float c = std::cos(radians), s = std::sin(radians);
    const float tanX = std::tan(m_skewX * kDegreesToRadians);
    const float tanY = std::tan(m_skewY * kDegreesToRadians);
    // Linear part L = R * K * S with K = [1 tanX; tanY 1].
    const float k00 = m_scaleX, k01 = tanX * m_scaleY, k10 = tanY * m_scaleX, k11 = m_scaleY;
    const float a = c * k00 - s * k10, cc = c * k01 - s * k11;
    const float b = s * k00 + c * k10, d = s * k01 + c * k11;
    Vec2 origin = m_position;
    // Shifting the origin by the anchor puts the unscaled bottom-left corner at the position,
    // while rotation and scale still turn about the anchor.
    if (m_ignoreAnchorPointForPosition) origin += m_anchorPointInPoints;
    const Vec2 ap = m_anchorPointInPoints;
    Mat4 t;
    t.m[0] = a;
    t.m[1] = b;
    t.m[4] = cc;
    t.m[5] = d;
    // Moves the content so that the anchor lands on the origin. With position (100, 50), anchor
    // (10, 10) in points and scale 2, this gives 100 - 20 = 80 and 50 - 20 = 30; the anchor then
    // maps to 2 * 10 + 80 = 100 and 2 * 10 + 30 = 50.
    t.m[12] = origin.x - (a * ap.x + cc * ap.y);
    t.m[13] = origin.y - (b * ap.x + d * ap.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last. The cached world transforms are not used, so the result is also
    // right for changes made since the last visit.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// Transforms all four corners and takes their extremes, since rotation, skew or a negative scale
// can make any corner the outermost. A 100 by 50 node turned by 90 degrees gives a box 50 wide and
// 100 high. Children do not count.
Rect Node::getBoundingBox() const {
    const Mat4& t = getNodeToParentTransform();
    const Vec2 corners[4] = {t.transformPoint(Vec2(0.f, 0.f)), t.transformPoint(Vec2(m_contentSize.width, 0.f)),
                             t.transformPoint(Vec2(0.f, m_contentSize.height)),
                             t.transformPoint(Vec2(m_contentSize.width, m_contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- Looks -------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    // Only a parent that cascades dims this node; 255 stands for no dimming.
    const uint8_t parentOpacity = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64. The own opacity stays untouched, so the effect
    // of a parent can be undone.
    m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    // A node that does not cascade ends the walk, and its descendants keep the opacity they had.
    if (!m_cascadeOpacity) return;
    for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == m_cascadeOpacity) return;
    m_cascadeOpacity = enabled;
    // Switching the cascade off passes 255, which returns the children to their own opacity at
    // once.
    const uint8_t pass = enabled ? m_displayedOpacity : 255;
    for (Node* child : m_children) child->updateDisplayedOpacity(pass);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    const Color3B parentColor = (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like the opacity, so white leaves the node's own colour as it is.
    m_displayedColor = Color3B(static_cast<uint8_t>(m_realColor.r * parentColor.r / 255),
                               static_cast<uint8_t>(m_realColor.g * parentColor.g / 255),
                               static_cast<uint8_t>(m_realColor.b * parentColor.b / 255));
    if (!m_cascadeColor) return;
    for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == m_cascadeColor) return;
    m_cascadeColor = enabled;
    const Color3B pass = enabled ? m_displayedColor : Color3B::WHITE;
    for (Node* child : m_children) child->updateDisplayedColor(pass);
}

// --- Hierarchy ---------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node: addChild of a null child ignored");
        return;
    }
    // A node has one parent at most. To move it, remove it from the old parent first, and hold a
    // reference meanwhile if that parent had the last one.
    if (child->m_parent) {
        log("Node: addChild of a node that already has a parent ignored");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The tag is written before the checks of the other overload, so null must be tested here too.
    if (child) child->m_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->m_name = name;
    addChild(child, localZOrder);
}

// Expects a child that is not null and has no parent, as addChild() checks. The steps run from
// bookkeeping to cascade to onEnter(), so the hook sees a node that is already attached, listed
// and coloured.
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    // The child's own transform is unchanged, but its cached world transform does not belong to
    // this parent.
    child->m_worldDirty = true;
    m_children.push_back(child);
    m_childrenSorted = false;
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
    if (m_running) child->onEnter();
}

// Two references are at play: the one the list holds and a temporary one taken here. The index is
// only good for finding the child, because the hooks may shift or shrink the list.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = m_children[index];
    // Keep the child alive through its exit hooks, which may remove others.
    child->retain();
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // Searched again after the hooks. If one of them already removed the child, the list's
    // reference is gone too, and only the temporary one is left to release.
    auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at != m_children.end()) {
        m_children.erase(at);
        child->m_parent = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    // Makes removing a null or another parent's child a no-op.
    if (!child || child->m_parent != this) return;
    auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at != m_children.end()) detachChild(static_cast<size_t>(at - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // One at a time from the back: an exit hook may remove siblings too.
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed by the time the call returns,
    // so no member may be touched after it.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and returns the first match in the list's current order. With
    // duplicate tags the answer can therefore change once the list is sorted.
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (m_parent) {
        // Goes through the parent so that its list is marked for sorting; without a parent the
        // value is just stored for a later addChild().
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = localZOrder;
    // A fresh stamp puts the child last among those of equal z. With A and B both at 0, reordering
    // A to 0 makes it draw after B.
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_childrenSorted = false;
}

void Node::sortAllChildren() {
    if (m_childrenSorted) return;
    // Insertion sort: children are nearly sorted, and it allocates nothing.
    for (size_t i = 1; i < m_children.size(); ++i) {
        // Shifts later-drawn siblings one place up until the moving child fits. For z values 0, 0,
        // -1 the last child passes both others and ends in front.
        Node* moving = m_children[i];
        size_t j = i;
        while (j > 0 && drawsBefore(moving, m_children[j - 1])) {
            m_children[j] = m_children[j - 1];
            --j;
        }
        m_children[j] = moving;
    }
    m_childrenSorted = true;
}

// Counts the leading children with negative z, which is right only when the list is sorted;
// visit() sorts just before calling it.
size_t Node::firstNonNegativeChild() const {
    size_t i = 0;
    while (i < m_children.size() && m_children[i]->m_localZOrder < 0) ++i;
    return i;
}

// --- Actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // An action given to a node outside the running scene is added paused, and the resume() in
    // onEnter() sets it going.
    m_actionManager->addAction(action, this, !m_running || m_scheduler->isTargetPaused(this));
    return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that runs on another one.
    if (action && action->getTarget() == this) m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return m_actionManager->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return m_actionManager->getNumberOfRunningActionsInTarget(this); }

void Node::pause() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

void Node::resume() {
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

// --- Timers ------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The lambda holds a plain pointer and no reference. It stays valid because the destructor
    // unschedules everything for this node.
    m_scheduler->scheduleUpdate(this, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(Scheduler::Callback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    m_scheduler->schedule(std::move(callback), this, key, interval, repeat, delay);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
    m_scheduler->scheduleOnce(std::move(callback), this, key, delay);
}

void Node::unschedule(const std::string& key) { m_scheduler->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return m_scheduler->isScheduled(this, key); }

void Node::unscheduleAllCallbacks() {
    // The pause is read before the removal and put back after it, so that timers scheduled later
    // on a node outside the running scene still wait for onEnter().
    const bool paused = m_scheduler->isTargetPaused(this);
    m_scheduler->unscheduleAllForTarget(this);
    if (paused) m_scheduler->pauseTarget(this);
}

// --- Drawing -----------------------------------------------------------------

void Node::draw(Renderer&, const Mat4&) {}

// Stops at the first node that draws. A hidden node rules out its whole subtree, but opacity is
// not looked at, so a fully transparent picture still counts.
bool Node::showsAnything() const {
    if (!m_visible) return false;
    if (drawsOwnPicture()) return true;
    for (const Node* child : m_children) {
        if (child->showsAnything()) return true;
    }
    return false;
}

void Node::visit(Renderer& renderer, const Mat4& parentTransform, bool parentDirty) {
    if (!m_visible) {
        // Skipped now, so the next visible visit must recompute.
        if (parentDirty) m_worldDirty = true;
        return;
    }
    // A setter marks only its own node. The descendants learn of the move through this flag, which
    // is handed down as their parentDirty.
    const bool dirty = parentDirty || m_worldDirty;
    if (dirty) {
        m_worldTransform = parentTransform * getNodeToParentTransform();
        m_worldDirty = false;
    }
    const Clip clip = beginClip(renderer, m_worldTransform);
    if (clip == Clip::NOTHING_SHOWN) {
        // The children missed this change; they take it on the next visit.
        if (dirty) m_worldDirty = true;
        return;
    }
    sortAllChildren();
    // The split holds for both loops, so the child list must not change while the subtree is being
    // drawn.
    const size_t split = firstNonNegativeChild();
    for (size_t i = 0; i < split; ++i) m_children[i]->visit(renderer, m_worldTransform, dirty);
    draw(renderer, m_worldTransform);
    for (size_t i = split; i < m_children.size(); ++i) m_children[i]->visit(renderer, m_worldTransform, dirty);
    // Only MASKED has opened a clip, and each opened clip needs exactly one endClip() after the
    // last child.
    if (clip == Clip::MASKED) renderer.endClip();
}

Node::Clip Node::beginClip(Renderer& renderer, const Mat4& worldTransform) {
    (void)renderer;
    (void)worldTransform;
    return Clip::NONE;
}

// What is drawn between beginClipMask() and beginClipContent() forms the mask. The clip is left
// open on return, and visit() closes it when it gets MASKED.
Node::Clip Node::clipToRect(Renderer& renderer, const Mat4& worldTransform, const Size& size) {
    renderer.beginClipMask(false, 1.f);
    renderer.drawSolidRect(worldTransform, Rect(0.f, 0.f, size.width, size.height), Color4B(255, 255, 255, 255),
                           BlendFunc::ALPHA_PREMULTIPLIED);  // the blend the warm-up built
    renderer.beginClipContent();
    return Clip::MASKED;
}

void Node::visitOffscreen(Renderer& renderer, const Mat4& parentTransform) {
    visit(renderer, parentTransform, true);
    // Marking this node alone is enough, because the next visit on the screen finds it dirty and
    // passes that on to the whole subtree.
    markTransformDirty();
}

// Stamps of added children are unique, so two siblings never tie and the sorted order is fully
// determined.
bool Node::drawsBefore(const Node* a, const Node* b) {
    if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
    return a->m_orderOfArrival < b->m_orderOfArrival;
}

}  // namespace engine
