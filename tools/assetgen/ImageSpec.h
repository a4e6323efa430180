// What one manifest image row asks for: size, shape, colours and label.
// Plain value type; any thread.
#pragma once

#include <string>

#include "Colour.h"
#include "Manifest.h"

namespace assetgen {

struct ImageSpec {
  std::string name;
  int width = 0, height = 0;
  std::string shape;    // "badge"
  std::string variant;  // "close" in "badge:close", empty when none
  Colour fill, accent;
  std::string label;    // empty when the row says "-"
  int index = -1;       // the row's %d value

  static ImageSpec fromEntry(const ManifestEntry& e);  // throws on a malformed row
};

}  // namespace assetgen
