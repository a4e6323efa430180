// Parses manifest colours.
#include "Colour.h"

#include <stdexcept>

namespace assetgen {

// Turns a seven-character "#rrggbb" string into channels from 0 to 1: "#ff8000" gives 1, 128/255
// (about 0.502) and 0.
Colour Colour::parse(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error("bad colour " + hex);
  const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

}  // namespace assetgen
