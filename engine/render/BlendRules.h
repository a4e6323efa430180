// What a blend does with what is already in the target, as the renderer's savings ask it.
// Factors are the GL ones, given as is to glBlendFunc for colour and alpha alike.
#pragma once

#include <GLES2/gl2.h>

#include "engine/render/Renderer.h"

namespace eng {

// Source over destination ("normal"), for straight or premultiplied source colours.
inline bool normalBlend(BlendFactors b) {
    return (b.src == GL_ONE || b.src == GL_SRC_ALPHA) && b.dst == GL_ONE_MINUS_SRC_ALPHA;
}

// A source of all zeros (a transparent texel whatever the vertex colour) leaves the target as
// it was.
inline bool transparentAddsNothing(BlendFactors b) {
    return b.dst == GL_ONE || b.dst == GL_ONE_MINUS_SRC_ALPHA || b.dst == GL_ONE_MINUS_SRC_COLOR;
}

// An opaque source at full alpha is the result, whatever the target held.
inline bool replacesBelow(BlendFactors b) {
    return (b.src == GL_ONE || b.src == GL_SRC_ALPHA) && (b.dst == GL_ONE_MINUS_SRC_ALPHA || b.dst == GL_ZERO);
}

// What is opaque in the target stays opaque (alpha at 1) whatever is drawn over it.
inline bool keepsOpaque(BlendFactors b) { return b.dst == GL_ONE || (b.src == GL_ONE && b.dst == GL_ONE_MINUS_SRC_ALPHA); }

}  // namespace eng
