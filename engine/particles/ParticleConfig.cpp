// Property-list parsing of particle files. Safe on any thread.
#include "engine/particles/ParticleConfig.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace eng {
namespace {

using Values = std::map<std::string, std::string>;

// Booleans read as 1 and 0, so a flag may be written as <true/> or as a number. strtof takes the
// leading number and ignores what follows ("12px" gives 12); text with no number at its start
// gives the fallback.
float number(const Values& v, const char* key, float fallback) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (it->second == "true") return 1;
    if (it->second == "false") return 0;
    char* end = nullptr;
    const float f = std::strtof(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : f;
}

// Each component falls back on its own, so a file may give only some of the four.
Color4F colour(const Values& v, const std::string& prefix, Color4F fallback) {
    return {number(v, (prefix + "Red").c_str(), fallback.r), number(v, (prefix + "Green").c_str(), fallback.g),
            number(v, (prefix + "Blue").c_str(), fallback.b), number(v, (prefix + "Alpha").c_str(), fallback.a)};
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
    // pugixml returns an empty node for a missing child and accepts further calls on it, so the
    // one test below covers a missing <plist> as well as a missing <dict>.
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return std::nullopt;

    // <key> elements are each followed by their value element.
    Values v;
    // Stepping by name skips the value elements between keys. When a key is repeated, the last
    // value wins.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const std::string type = value.name();
        // <true/> and <false/> carry no text, so the element's name is stored as the value.
        v[key.text().get()] = (type == "true" || type == "false") ? type : value.text().get();
    }

    ParticleConfig c;
    // A count beyond any effect's (or not a number at all) is clamped before it becomes an int.
    const float most = number(v, "maxParticles", 0);
    // "nan" parses as a number and would pass through std::clamp unchanged, and converting it to
    // int is undefined, hence the separate test. With the limit at 10000, 250.7 gives 250, -5
    // gives 0 and "inf" gives 10000.
    c.maxParticles = !std::isnan(most) ? static_cast<int>(std::clamp(most, 0.0f, float(ParticleConfig::kMostParticles))) : 0;
    c.duration = number(v, "duration", -1);
    c.life = number(v, "particleLifespan", 1);
    c.lifeVariance = number(v, "particleLifespanVariance", 0);
    c.angle = number(v, "angle", 90);
    c.angleVariance = number(v, "angleVariance", 0);
    c.speed = number(v, "speed", 0);
    c.speedVariance = number(v, "speedVariance", 0);
    c.gravity = {number(v, "gravityx", 0), number(v, "gravityy", 0)};
    c.positionVariance = {number(v, "sourcePositionVariancex", 0), number(v, "sourcePositionVariancey", 0)};
    c.startSize = number(v, "startParticleSize", 0);
    c.startSizeVariance = number(v, "startParticleSizeVariance", 0);
    c.finishSize = number(v, "finishParticleSize", 0);
    c.finishSizeVariance = number(v, "finishParticleSizeVariance", 0);
    c.startColor = colour(v, "startColor", {1, 1, 1, 1});
    c.startColorVariance = colour(v, "startColorVariance", {0, 0, 0, 0});
    c.finishColor = colour(v, "finishColor", {1, 1, 1, 1});
    c.finishColorVariance = colour(v, "finishColorVariance", {0, 0, 0, 0});
    c.blendAdditive = number(v, "blendAdditive", 0) != 0;
    // Without the key the name stays empty, and the particle system then loads no texture.
    if (auto it = v.find("textureFileName"); it != v.end()) c.textureFileName = it->second;
    return c;
}

}  // namespace eng
