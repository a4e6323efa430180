// Dispatches each manifest row to the writer for its type.
#include "AssetBuilder.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "ContactSheet.h"
#include "ImageSpec.h"
#include "ImageWriter.h"
#include "ParticleWriter.h"
#include "SkeletonWriter.h"
#include "SoundWriter.h"

namespace assetgen {

// Runs on several workers at once without a lock: it changes no member, and the manifest rejects
// duplicate names, so no two entries share an output path.
void AssetBuilder::build(const ManifestEntry& e) const {
  const std::string path = folder_ + "/" + e.name;
  // Has to run before fields are indexed, since reading past the end of a vector is undefined.
  const auto need = [&](std::size_t n) {
    if (e.fields.size() < n)
      throw std::runtime_error("manifest line " + std::to_string(e.line) + ": " + e.type + " row too short");
  };
  if (e.type == "image") {
    ImageWriter::write(ImageSpec::fromEntry(e), path);
  } else if (e.type == "sound") {
    need(3);
    SoundWriter::write(e.fields[0], std::stod(e.fields[1]), e.fields[2], path);
  } else if (e.type == "particle") {
    need(3);
    // The split always yields at least one part, so colours[0] exists. A single colour serves as
    // both start and finish.
    const auto colours = Manifest::split(e.fields[1], ",");
    const Colour start = Colour::parse(colours[0]);
    const Colour finish = colours.size() > 1 ? Colour::parse(colours[1]) : start;
    ParticleWriter::write(e.fields[0], start, finish, e.fields[2], path);
  } else if (e.type == "copy") {
    need(1);
    // The source path is used as written, not relative to the asset folder. Overwriting lets a
    // repeated build succeed.
    std::filesystem::copy_file(e.fields[0], path, std::filesystem::copy_options::overwrite_existing);
  } else if (e.type == "skeleton") {
    need(2);
    if (e.fields[0] == "json") SkeletonWriter::writeJson(path);
    else if (e.fields[0] == "atlas") SkeletonWriter::writeAtlas(e.fields[1], path);
    else if (e.fields[0] == "page") SkeletonWriter::writePage(path);
    else throw std::runtime_error("unknown skeleton part " + e.fields[0]);
  } else {
    throw std::runtime_error("manifest line " + std::to_string(e.line) + ": unknown type " + e.type);
  }
}

std::vector<std::string> AssetBuilder::buildAll(unsigned threads) const {
  std::filesystem::create_directories(folder_);
  const auto& entries = manifest_.entries();
  // Each increment hands an index to exactly one worker; a worker stops when its index is past the
  // end.
  std::atomic<std::size_t> next{0};
  std::mutex errorMutex;
  std::vector<std::string> errors;
  const auto work = [&] {
    for (std::size_t i = next++; i < entries.size(); i = next++) {
      // Caught per entry so that one bad row does not stop the rest; an exception escaping a
      // thread would end the program.
      try {
        build(entries[i]);
      } catch (const std::exception& ex) {
        std::lock_guard<std::mutex> lock(errorMutex);
        errors.push_back(entries[i].name + ": " + ex.what());
      }
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 4 means three extra threads, and 0 acts like
  // 1.
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so they must finish before it returns.
  for (auto& t : pool) t.join();
  return errors;
}

void AssetBuilder::writeContactSheet(const std::string& fileName) const {
  std::vector<std::string> images;
  // Lists names from the manifest whether or not their files were made, so build the files first.
  for (const auto& e : manifest_.entries())
    if (e.type == "image" || (e.type == "skeleton" && e.fields.at(0) == "page")) images.push_back(e.name);
  ContactSheet::write(folder_, images, folder_ + "/" + fileName);
}

}  // namespace assetgen
