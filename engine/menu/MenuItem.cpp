// Menu item base: callback and state. Main thread only.
#include "engine/menu/MenuItem.h"

namespace eng {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    auto item = makeInit<MenuItem>();
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item (or its whole scene)
    Callback cb = callback_;      // ... or replace the callback while it runs
    cb(this);
}

}  // namespace eng
