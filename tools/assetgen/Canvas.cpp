// Drawing helpers for the shape painters. Text uses DejaVu Sans Bold through cairo's FreeType
// backend, loaded from the font file itself so that the result does not depend on fontconfig.
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

cairo_font_face_t* loadLabelFace() {
  static cairo_font_face_t* face = nullptr;
  static std::once_flag once;
  // If loading throws, the flag stays unset and the next caller tries again.
  std::call_once(once, [] {
    FT_Library lib = nullptr;
    FT_Face ft = nullptr;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, kLabelFont, 0, &ft) != 0)
      throw std::runtime_error(std::string("cannot load ") + kLabelFont);
    // Kept for the life of the tool; cairo locks the face itself when several threads draw.
    face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  });
  return face;
}

}  // namespace

cairo_font_face_t* Canvas::labelFont() { return loadLabelFace(); }

void Canvas::roundRect(double x, double y, double rw, double rh, double radius) {
  // Caps the radius at half the shorter side so that the corners cannot overlap: a 100 x 40 box
  // asked for 30 gets 20.
  radius = std::min(radius, std::min(rw, rh) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + rw - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + rw - radius, y + rh - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + rh - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
  // Scaling by zero would put the context into an error state, and the whole image would then be
  // reported as failed.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // The path survives the restore but the scaling does not, so a later outline has even width
  // instead of being stretched.
  cairo_restore(cr);
}

// Needs at least one point; an odd trailing number is ignored.
void Canvas::polygon(std::initializer_list<double> xy) {
  const double* p = xy.begin();
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0], p[1]);
  for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

void Canvas::star(double cx, double cy, double r, double inner) {
  cairo_new_sub_path(cr);
  // Ten corners, 36 degrees apart from the top, alternate between the outer and inner radius: r =
  // 10 with inner 0.45 gives 10, 4.5, 10 and so on.
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 ? r * inner : r;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

void Canvas::paintPath(const Colour& body, const Colour& line, double lw, double alpha) {
  colour(body, alpha);
  // Keeps the path for the outline. Stroking then clears it, and without an outline it is cleared
  // by hand, or it would join the next shape.
  cairo_fill_preserve(cr);
  if (lw > 0) {
    colour(line, alpha);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void Canvas::verticalGradient(double y0, double y1, const Colour& top, const Colour& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // Drops only this function's reference; the context holds its own. The gradient stays the source
  // until another colour is set, so the caller fills with it directly, not through paintPath.
  cairo_pattern_destroy(p);
}

void Canvas::text(const std::string& s, double cx, double cy, double maxW, double maxH, const Colour& c,
                  bool outline) {
  if (s.empty() || maxW < 6 || maxH < 6) return;
  cairo_save(cr);
  cairo_set_font_face(cr, labelFont());
  double size = maxH;
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  // Height sets the starting size and width can only shrink it: text 200 wide at size 40 with maxW
  // 100 drops to 20. It is measured again because the centring below needs the new extents.
  if (ext.width > maxW) {
    size *= maxW / ext.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, s.c_str(), &ext);
  }
  // Text that would end up smaller than 6 is left out; the restore balances the save above.
  if (size < 6) {
    cairo_restore(cr);
    return;
  }
  // The bearings are the offset from the pen position to the ink, so subtracting them centres the
  // visible glyphs.
  const double x = cx - ext.width / 2 - ext.x_bearing;
  const double y = cy - ext.height / 2 - ext.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  if (outline) {
    const Colour edge = c.luma() > 0.5 ? Colour{0.15, 0.1, 0.1} : Colour{1, 1, 1};
    colour(edge, 0.85);
    // One ninth of the size, at least 1.5: size 36 gives 4, and below 13.5 the minimum applies.
    cairo_set_line_width(cr, std::max(1.5, size / 9));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, so the letter covers the inner half of the outline and keeps its
    // full shape.
    cairo_stroke_preserve(cr);
  }
  colour(c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Canvas::label(double cx, double cy, double maxW, double maxH, const Colour& under) {
  // Dark ink on light backgrounds and white on the others; text() then picks the opposite tone for
  // the outline. An empty label draws nothing because text() returns early.
  const Colour ink = under.luma() > 0.55 ? Colour{0.2, 0.12, 0.1} : Colour{1, 1, 1};
  text(spec.label, cx, cy, maxW, maxH, ink);
}

}  // namespace assetgen
