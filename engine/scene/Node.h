// Node: the element of the scene graph. It holds a 2D transform (position,
// anchor, size, scale, rotation, skew), visibility, colour and opacity that
// can cascade to its children, a z-ordered list of children, and it reaches
// the director's scheduler and action manager for its timers and actions.
//
// Drawing kinds override draw(); visit() walks the tree in draw order:
// children with negative z first, then the node itself, then the rest.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;

    // --- Transform --------------------------------------------------------
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    // (0, 0) bottom-left, (1, 1) top-right of the content. A plain node
    // starts at (0, 0); drawing kinds choose their own.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    // When set, the position is that of the bottom-left corner whatever the
    // anchor (scenes and layers); the anchor stays the pivot of rotation and scale.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    // The x scale; callers that scale unevenly ask for each axis.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    // Degrees: skew x leans vertical lines, skew y leans horizontal ones.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    // The transform from this node's space into its parent's.
    const Mat4& getNodeToParentTransform() const;
    Mat4 getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // A touch's GL location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- Looks ------------------------------------------------------------
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    // The opacity drawing uses: own opacity times the cascaded parents'.
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // Called by a parent that cascades; drawing kinds may override to refresh
    // cached vertex colours, calling the base first.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    virtual void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // --- Hierarchy --------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);

    // With cleanup the child's actions and timers (and its subtree's) stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order once sorted; sortAllChildren() sorts now.
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // Equal z keeps the order of adding.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    // Free-form pointer for the application; the node does not own it.
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // --- Life in the running scene ------------------------------------------
    // onEnter: the node joined the running scene (resumes its actions and
    // timers); onExit: it left (pauses them). Overrides call the base.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops this node's and its subtree's actions and timers for good.
    virtual void cleanup();
    Scene* getScene() const;

    // --- Actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Pauses or resumes this node's actions and timers, not its children's.
    void pause();
    void resume();

    // --- Timers -----------------------------------------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // A keyed timer: one entry per key on this node; scheduling a key again
    // re-arms it. The callback runs after delay (or the first interval), then
    // every interval, repeat more times (Scheduler::REPEAT_FOREVER).
    void schedule(Scheduler::Callback callback, const std::string& key, float interval = 0.f,
                  unsigned repeat = Scheduler::REPEAT_FOREVER, float delay = 0.f);
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every timer and the per-frame update.
    void unscheduleAllCallbacks();

    // Member timers, keyed by the member: schedule(&Spinner::tick, 0.5f).
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0.f, unsigned repeat = Scheduler::REPEAT_FOREVER,
                  float delay = 0.f) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, keyOf(method), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(keyOf(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(keyOf(method));
    }

    // --- Drawing ----------------------------------------------------------
    // Draws the node alone; transform is its node-to-world transform.
    virtual void draw(Renderer& renderer, const Mat4& transform);
    // Whether draw() puts anything on the screen: true in every kind that
    // overrides it, so that a clip around nothing but empty holders can be
    // skipped with its mask.
    virtual bool drawsOwnPicture() const { return false; }
    // The part of its content (node space) that its own picture paints
    // fully opaque at full opacity, so nothing under it shows: false when
    // it has none, or its blend lets what is under it through.
    virtual bool getOpaqueRect(Rect& out) const {
        (void)out;
        return false;
    }
    // Visible, and it or a visible descendant draws.
    bool showsAnything() const;
    // Draws the subtree. parentDirty: the parent's world transform changed
    // since the last visit, so this node's must be recomputed.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, bool parentDirty);
    // Draws the subtree into a render texture (between its begin and end).
    // The cached world transforms belong to the screen: every one is redone
    // for parentTransform, the picture's space (the identity puts the node's
    // own position at the picture's origin), and left marked so that the
    // screen's next visit redoes its own.
    void visitOffscreen(Renderer& renderer, const Mat4& parentTransform = Mat4::IDENTITY);

protected:
    Node();

    // Clipping kinds (scroll view, edit box, clipping node) clip their subtree
    // here. visit() calls it once the node's world transform is fresh, so a
    // mask drawn with that transform follows every move of an ancestor, also
    // one made while the node was hidden. An override that returns MASKED has
    // opened a clip (Renderer::beginClipMask, its mask, beginClipContent);
    // visit() closes it after the subtree. NOTHING_SHOWN skips the subtree.
    enum class Clip { NONE, MASKED, NOTHING_SHOWN };
    virtual Clip beginClip(Renderer& renderer, const Mat4& worldTransform);
    // The common mask: this node's rectangle (0, 0) to size.
    static Clip clipToRect(Renderer& renderer, const Mat4& worldTransform, const Size& size);

    // Set by the tree when the transform changed.
    void markTransformDirty() { m_transformDirty = m_inverseDirty = m_worldDirty = true; }
    // The cached world transform of the last visit.
    const Mat4& getWorldTransform() const { return m_worldTransform; }

    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    // Children with z < 0 come before index, the rest from it.
    size_t firstNonNegativeChild() const;

private:
    static bool drawsBefore(const Node* a, const Node* b);

    template <class M>
    static std::string keyOf(M method) {
        // The member pointer's bytes name the timer: unique per member.
        std::string key(1 + sizeof(method), '\x01');
        std::memcpy(&key[1], &method, sizeof(method));
        return key;
    }

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    float m_skewX = 0.f;
    float m_skewY = 0.f;
    bool m_ignoreAnchorPointForPosition = false;

    mutable Mat4 m_transform;
    mutable bool m_transformDirty = true;
    mutable bool m_inverseDirty = true;
    bool m_worldDirty = true;
    Mat4 m_worldTransform;

    bool m_visible = true;
    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_realColor;
    Color3B m_displayedColor;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    bool m_childrenSorted = true;
    int m_localZOrder = 0;
    // Stamp of adding; breaks ties between equal z so their order is stable.
    uint64_t m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    void* m_userData = nullptr;

    bool m_running = false;
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
};

}  // namespace engine
