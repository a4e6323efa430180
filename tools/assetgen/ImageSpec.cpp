// Turns an image row's text columns into an ImageSpec.
#include "ImageSpec.h"

#include <cstdio>
#include <stdexcept>

namespace assetgen {

// Checks and converts an image row's first four columns, so that painters get a positive pixel
// size and parsed colours.
ImageSpec ImageSpec::fromEntry(const ManifestEntry& e) {
  if (e.fields.size() < 4) throw std::runtime_error(e.name + ": image rows need size | shape | colours | label");
  ImageSpec s;
  s.name = e.name;
  s.index = e.index;
  if (std::sscanf(e.fields[0].c_str(), "%dx%d", &s.width, &s.height) != 2 || s.width <= 0 || s.height <= 0)
    throw std::runtime_error(e.name + ": bad size " + e.fields[0]);
  // Without a colon, substr takes the whole field as the shape and the variant stays empty.
  const auto colon = e.fields[1].find(':');
  s.shape = e.fields[1].substr(0, colon);
  if (colon != std::string::npos) s.variant = e.fields[1].substr(colon + 1);
  // split returns at least one part, so colours[0] exists.
  const auto colours = Manifest::split(e.fields[2], ",");
  s.fill = Colour::parse(colours[0]);
  s.accent = colours.size() > 1 ? Colour::parse(colours[1]) : s.fill.darker();
  s.label = e.fields[3] == "-" ? "" : e.fields[3];
  return s;
}

}  // namespace assetgen
