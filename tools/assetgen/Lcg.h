// A tiny seeded random generator, so that "random" placeholder details (stars, crumbs, noise in
// the sounds) come out the same on every build. One instance per user; not shared.
#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  static Lcg fromName(const std::string& s) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    return Lcg(h);
  }
  double next() {  // uniform in [0, 1)
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint64_t state_;
};

}  // namespace assetgen
