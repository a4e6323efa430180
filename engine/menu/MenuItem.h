// A menu entry: a node with a callback, an enabled flag and a pressed ("selected") state. The
// menu that holds it decides when it is pressed and when it fires. Anchor (0.5, 0.5).
// Main thread only.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static RefPtr<MenuItem> create(Callback callback);
    bool init() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback with this item as sender, when the item is enabled.
    virtual void activate();

    // Pressed state, shown while a touch holds the item.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    const char* typeName() const override { return "MenuItem"; }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
