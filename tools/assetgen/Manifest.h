// Reads the placeholder asset manifest (assets/manifest.txt) into one entry per file.
// Rows are "name | range | type | fields...", palettes are "@name colour colour ...", and a
// ranged row ("A..B") expands its "%d" over the range. Header-only so that the asset tool and
// the manifest test read the file with the same code. Not thread-aware: parse once, then share
// the result read-only.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// One file the manifest asks for, with its pattern expanded and its palette colours resolved.
struct ManifestEntry {
  std::string name;                 // exact file name, spaces and all
  std::string pattern;              // the row's name as written ("cone_%d.png"), same as name for single rows
  std::string type;                 // image, sound, particle, copy, skeleton
  int index = -1;                   // the %d value, -1 for a single file
  std::vector<std::string> fields;  // type-specific columns after the type
  int line = 0;                     // manifest line, for error messages
};

class Manifest {
 public:
  static Manifest load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open manifest " + path);
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
  }

  static Manifest parse(const std::string& text) {
    Manifest m;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      line = trim(line);
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '@') {
        m.addPalette(line, lineNo);
        continue;
      }
      m.addRow(line, lineNo);
    }
    return m;
  }

  const std::vector<ManifestEntry>& entries() const { return entries_; }

  const ManifestEntry* find(const std::string& name) const {
    for (const auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }

  static std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
  }

  static std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
      const auto pos = s.find(sep, start);
      out.push_back(trim(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start)));
      if (pos == std::string::npos) break;
      start = pos + sep.size();
    }
    return out;
  }

 private:
  [[noreturn]] static void fail(int lineNo, const std::string& what) {
    throw std::runtime_error("manifest line " + std::to_string(lineNo) + ": " + what);
  }

  void addPalette(const std::string& line, int lineNo) {
    std::istringstream words(line.substr(1));
    std::string name, colour;
    words >> name;
    std::vector<std::string> colours;
    while (words >> colour) colours.push_back(colour);
    if (name.empty() || colours.empty()) fail(lineNo, "palette needs a name and colours");
    palettes_[name] = colours;
  }

  static std::string substitute(const std::string& s, int index) {
    std::string out = s;
    for (auto pos = out.find("%d"); pos != std::string::npos; pos = out.find("%d", pos)) {
      const std::string n = std::to_string(index);
      out.replace(pos, 2, n);
      pos += n.size();
    }
    return out;
  }

  // "@flavour,#ffffff" for index 3 becomes "<third flavour colour>,#ffffff".
  std::string resolveColours(const std::string& field, int index, int first, int lineNo) const {
    std::string out;
    for (const auto& part : split(field, ",")) {
      std::string colour = part;
      if (!part.empty() && part[0] == '@') {
        const auto it = palettes_.find(part.substr(1));
        if (it == palettes_.end()) fail(lineNo, "unknown palette " + part);
        if (index < 0) fail(lineNo, "palette colour on a row without a range");
        const int slot = first == 0 ? index : index - 1;
        if (slot < 0 || slot >= static_cast<int>(it->second.size())) fail(lineNo, "palette " + part + " too short");
        colour = it->second[static_cast<std::size_t>(slot)];
      }
      out += (out.empty() ? "" : ",") + colour;
    }
    return out;
  }

  void addRow(const std::string& line, int lineNo) {
    const auto cols = split(line, " | ");
    if (cols.size() < 3) fail(lineNo, "a row needs name | range | type");
    const std::string& pattern = cols[0];
    const std::string& range = cols[1];
    int first = -1, last = -1;
    if (range != "-") {
      if (std::sscanf(range.c_str(), "%d..%d", &first, &last) != 2 || first > last || first < 0)
        fail(lineNo, "bad range " + range);
      if (pattern.find("%d") == std::string::npos) fail(lineNo, "ranged row without %d in its name");
    } else if (pattern.find("%d") != std::string::npos) {
      fail(lineNo, "%d in a name without a range");
    }
    const bool ranged = first >= 0;
    for (int i = ranged ? first : -1; i <= (ranged ? last : -1); ++i) {
      ManifestEntry e;
      e.pattern = pattern;
      e.name = ranged ? substitute(pattern, i) : pattern;
      e.type = cols[2];
      e.index = i;
      e.line = lineNo;
      for (std::size_t c = 3; c < cols.size(); ++c) {
        std::string f = cols[c];
        if (e.type == "image" && c == 5) f = resolveColours(f, i, first, lineNo);
        if (e.type == "particle" && c == 4) f = resolveColours(f, i, first, lineNo);
        if (ranged) f = substitute(f, i);
        e.fields.push_back(f);
      }
      if (find(e.name)) fail(lineNo, "duplicate file " + e.name);
      entries_.push_back(std::move(e));
    }
  }

  std::map<std::string, std::vector<std::string>> palettes_;
  std::vector<ManifestEntry> entries_;
};

}  // namespace assetgen
