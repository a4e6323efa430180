// The scene-graph node: transform, size, visibility, opacity, tag, z order, children, and the
// actions, timers and listeners that belong to it. Main thread only.
//
// Lifecycle (stated once, driven by the director): a node is "running" while it is in the
// running scene (or a scene being shown by a transition). Actions, timers and listeners set up
// on a node before it runs stay dormant until it does. Removing a node with cleanup (the
// default) stops its actions, cancels its timers and removes its listeners, for the whole
// subtree; removing it without cleanup only pauses them.
//
// Children draw in ascending local z; equal z draw in order of arrival, and setting a child's
// local z again moves it behind its new equals (it "arrives" again). Global z > 0 draws the
// node after everything at global z 0, across parents (the renderer sorts by it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Action;
class Scene;
class Renderer;

constexpr int kNodeDefaultTag = -1;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Transform. Position is the anchor's place in the parent's space; rotation is in degrees,
    // clockwise on screen.
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Opacity 0..255; it is the node's own and does not pass to children (menu items pass it to
    // their images themselves).
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    // Order of arrival among siblings (grows each time the node is added or re-ordered).
    uint64_t getOrderOfArrival() const { return arrival_; }

    // Hierarchy.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    Node* getChildByTag(int tag) const;
    // Children in drawing order (local z, then order of arrival).
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    Scene* getScene() const;
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    // Coordinates. World space is the scene's space (GL: origin bottom-left, y up).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space (valid for hidden and scale-0 nodes too).
    Rect getBoundingBox() const;

    // Actions (run in the order they were started; the first step comes on a later frame).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t getNumberOfRunningActions() const;

    // Timers, by key. interval 0 = every frame. repeat = extra calls after the first
    // (kRepeatForever for no end). The callback gets the elapsed time of that call.
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
    void schedule(TimerCallback cb, const std::string& key);
    void schedule(TimerCallback cb, float interval, const std::string& key);
    void schedule(TimerCallback cb, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Lifecycle, driven by the director and by addChild/removeChild.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();

    // Drawing: the renderer calls draw() for each visible node in drawing order with the
    // node-to-world transform. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& world) {}

    // Short type name for dumps and tests ("Node", "Sprite", "Layer"...).
    virtual const char* typeName() const { return "Node"; }

protected:
    void sortChildrenIfNeeded() const;

private:
    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    int tag_ = kNodeDefaultTag;
    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenDirty_ = false;
};

}  // namespace eng
