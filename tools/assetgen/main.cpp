// assetgen: makes the placeholder asset set from the manifest.
//   assetgen MANIFEST OUTPUT_FOLDER [--contact-sheet] [--threads N]
// Writes every file the manifest lists into OUTPUT_FOLDER; with --contact-sheet it also writes
// contact_sheet.png there, a labelled grid of all images.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "AssetBuilder.h"
#include "Manifest.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s MANIFEST OUTPUT_FOLDER [--contact-sheet] [--threads N]\n", argv[0]);
    return 2;
  }
  bool sheet = false;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--contact-sheet") == 0) sheet = true;
    else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) threads = static_cast<unsigned>(std::stoul(argv[++i]));
    else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  try {
    const auto manifest = assetgen::Manifest::load(argv[1]);
    const assetgen::AssetBuilder builder(manifest, argv[2]);
    const auto errors = builder.buildAll(threads);
    for (const auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    if (sheet) builder.writeContactSheet("contact_sheet.png");
    std::printf("assetgen: %zu files in %s\n", manifest.entries().size(), argv[2]);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "assetgen: %s\n", ex.what());
    return 1;
  }
  return 0;
}
