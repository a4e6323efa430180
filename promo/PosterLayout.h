// The web poster's layout in the 768 x 1024 design space, one table per screen orientation:
// placeholder image, rest and start positions, the drop-in and slide-out paths, the close
// button's spot in the poster's own pixels and the backdrop's place. Design x is multiplied by
// scaleX and y by scaleY (the close button's spot is not scaled). Main thread only.
#pragma once

#include <array>

#include "engine/base/Geometry.h"

struct PosterLayout {
    // One straight move to an absolute design position.
    struct Move {
        float seconds, x, y;
    };

    const char* placeholder;
    float restX, restY;
    float startX, startY;       // also where the title poster slides out to
    std::array<Move, 3> dropIn;
    std::array<Move, 3> slideOut;
    float closeX, closeY;       // poster pixels
    float backdropX, backdropY;

    // deviceOrientation 1 is landscape; anything else portrait.
    static const PosterLayout& forOrientation(int deviceOrientation);
};

inline constexpr PosterLayout kPosterPortrait{
    "web_posterPortrait.png",
    384, 512,
    384, -1500,
    {{{0.4f, 384, 552}, {0.2f, 384, 472}, {0.2f, 384, 512}}},
    {{{0.3f, 384, 552}, {0.3f, 384, 472}, {0.4f, 384, -1500}}},
    655, 885,
    384, 512,
};

inline constexpr PosterLayout kPosterLandscape{
    "web_poster1.png",
    512, 384,
    512, -1500,
    {{{0.4f, 512, 414}, {0.2f, 512, 354}, {0.2f, 512, 384}}},
    {{{0.3f, 512, 414}, {0.3f, 512, 354}, {0.4f, 512, -1500}}},
    885, 655,
    512, 384,
};

inline const PosterLayout& PosterLayout::forOrientation(int deviceOrientation) {
    return deviceOrientation == 1 ? kPosterLandscape : kPosterPortrait;
}
