/*
 * Deletes an object on its last release and tells weak handles through a flag made on first
 * request.
 */
#include "engine/base/Ref.h"

namespace eng {

Ref::~Ref() {
    if (alive_) *alive_ = false;
}

void Ref::release() {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

const std::shared_ptr<bool>& Ref::aliveFlag() {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

}  // namespace eng
