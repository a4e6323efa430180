// Builds the member list of a composite action (sequence, spawn) from a parameter pack of
// RefPtrs to finite actions, dropping null members. Main thread only.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

using ActionList = std::vector<RefPtr<FiniteTimeAction>>;

template <class... A>
ActionList makeActionList(const RefPtr<A>&... actions) {
    static_assert((std::is_base_of_v<FiniteTimeAction, A> && ...),
                  "members must be finite actions (not RepeatForever)");
    ActionList list;
    list.reserve(sizeof...(A));
    (list.emplace_back(actions.get()), ...);
    std::erase(list, nullptr);
    return list;
}

}  // namespace eng
