// The web poster pop-up (modes 201 fetched, 202 cached). For now an empty layer.
#pragma once

#include "engine/scene/Layer.h"

class RingAlert : public eng::Layer {
public:
    static eng::RefPtr<RingAlert> create() { return eng::makeInit<RingAlert>(); }
    const char* typeName() const override { return "RingAlert"; }
};
