// The more-games page pop-up. For now an empty layer.
#pragma once

#include "engine/scene/Layer.h"

class RingAlert_MoreGame : public eng::Layer {
public:
    static eng::RefPtr<RingAlert_MoreGame> create() { return eng::makeInit<RingAlert_MoreGame>(); }
    const char* typeName() const override { return "RingAlert_MoreGame"; }
};
