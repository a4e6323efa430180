// One row of frame constants per level scene.
#pragma once

#include "levels/LevelSetup.h"

namespace level {

// clang-format off
//                                      name                banner  K    background       extras                  recipe touch-off first step            menu                  next       z  n  leave                  tag particles     A    t
inline constexpr LevelSetup kLevel1   {"CupCake_Level1",   true,  298, "scene_bg.png",  Extras::None,           false, true,  FirstStep::ToolEntry,  MenuKind::Standard,   {700, 840}, 15, 1, Leave::FadeToLevel2,   0, Particles::A,   0, 0};
// Next passes 2 to Next_Wait, and the loading pop-up then gets tag 3.
inline constexpr LevelSetup kLevel2   {"CupCake_Level2",   true,    0, "scene_bg.png",  Extras::None,           false, false, FirstStep::ToolEntry,  MenuKind::Standard,   {700, 840}, 15, 2, Leave::LoadingHandOff, 3, Particles::A,   0, 0};
// The only row that empties the recipe in init. Its n is 2, not 3: the number has to match what
// this level's Next_Wait accepts, not the digit in the name.
inline constexpr LevelSetup kLevel3   {"CupCake_Level3",   true,    0, "scene_bg2.png", Extras::Tables,         true,  false, FirstStep::None,       MenuKind::Standard,   {710, 210}, 16, 2, Leave::LoadingHandOff, 4, Particles::B, 150, 0.4f};
inline constexpr LevelSetup kLevel4   {"CupCake_Level4",   true,    0, "scene_bg2.png", Extras::Tables,         false, false, FirstStep::None,       MenuKind::Standard,   {710, 210}, 15, 1, Leave::ToLevel4_1,     0, Particles::B, 150, 0.4f};
// Shares the background image of the two rows above but adds no table sprites.
inline constexpr LevelSetup kLevel4_1 {"CupCake_Level4_1", true,    0, "scene_bg2.png", Extras::None,           false, false, FirstStep::None,       MenuKind::Standard,   {700, 855}, 15, 2, Leave::ToLevel5,       0, Particles::B, 150, 0.4f};
// Input starts off, so the first step has to lead to a TouchStatus(true), as HandIndication does
// after 0.3 s.
inline constexpr LevelSetup kLevel5   {"CupCake_Level5",   false,   0, "scene_bg.png",  Extras::None,           false, true,  FirstStep::ToolEntry,  MenuKind::Standard,   {700, 840}, 15, 2, Leave::LoadingHandOff, 6, Particles::A,   0, 0};
// Leave::Own relies on the level overriding Next_Wait. Particle table C answers kind 2 alone, and
// a type 1 arrow swing takes 4 x 0.3 = 1.2 s.
inline constexpr LevelSetup kLevel6   {"CupCake_Level6",   false, 383, "scene_bg.png",  Extras::DustyParticles, false, false, FirstStep::DelayTask2, MenuKind::Decorating, {700, 960}, 14, 0, Leave::Own,            0, Particles::C,  60, 0.3f};
// clang-format on

}  // namespace level
