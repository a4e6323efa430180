// Renders one manifest image with its shape painter and writes it as PNG.
// Stateless; safe to call from several threads at once for different files.
#pragma once

#include <cairo.h>

#include <string>

#include "ImageSpec.h"

namespace assetgen {

class ImageWriter {
 public:
  // A new ARGB surface with the drawing; the caller destroys it. Throws on an unknown shape.
  static cairo_surface_t* render(const ImageSpec& spec);
  static void write(const ImageSpec& spec, const std::string& path);
};

}  // namespace assetgen
