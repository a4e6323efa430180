/*
 * Flattens a node tree into a list, back to front: a recursive walk gives the local order, then a
 * stable sort moves nodes with positive global z to the end.
 */
#include "engine/scene/DrawOrder.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {
namespace {

void collect(Node* node, bool includeHidden, std::vector<Node*>& out) {
    if (!includeHidden && !node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on getChildren being sorted: with children at -1, 0 and 2, the node follows the
    // first.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i].get(), includeHidden, out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i].get(), includeHidden, out);
}

}  // namespace

std::vector<Node*> nodesInDrawOrder(Node* root, bool includeHidden) {
    std::vector<Node*> out;
    if (!root) return out;
    collect(root, includeHidden, out);
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        // Negative global z counts as 0.
        return std::max(0.0f, a->getGlobalZOrder()) < std::max(0.0f, b->getGlobalZOrder());
    });
    return out;
}

}  // namespace eng
