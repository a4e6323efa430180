/*
 * Keeps the scene tree and passes a node's actions, timers and listeners on to the director's
 * managers. Parents hold their children by reference, while parent_ is a plain back pointer,
 * cleared on removal and in the parent's destructor. Adding or re-ordering a child only marks the
 * list dirty; getChildren sorts it when it is next read. Lifecycle calls run down the tree over
 * copies of the child lists, so callbacks may add or remove nodes.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/system/Log.h"

namespace eng {
namespace {
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

RefPtr<Node> Node::create() { return makeInit<Node>(); }

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // A child referenced elsewhere can outlive its parent, so its back pointer must not be left
    // dangling.
    for (auto& child : children_) child->parent_ = nullptr;
    // getInstance would create a new director for a node that outlives the old one, hence the
    // check first.
    if (Director::hasInstance()) {
        Director* d = Director::getInstance();
        d->getScheduler().unscheduleAll(this);
        d->getEventDispatcher().removeListenersForNode(this);
    }
}

void Node::setPosition(const Vec2& p) { position_ = p; }

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // A new arrival number is taken even when z is unchanged: of two siblings at z 0 with arrivals
    // 1 and 2, setting the first to 0 again gives it 3 and draws it last.
    arrival_ = nextArrival();
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

// The shorter overloads fill in the child's own z and tag, and leave the rejection of null to the
// three-argument one.
void Node::addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag_ : kNodeDefaultTag); }

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("addChild: node already has a parent; ignored");
        return;
    }
    child->parent_ = this;
    child->localZ_ = localZ;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    children_.emplace_back(child);
    childrenDirty_ = true;
    // A child joining a running parent has missed the parent's enter calls, so it gets both here;
    // otherwise they come when the parent enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Const because readers trigger it; the list and its flag are mutable for this reason.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // If several children share the tag, the first in drawing order is returned.
    for (const auto& c : getChildren())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The topmost ancestor may be a plain node, as in a detached subtree; the result is then null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);  // alive until this function is done with it
    if (running_) {
        // The exit calls and cleanup run while parent_ is still set, so the child's overrides can
        // still reach its parent and scene.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    // The position is looked up only now because the callbacks above may have changed children_,
    // which would invalidate an earlier iterator.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    // removeChild erases from children_, so the loop needs its own list, which also keeps the
    // children alive meanwhile.
    auto copy = children_;
    for (auto& c : copy) removeChild(c.get(), cleanupChildren);
}

void Node::removeFromParentAndCleanup(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

AffineTransform Node::getNodeToParentTransform() const {
    // Scale and rotate about the anchor, then move the anchor to the position.
    const float rad = -rotation_ * std::numbers::pi_v<float> / 180.0f;  // clockwise on screen
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 anchorPx(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    AffineTransform t;
    // At rotation 90, c is 0 and s is -1, so the node's x axis maps to (0, -1): downwards with y
    // up, which is clockwise.
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // For size 100 x 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), this
    // gives tx 100 and ty 50, which puts the content's centre at (200, 100).
    t.tx = position_.x - (t.a * anchorPx.x + t.c * anchorPx.y);
    t.ty = position_.y - (t.b * anchorPx.x + t.d * anchorPx.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform is applied after the accumulated one, working from the node up to
    // the root.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().numberOfRunningActions(this);
}

void Node::schedule(TimerCallback cb, const std::string& key) { schedule(std::move(cb), 0, kRepeatForever, 0, key); }

void Node::schedule(TimerCallback cb, float interval, const std::string& key) {
    schedule(std::move(cb), interval, kRepeatForever, 0, key);
}

void Node::schedule(TimerCallback cb, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(this, key, std::move(cb), interval, repeat, delay);
}

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    // Repeat 0 means no extra calls after the first.
    Director::getInstance()->getScheduler().schedule(this, key, std::move(cb), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::onEnter() {
    // Set before the children enter, so a node that a callback adds here is entered by addChild;
    // the copy does not contain it, so it is not entered again by this loop.
    running_ = true;
    auto copy = getChildren();
    for (auto& c : copy) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    auto copy = getChildren();
    for (auto& c : copy) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto copy = getChildren();
    for (auto& c : copy) c->onExitTransitionDidStart();
}

void Node::onExit() {
    // Cleared first, so removeChild called from a child's onExit sends no second round of exit
    // calls; the copy still reaches that child once.
    running_ = false;
    auto copy = getChildren();
    for (auto& c : copy) c->onExit();
}

void Node::cleanup() {
    Director* d = Director::getInstance();
    d->getActionManager().removeAllActionsFromTarget(this);
    d->getScheduler().unscheduleAll(this);
    d->getEventDispatcher().removeListenersForNode(this);
    auto copy = children_;
    for (auto& c : copy) c->cleanup();
}

}  // namespace eng
