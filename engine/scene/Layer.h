// A layer: a plain node that covers the visible size, unscaled at the origin, so its own space
// is screen space. The base of every scene's content, pop-up and banner layer.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

}  // namespace eng
