// Particle presets. Angles are degrees with 90 = up; y points up, so a negative gravityy pulls
// down. The pouring streams are children that the game rotates against the tool's tilt, so
// their "down" (270) is down on screen. A finite duration makes the system end by itself.
#include "ParticleWriter.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Holds the built-in particle presets and writes them out as property list text. A preset name
// selects the motion, size and alpha values, while the caller's two colours and texture name fill
// in the rest. write gets the complete text from plist and then saves it. The preset table is
// built on first use and only read afterwards, so threads can share it.
struct Preset {
  double maxParticles, duration, life, lifeVar, angle, angleVar, speed, speedVar, gravityX, gravityY, posVarX,
      posVarY, startSize, startSizeVar, finishSize, finishSizeVar, startAlpha, finishAlpha, colourVar;
  int additive;
};

const std::map<std::string, Preset>& presets() {
  // Rows are filled by position, in the order of Preset's members, so a member added or moved
  // there needs the same change in each row. C++ guards this first initialisation against
  // concurrent calls.
  static const std::map<std::string, Preset> table = {
      //            max  dur  life var  ang  avar  spd  svar  gx    gy   pvx  pvy  ss  ssv  fs fsv  sa   fa  cvar add
      {"firework", {400, 0.3, 1.2, 0.3, 90, 180, 260, 60, 0, -180, 4, 4, 28, 8, 6, 2, 1.0, 0.0, 0.1, 1}},
      {"stars", {30, -1, 1.5, 0.5, 90, 180, 60, 20, 0, 0, 80, 80, 26, 8, 8, 4, 1.0, 0.0, 0.1, 1}},
      {"burst", {300, 0.4, 1.0, 0.3, 90, 180, 220, 80, 0, -300, 10, 10, 30, 10, 4, 2, 1.0, 0.0, 0.2, 1}},
      {"sparkle", {40, 0.8, 0.6, 0.2, 90, 180, 50, 20, 0, 0, 30, 30, 20, 6, 2, 1, 1.0, 0.0, 0.1, 1}},
      {"drops", {60, 3.0, 0.8, 0.2, 270, 8, 120, 30, 0, -600, 4, 4, 14, 4, 10, 2, 1.0, 0.8, 0.0, 0}},
      {"powder", {200, -1, 0.9, 0.2, 270, 10, 150, 40, 0, -400, 10, 3, 14, 6, 22, 6, 0.9, 0.0, 0.05, 0}},
      {"water", {200, -1, 0.7, 0.1, 270, 4, 200, 20, 0, -500, 5, 2, 16, 4, 10, 2, 0.9, 0.4, 0.05, 0}},
      {"dust", {60, -1, 4.0, 1.0, 90, 180, 15, 10, 0, 5, 384, 512, 10, 6, 4, 2, 0.7, 0.0, 0.1, 1}},
      {"crumbs", {120, 0.2, 0.8, 0.2, 90, 70, 180, 60, 0, -800, 20, 20, 14, 6, 8, 2, 1.0, 0.6, 0.1, 0}},
  };
  return table;
}

std::string number(double v) {
  char buf[32];
  // Four significant digits: 128/255 comes out as 0.502 and 400 as 400, but larger values can turn
  // to exponent form, such as 20000 to 2e+04.
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

}  // namespace

std::string ParticleWriter::plist(const std::string& preset, const Colour& start, const Colour& finish,
                                  const std::string& texture) {
  const auto it = presets().find(preset);
  if (it == presets().end()) throw std::runtime_error("unknown particle preset " + preset);
  const Preset& p = it->second;
  // The list keeps the keys in this written order. colourVar goes to red, green and blue of the
  // start colour alike; the alphas and the finish colour get no variance.
  const std::vector<std::pair<const char*, double>> reals = {
      {"maxParticles", p.maxParticles},
      {"duration", p.duration},
      {"particleLifespan", p.life},
      {"particleLifespanVariance", p.lifeVar},
      {"angle", p.angle},
      {"angleVariance", p.angleVar},
      {"speed", p.speed},
      {"speedVariance", p.speedVar},
      {"gravityx", p.gravityX},
      {"gravityy", p.gravityY},
      {"sourcePositionVariancex", p.posVarX},
      {"sourcePositionVariancey", p.posVarY},
      {"startParticleSize", p.startSize},
      {"startParticleSizeVariance", p.startSizeVar},
      {"finishParticleSize", p.finishSize},
      {"finishParticleSizeVariance", p.finishSizeVar},
      {"startColorRed", start.r},
      {"startColorGreen", start.g},
      {"startColorBlue", start.b},
      {"startColorAlpha", p.startAlpha},
      {"startColorVarianceRed", p.colourVar},
      {"startColorVarianceGreen", p.colourVar},
      {"startColorVarianceBlue", p.colourVar},
      {"startColorVarianceAlpha", 0},
      {"finishColorRed", finish.r},
      {"finishColorGreen", finish.g},
      {"finishColorBlue", finish.b},
      {"finishColorAlpha", p.finishAlpha},
      {"finishColorVarianceRed", 0},
      {"finishColorVarianceGreen", 0},
      {"finishColorVarianceBlue", 0},
      {"finishColorVarianceAlpha", 0},
  };
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : reals)
    out += "  <key>" + std::string(key) + "</key>\n  <real>" + number(value) + "</real>\n";
  // Written apart from the reals because this key takes an integer element, which is why additive
  // is an int.
  out += "  <key>blendAdditive</key>\n  <integer>" + std::to_string(p.additive) + "</integer>\n";
  out += "  <key>textureFileName</key>\n  <string>" + texture + "</string>\n";
  out += "</dict>\n</plist>\n";
  return out;
}

void ParticleWriter::write(const std::string& preset, const Colour& start, const Colour& finish,
                           const std::string& texture, const std::string& path) {
  // The text is built before the file is opened, so an unknown preset throws without truncating an
  // existing file at path.
  const std::string text = plist(preset, start, finish, texture);
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A failed open also leaves the stream in a failed state, so this test reports it too.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
