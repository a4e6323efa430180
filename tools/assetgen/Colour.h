// An RGB colour for the placeholder painters: parsed from "#rrggbb", mixed and shaded.
// Plain value type; any thread.
#pragma once

#include <string>

namespace assetgen {

struct Colour {
  double r = 0, g = 0, b = 0;

  static Colour parse(const std::string& hex);  // "#rrggbb"; throws on anything else
  Colour mix(const Colour& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
  }
  Colour darker(double k = 0.3) const { return mix({0, 0, 0}, k); }
  Colour lighter(double k = 0.3) const { return mix({1, 1, 1}, k); }
  double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

}  // namespace assetgen
