// The chef cupcake of the loading show. Its "loading_ani" follows the show's sound timetable:
// it waves while the panel taps play (0-3.3 s), taps its hat at the cake tap (3.68 s), sways
// with the six whooshes (5.1-7.6 s), jumps at 8.1 s and is back at rest by 10 s.
#include "SkeletonWriter.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Produces the three parts of a jointed cut-out figure: a PNG page with the drawn pieces, a text
// atlas of their rectangles, and JSON with bones, slots and one animation. kRegions feeds both
// drawRegion and atlas(), so picture and rectangles agree. The tables refer to each other by name,
// from slot to bone and region and from timeline to bone, and nothing checks these names. The
// write methods can run in any order, and throw std::runtime_error when they detect a failed
// write.
constexpr int kPageW = 256, kPageH = 256;

struct Region {
  const char* name;
  int x, y, w, h;
};
// Rectangles in page pixels from the top left. They must stay inside 256 by 256 and not overlap,
// because drawRegion does not clip: body ends at x 110 where head begins, and hat and arm start at
// y 120, below head's end at 114.
const Region kRegions[] = {
    {"shadow", 0, 0, 120, 24}, {"body", 0, 24, 110, 84}, {"head", 110, 24, 130, 90},
    {"hat", 0, 120, 90, 80},   {"arm", 100, 120, 26, 64},
};

struct Bone {
  const char* name;
  const char* parent;  // nullptr for the root
  double x, y, rotation;
};
// Each parent stands before its children. The animation turns the shoulders and never the arm
// bones, which hang from them and carry the arm pictures.
const Bone kBones[] = {
    {"root", nullptr, 0, 0, 0},      {"hip", "root", 0, 0, 0},          {"body", "hip", 0, 42, 0},
    {"head", "body", 0, 80, 0},      {"hat", "head", 0, 56, 0},         {"shoulder_l", "body", -50, 18, -20},
    {"arm_l", "shoulder_l", 0, -28, 0}, {"shoulder_r", "body", 50, 18, 20}, {"arm_r", "shoulder_r", 0, -28, 0},
};

struct Slot {
  const char* name;
  const char* bone;
  const char* attachment;
};
// Both arms use the one "arm" region. The shadow hangs from root, which has no timeline, so it
// stays on the ground while hip jumps.
const Slot kSlots[] = {{"shadow", "root", "shadow"}, {"body", "body", "body"}, {"arm_l", "arm_l", "arm"},
                       {"arm_r", "arm_r", "arm"},    {"head", "head", "head"}, {"hat", "hat", "hat"}};

// Rotation lists use only a and leave b at 0; translate and scale lists use both.
struct Key {
  double t, a, b;  // angle, or x and y
};

// Four significant digits are enough for the times and angles here: 3.66 stays 3.66 and 10 is
// written without decimals. A value of 10000 or more would switch to exponent form.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// Passing nullptr for b leaves the second value out: the key {0.3, 110, 0} with "angle" yields a
// time of 0.3 and an angle of 110. An empty list gives an empty JSON array.
std::string keys(const std::vector<Key>& ks, const char* a, const char* b) {
  std::string out = "[";
  for (std::size_t i = 0; i < ks.size(); ++i) {
    out += std::string(i ? "," : "") + "{\"time\":" + num(ks[i].t) + ",\"" + a + "\":" + num(ks[i].a);
    if (b) out += std::string(",\"") + b + "\":" + num(ks[i].b);
    out += "}";
  }
  return out + "]";
}

// An empty vector means that the bone has no such channel, and json() then leaves it out.
struct Timeline {
  const char* bone;
  std::vector<Key> rotate, translate, scale;
};

