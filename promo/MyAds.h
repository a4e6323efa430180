// The house-banner layer every scene adds at z 105 (tag 500). Its banners come with the
// cross-promotion work; for now it is an empty layer.
#pragma once

#include "engine/scene/Layer.h"

class MyAds : public eng::Layer {
public:
    static eng::RefPtr<MyAds> create() { return eng::makeInit<MyAds>(); }
    const char* typeName() const override { return "MyAds"; }
};
