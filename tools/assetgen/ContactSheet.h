// Draws every generated image, scaled into a labelled grid cell over a checkerboard (so that
// transparency shows), into one PNG for reviewing the set at a glance. Main thread.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class ContactSheet {
 public:
  static void write(const std::string& folder, const std::vector<std::string>& images, const std::string& path);
};

}  // namespace assetgen