std::vector<Timeline> loadingAnimation() {
  std::vector<Key> hipMove{{0, 0, 0}};
  for (int k = 0; k < 9; ++k) {  // a bob on every panel tap
    // The last round, k = 8, peaks at 3.48 and lands at 3.66, just before the key at 3.7 added
    // below. A tenth round would peak at 3.89 and break the time order.
    hipMove.push_back({0.41 * k + 0.2, 0, 8});
    hipMove.push_back({0.41 * k + 0.38, 0, 0});
  }
  hipMove.insert(hipMove.end(), {{3.7, 0, 0}, {3.85, 0, 18}, {4.0, 0, 0}, {7.9, 0, 0}, {8.1, 0, -6},
                                 {8.45, 0, 90}, {8.8, 0, 0}, {10, 0, 0}});
  std::vector<Key> wave{{0, 0, 0}, {0.3, 110, 0}};
  // Swings between 140 at odd k and 110 at even k, ending at 3.17, in time for the lowered arm at
  // 3.4.
  for (int k = 1; k <= 7; ++k) wave.push_back({0.3 + 0.41 * k, k % 2 ? 140.0 : 110.0, 0});
  wave.insert(wave.end(), {{3.4, 0, 0}, {8.1, 0, 0}, {8.45, 150, 0}, {8.9, 0, 0}, {10, 0, 0}});
  std::vector<Key> sway{{0, 0, 0}, {4.9, 0, 0}};
  for (int k = 0; k < 6; ++k) sway.push_back({5.1 + 0.5 * k, k % 2 ? -10.0 : 10.0, 0});
  sway.insert(sway.end(), {{7.85, 0, 0}, {10, 0, 0}});
  std::vector<Key> hatSway{{0, 0, 0}, {4.9, 0, 0}};
  // The hat leans against the body's sway and 0.1 s behind it: body 10 at 5.1, hat -8 at 5.2.
  for (int k = 0; k < 6; ++k) hatSway.push_back({5.2 + 0.5 * k, k % 2 ? 8.0 : -8.0, 0});
  hatSway.insert(hatSway.end(), {{7.9, 0, 0}, {10, 0, 0}});
  return {
      {"hip", {}, hipMove,
       {{0, 1, 1}, {7.9, 1, 1}, {8.1, 1.1, 0.85}, {8.3, 0.95, 1.1}, {8.8, 1.1, 0.9}, {9.0, 1, 1}, {10, 1, 1}}},
      {"body", sway, {}, {}},
      {"head",
       {{0, 0, 0}, {1.0, 5, 0}, {2.0, -5, 0}, {3.0, 0, 0}, {10, 0, 0}},
       {},
       {{0, 1, 1}, {3.6, 1, 1}, {3.72, 1.12, 0.9}, {3.9, 1, 1}, {10, 1, 1}}},
      {"hat", hatSway, {{0, 0, 0}, {3.6, 0, 0}, {3.8, 0, 30}, {4.1, 0, 0}, {10, 0, 0}}, {}},
      {"shoulder_r", wave, {}, {}},
      {"shoulder_l",
       {{0, 0, 0}, {3.5, 0, 0}, {3.68, -150, 0}, {3.9, 0, 0}, {8.1, 0, 0}, {8.45, -150, 0}, {8.9, 0, 0}, {10, 0, 0}},
       {},
       {}},
  };
}

