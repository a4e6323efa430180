// Writes the loading-screen figure (a chef cupcake) in the engine's skeleton format: the
// skeleton JSON, the atlas text and the atlas page image (see assets/SKELETON.md).
// Safe to call from several threads; each call writes one file.
#pragma once

#include <string>

namespace assetgen {

class SkeletonWriter {
 public:
  static std::string json();
  static std::string atlas(const std::string& pageName);
  static void writeJson(const std::string& path);
  static void writeAtlas(const std::string& pageName, const std::string& path);
  static void writePage(const std::string& path);
};

}  // namespace assetgen
