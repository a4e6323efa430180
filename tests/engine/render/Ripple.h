// A grid node holding pictures under a wave that ripples without end, for tests of what the
// renderer draws of a rippled picture.
#pragma once

#include <initializer_list>

#include "engine/actions/RepeatActions.h"
#include "engine/actions/Sequence.h"
#include "engine/render/GridNode.h"
#include "engine/render/Waves3D.h"

namespace eng::test {

// Adds to `parent` a grid node holding `pictures` (in order), rippled by `waves` waves of
// `amplitude` over a grid of `tiles`, ten seconds a round.
inline GridNode* addRipple(Node* parent, std::initializer_list<Node*> pictures, Size tiles, unsigned waves,
                           float amplitude) {
    auto grid = GridNode::create();
    parent->addChild(grid);
    for (Node* picture : pictures) grid->addChild(picture);
    grid->runAction(RepeatForever::create(Sequence::create(Waves3D::create(10, tiles, waves, amplitude))));
    return grid.get();
}

}  // namespace eng::test
