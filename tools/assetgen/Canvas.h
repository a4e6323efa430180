// Drawing helpers shared by the placeholder shape painters: a cairo context sized to one image,
// with the row's colours and label, plus rounded boxes, ellipses and fitted text.
// One Canvas per image; a Canvas is used by one thread only.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>

#include "ImageSpec.h"

namespace assetgen {

class Canvas {
 public:
  // DejaVu Sans Bold, loaded once from its file; shared by every thread.
  static cairo_font_face_t* labelFont();

  Canvas(cairo_t* cr, const ImageSpec& spec) : cr(cr), spec(spec), w(spec.width), h(spec.height) {}

  cairo_t* cr;
  const ImageSpec& spec;
  const double w, h;

  const Colour& fill() const { return spec.fill; }
  const Colour& accent() const { return spec.accent; }
  const std::string& variant() const { return spec.variant; }
  // The game places children in an image's pixel space with y pointing up; painters use this
  // to put a spout or a button exactly where the child will stand.
  double up(double y) const { return h - y; }

  void colour(const Colour& c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
  void roundRect(double x, double y, double rw, double rh, double radius);
  void ellipse(double cx, double cy, double rx, double ry);
  void polygon(std::initializer_list<double> xy);  // x0, y0, x1, y1, ...
  void star(double cx, double cy, double r, double inner = 0.45);  // five points, as a path
  // Fills the current path with `body` and outlines it with `line` of width `lw`.
  void paintPath(const Colour& body, const Colour& line, double lw, double alpha = 1.0);
  void verticalGradient(double y0, double y1, const Colour& top, const Colour& bottom);

  // Draws `text` centred on (cx, cy), shrunk to fit maxW x maxH, with a thin contrasting outline.
  void text(const std::string& text, double cx, double cy, double maxW, double maxH, const Colour& c,
            bool outline = true);
  // The row's label at (cx, cy), in a colour that reads on `under`; nothing when the row has none.
  void label(double cx, double cy, double maxW, double maxH, const Colour& under);
};

}  // namespace assetgen
