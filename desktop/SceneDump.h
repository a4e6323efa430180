// The scene tree as JSON, for the headless runner's dump command: per node its type, image
// file (sprites), tag, local and global z, position, world bounding box, visibility, opacity,
// scale, rotation, running-action count and children in drawing order. Main thread only.
#pragma once

#include <string>

namespace eng {
class Node;
}

namespace host {

// {"scene": <node> | null}; a node is
// {"type", "file"?, "tag", "z", "globalZ", "position": [x, y], "box": [x, y, w, h], "visible",
//  "opacity", "scale": [x, y], "rotation", "actions", "children": [...]}
std::string dumpSceneJson(eng::Node* root);

}  // namespace host
