// The root of a drawn tree. The director runs one scene at a time; a scene covers the visible
// size with its origin at the bottom-left. Main thread only.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace eng