// Draws one piece in coordinates local to its rectangle. The names are matched as text, so a
// region added to the table without a branch here leaves an empty area on the page.
void drawRegion(cairo_t* cr, const Region& r) {
  cairo_save(cr);
  cairo_translate(cr, r.x, r.y);
  const double w = r.w, h = r.h;
  const std::string name = r.name;
  if (name == "shadow") {
    cairo_translate(cr, w / 2, h / 2);
    // Scaling turns the unit circle into an ellipse; for 120 by 24 the radii are 58 and 10, which
    // leaves a 2 px margin.
    cairo_scale(cr, w / 2 - 2, h / 2 - 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring does not discard the path, so the ellipse is still there to fill. This branch must
    // then return, or the restore at the end would have no matching save.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    return;
  }
  if (name == "body") {
    cairo_move_to(cr, 3, 3);
    cairo_line_to(cr, w - 3, 3);
    cairo_line_to(cr, w - 16, h - 3);
    cairo_line_to(cr, 16, h - 3);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 0.56, 0.72);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.7, 0.2, 0.4);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 1; i < 6; ++i) {
      // The folds follow the cup's taper, dividing top and bottom edge into six equal parts: the
      // first runs from x 20.3 at the top to x 29 at the bottom.
      cairo_move_to(cr, 3 + (w - 6) * i / 6, 6);
      cairo_line_to(cr, 16 + (w - 32) * i / 6, h - 6);
    }
    cairo_stroke(cr);
  } else if (name == "head") {
    cairo_move_to(cr, 3, h - 6);
    // The curve only leans towards its control points at y = 0: with ends at y = 84 the dome peaks
    // at 21.
    cairo_curve_to(cr, 0, 0, w, 0, w - 3, h - 6);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.72, 0.47, 0.3);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.22, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double ex : {w * 0.36, w * 0.64}) {
      cairo_arc(cr, ex, h * 0.5, 7, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      cairo_arc(cr, ex + 1, h * 0.52, 3.5, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, 0.1, 0.05, 0.05);
      cairo_fill(cr);
    }
    // Cairo's angles turn towards positive y, which points down, so this arc is the lower half of
    // a circle: a smile. It takes the dark colour left by the last pupil.
    cairo_arc(cr, w / 2, h * 0.62, 14, 0.2, M_PI - 0.2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double cx : {w * 0.22, w * 0.78}) {
      cairo_arc(cr, cx, h * 0.64, 7, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 1, 0.4, 0.5, 0.6);
      cairo_fill(cr);
    }
  } else if (name == "hat") {
    const double puffs[3][3] = {{0.3, 0.35, 0.26}, {0.7, 0.35, 0.26}, {0.5, 0.28, 0.3}};
    for (const auto& p : puffs) {
      // Without a new sub-path, cairo would join each puff to the one before with a straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, w * p[0], h * p[1], w * p[2], 0, 2 * M_PI);
    }
    cairo_rectangle(cr, w * 0.2, h * 0.4, w * 0.6, h * 0.5);
    // Outline first, then fill over it, so only the outer edge of the puffs shows.
    cairo_set_source_rgb(cr, 0.6, 0.62, 0.66);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.2, h * 0.78, w * 0.6, h * 0.12);
    cairo_set_source_rgb(cr, 0.9, 0.26, 0.43);
    cairo_fill(cr);
  } else if (name == "arm") {
    // The sleeve ends at h - 22, exactly where the glove's circle begins, with its centre at h -
    // 12 and radius 10.
    cairo_rectangle(cr, w / 2 - 6, 2, 12, h - 24);
    cairo_set_source_rgb(cr, 1, 0.88, 0.76);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.4, 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h - 12, 10, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.4, 0.3);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void writeText(const std::string& text, const std::string& path) {
  // Binary mode keeps the line ends as they are on every platform. A failed open leaves the stream
  // in a failed state, so the check below covers that too.
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string SkeletonWriter::json() {
  std::string out = "{\n\"bones\":[\n";
  for (std::size_t i = 0; i < std::size(kBones); ++i) {
    const Bone& b = kBones[i];
    out += std::string(i ? ",\n" : "") + "  {\"name\":\"" + b.name + "\",\"parent\":" +
           (b.parent ? "\"" + std::string(b.parent) + "\"" : "null") + ",\"x\":" + num(b.x) + ",\"y\":" + num(b.y) +
           ",\"rotation\":" + num(b.rotation) + ",\"scaleX\":1,\"scaleY\":1}";
  }
  out += "\n],\n\"slots\":[\n";
  for (std::size_t i = 0; i < std::size(kSlots); ++i) {
    const Slot& s = kSlots[i];
    out += std::string(i ? ",\n" : "") + "  {\"name\":\"" + s.name + "\",\"bone\":\"" + s.bone +
           "\",\"attachment\":\"" + s.attachment + "\"}";
  }
  // The duration is written out here and has to match the last key time in loadingAnimation.
  out += "\n],\n\"animations\":{\n  \"loading_ani\":{\"duration\":10.0,\"bones\":{\n";
  const auto timelines = loadingAnimation();
  for (std::size_t i = 0; i < timelines.size(); ++i) {
    const Timeline& t = timelines[i];
    // Collects only the channels that have keys; the separator depends on whether anything came
    // before, so no stray comma appears.
    std::string parts;
    if (!t.rotate.empty()) parts += "\"rotate\":" + keys(t.rotate, "angle", nullptr);
    if (!t.translate.empty()) parts += std::string(parts.empty() ? "" : ",\n      ") + "\"translate\":" + keys(t.translate, "x", "y");
    if (!t.scale.empty()) parts += std::string(parts.empty() ? "" : ",\n      ") + "\"scale\":" + keys(t.scale, "x", "y");
    out += std::string(i ? ",\n" : "") + "    \"" + t.bone + "\":{\n      " + parts + "}";
  }
  out += "\n  }}\n}\n}\n";
  return out;
}

// The first line is the page's name, then one line per region, such as "hat 0 120 90 80". Spaces
// separate the fields, so region names must not contain any.
std::string SkeletonWriter::atlas(const std::string& pageName) {
  std::string out = pageName + "\n";
  for (const Region& r : kRegions)
    out += std::string(r.name) + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) +
           " " + std::to_string(r.h) + "\n";
  return out;
}

void SkeletonWriter::writeJson(const std::string& path) { writeText(json(), path); }

void SkeletonWriter::writeAtlas(const std::string& pageName, const std::string& path) {
  writeText(atlas(pageName), path);
}

void SkeletonWriter::writePage(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageW, kPageH);
  cairo_t* cr = cairo_create(surface);
  for (const Region& r : kRegions) drawRegion(cr, r);
  cairo_destroy(cr);
  // The status is kept so that the surface is freed before a possible throw; throwing first would
  // leak it.
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
