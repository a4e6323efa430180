// The order in which a tree is drawn: children with negative local z before their parent, the
// rest after it (local z, then order of arrival); then every node with a global z above 0 is
// moved behind all others, ordered by global z (stable). Hidden subtrees are included when
// includeHidden is set (input priority), left out otherwise (drawing). Main thread only.
#pragma once

#include <vector>

namespace eng {

class Node;

std::vector<Node*> nodesInDrawOrder(Node* root, bool includeHidden);

}  // namespace eng
