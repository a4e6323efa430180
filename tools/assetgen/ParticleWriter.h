// Writes the particle systems as XML property lists in the engine's particle format (see
// assets/PARTICLES.md) from a named preset, two colours and a texture file name.
// Safe to call from several threads for different files.
#pragma once

#include <string>

#include "Colour.h"

namespace assetgen {

class ParticleWriter {
 public:
  // preset: firework, stars, burst, sparkle, drops, powder, water, dust, crumbs. Throws on an
  // unknown preset.
  static std::string plist(const std::string& preset, const Colour& start, const Colour& finish,
                           const std::string& texture);
  static void write(const std::string& preset, const Colour& start, const Colour& finish,
                    const std::string& texture, const std::string& path);
};

}  // namespace assetgen
