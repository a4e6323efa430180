// Writes every file of the manifest into the asset folder, spreading the files over worker
// threads (each file is independent, so the output does not depend on the order).
// Create and call from one thread; it starts and joins its own workers.
#pragma once

#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

class AssetBuilder {
 public:
  AssetBuilder(const Manifest& manifest, std::string folder) : manifest_(manifest), folder_(std::move(folder)) {}

  // Returns the error messages, one per file that could not be made; empty when all went well.
  std::vector<std::string> buildAll(unsigned threads) const;
  void build(const ManifestEntry& entry) const;  // throws on failure
  void writeContactSheet(const std::string& fileName) const;

 private:
  const Manifest& manifest_;
  std::string folder_;
};

}  // namespace assetgen
