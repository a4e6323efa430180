// Painters for the cake itself and what goes on it: decorative cakes, the title pony, the paper
// cup with its batter, baked cake and rim (one canvas, so the layers line up), frostings,
// horns, ears, candies, sprinkle pieces, the bite mask and the particle textures.
#include <cmath>

#include "ShapeTable.h"

namespace assetgen {
namespace {

// The cup canvas (360 x 330): the liner runs from its rim at y 120 down to the bottom; the
// frosting the game puts at (183, 335) covers the dome above the rim.
struct Liner {
  double top = 120, bottom = 324, topL = 24, topR = 336, botL = 72, botR = 288;
};

void linerPath(Canvas& c, const Liner& l) {
  cairo_new_path(c.cr);
  c.polygon({l.topL, l.top, l.topR, l.top, l.botR, l.bottom, l.botL, l.bottom});
}

void pleats(Canvas& c, const Liner& l, const Colour& ink, double alpha) {
  c.colour(ink, alpha);
  cairo_set_line_width(c.cr, 3);
  for (int i = 1; i < 10; ++i) {
    const double t = i / 10.0;
    cairo_move_to(c.cr, l.topL + (l.topR - l.topL) * t, l.top + 4);
    cairo_line_to(c.cr, l.botL + (l.botR - l.botL) * t, l.bottom - 2);
  }
  cairo_stroke(c.cr);
}

void cup(Canvas& c) {
  const Liner l;
  linerPath(c, l);
  c.verticalGradient(l.top, l.bottom, c.fill(), c.fill().mix(c.accent(), 0.3));
  cairo_fill_preserve(c.cr);
  c.colour(c.accent().darker(0.2));
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  pleats(c, l, c.accent(), 0.8);
  c.ellipse(c.w / 2, l.top, (l.topR - l.topL) / 2, 16);
  c.paintPath(c.fill().darker(0.12), c.accent().darker(0.2), 4);
  c.label(c.w / 2, (l.top + l.bottom) / 2 + 20, 120, 34, c.fill());
}

void liquid(Canvas& c) {
  // Raw batter in a tray cup, seen from above; the baked cake later takes this canvas.
  const Liner l;
  linerPath(c, l);
  c.colour(c.accent(), 0.35);
  cairo_fill(c.cr);
  c.ellipse(c.w / 2, l.top + 14, (l.topR - l.topL) / 2 - 10, 22);
  c.paintPath(c.fill(), c.fill().darker(0.3), 3);
  c.ellipse(c.w / 2 - 40, l.top + 10, 50, 8);
  c.colour({1, 1, 1}, 0.4);
  cairo_fill(c.cr);
  c.label(c.w / 2, (l.top + l.bottom) / 2 + 30, 180, 40, c.accent());
}

void cupcake(Canvas& c) {
  // The baked cake of one flavour, from the bottom of the canvas to the top of its dome. The
  // game shows horizontal bands of four of these, so the whole cake is in the flavour colour.
  const Liner l;
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, l.topL - 6, l.top + 6);
  cairo_curve_to(c.cr, l.topL - 10, 10, l.topR + 10, 10, l.topR + 6, l.top + 6);
  cairo_close_path(c.cr);
  c.verticalGradient(20, l.top, c.accent(), c.fill());
  cairo_fill_preserve(c.cr);
  c.colour(c.fill().darker(0.35));
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  linerPath(c, l);
  c.verticalGradient(l.top, l.bottom, c.fill(), c.fill().darker(0.2));
  cairo_fill_preserve(c.cr);
  c.colour(c.fill().darker(0.4));
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  pleats(c, l, c.fill().darker(0.35), 0.8);
  for (int i = 0; i < 12; ++i) {  // crumbs on the dome
    c.ellipse(70 + (i * 53) % 220, 60 + (i * 37) % 50, 6, 4);
  }
  c.colour(c.fill().darker(0.2), 0.6);
  cairo_fill(c.cr);
}

void cupRim(Canvas& c) {
  const Liner l;
  cairo_new_path(c.cr);
  const int n = 12;
  const double x0 = l.topL - 4, x1 = l.topR + 4, y = l.top;
  cairo_move_to(c.cr, x0, y - 8);
  for (int i = 0; i < n; ++i) {
    const double xa = x0 + (x1 - x0) * i / n, xb = x0 + (x1 - x0) * (i + 1) / n;
    cairo_curve_to(c.cr, xa, y + 18, xb, y + 18, xb, y - 8);
  }
  cairo_line_to(c.cr, x1, y - 14);
  cairo_line_to(c.cr, x0, y - 14);
  cairo_close_path(c.cr);
  c.paintPath(c.fill(), c.accent().darker(0.2), 3);
}

void frosting(Canvas& c) {
  // Frostings 3, 5 and 9 pile higher, as the game's throw limits expect.
  const int i = std::max(1, c.spec.index);
  const bool tall = i == 3 || i == 5 || i == 9;
  const double cx = c.w / 2;
  const Colour f = c.fill(), edge = c.fill().darker(0.3);
  c.ellipse(cx, c.h - 44, c.w / 2 - 6, 38);
  c.paintPath(f, edge, 3);
  // The swirl reaches the image's top edge, where a horn placed on the cupcake stands.
  c.ellipse(cx, c.h - 110, c.w / 2 - 46, 42);
  c.paintPath(f.lighter(0.08), edge, 3);
  c.ellipse(cx, c.h - 174, c.w / 2 - 86, 34);
  c.paintPath(f.lighter(0.16), edge, 3);
  c.polygon({cx - 30, c.h - 190, cx + 30, c.h - 190, cx + 4, tall ? 1.0 : 8.0});
  c.paintPath(f.lighter(0.2), edge, 3);
  cairo_move_to(c.cr, cx - 80, c.h - 60);
  cairo_curve_to(c.cr, cx - 60, c.h - 70, cx - 30, c.h - 70, cx - 10, c.h - 62);
  c.colour(c.accent(), 0.7);
  cairo_set_line_width(c.cr, 6);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(c.cr);
}

void horn(Canvas& c) {
  // The base sits on the image's bottom edge, so the horn stands on the frosting's top.
  c.polygon({12, c.h - 5, c.w - 12, c.h - 5, c.w / 2, 6});
  c.verticalGradient(0, c.h, c.fill().lighter(0.3), c.fill().darker(0.1));
  cairo_fill_preserve(c.cr);
  c.colour(c.fill().darker(0.4));
  cairo_set_line_width(c.cr, 3);
  cairo_stroke(c.cr);
  c.colour(c.accent(), 0.8);
  cairo_set_line_width(c.cr, 4);
  for (int k = 1; k <= 4; ++k) {
    const double y = 6 + (c.h - 16) * k / 5.0, half = (c.w / 2 - 12) * k / 5.0;
    cairo_move_to(c.cr, c.w / 2 - half, y + 6);
    cairo_line_to(c.cr, c.w / 2 + half, y - 6);
  }
  cairo_stroke(c.cr);
  c.ellipse(c.w / 2, c.h - 5, c.w / 2 - 12, 5);
  c.paintPath(c.fill().darker(0.1), c.fill().darker(0.4), 2);
}

void ears(Canvas& c) {
  // One sprite for both ears: they stand at the ends, the middle is empty.
  for (double side : {-1.0, 1.0}) {
    const double base = c.w / 2 + side * (c.w / 2 - 50);
    c.polygon({base - 44, c.h - 6, base + 44, c.h - 6, base + side * 14, 6});
    c.paintPath(c.fill(), c.fill().darker(0.4), 3);
    c.polygon({base - 24, c.h - 16, base + 24, c.h - 16, base + side * 10, 40});
    c.colour({1, 0.75, 0.82});
    cairo_fill(c.cr);
  }
}

void candy(Canvas& c) {
  const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 4;
  const int kind = std::max(1, c.spec.index) % 3;
  if (kind == 0) {
    c.star(cx, cy + 3, r, 0.5);
  } else if (kind == 1) {
    c.ellipse(cx, cy, r, r);
  } else {
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, cx, cy + r * 0.9);
    cairo_curve_to(c.cr, cx - r * 1.4, cy - r * 0.1, cx - r * 0.6, cy - r * 1.2, cx, cy - r * 0.4);
    cairo_curve_to(c.cr, cx + r * 0.6, cy - r * 1.2, cx + r * 1.4, cy - r * 0.1, cx, cy + r * 0.9);
    cairo_close_path(c.cr);
  }
  c.paintPath(c.fill(), c.fill().darker(0.4), 3);
  c.ellipse(cx - r * 0.3, cy - r * 0.3, r * 0.22, r * 0.16);
  c.colour(c.accent(), 0.8);
  cairo_fill(c.cr);
}

void sprinkle(Canvas& c) {
  const Colour f = c.fill(), edge = c.fill().darker(0.35);
  const std::string& v = c.variant();
  if (v == "rod") {
    c.roundRect(1, 2, c.w - 2, c.h - 4, (c.h - 4) / 2);
  } else if (v == "dot") {
    c.ellipse(c.w / 2, c.h / 2, c.h / 2 - 0.5, c.h / 2 - 0.5);
  } else if (v == "diamond") {
    c.polygon({2, c.h / 2, c.w / 2, 0.5, c.w - 2, c.h / 2, c.w / 2, c.h - 0.5});
  } else {
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, 2, c.h - 3);
    cairo_line_to(c.cr, 8, 3);
    cairo_line_to(c.cr, 14, c.h - 3);
    cairo_line_to(c.cr, 20, 3);
    c.colour(f);
    cairo_set_line_width(c.cr, 3);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c.cr);
    return;
  }
  c.paintPath(f, edge, 1);
}

void bite(Canvas& c) {
  // Only the alpha counts: an opaque disc with a bitten, scalloped edge.
  const double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.36;
  c.ellipse(cx, cy, r, r);
  for (int i = 0; i < 9; ++i) {
    const double a = i * 2 * M_PI / 9;
    c.ellipse(cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9, c.w * 0.12, c.w * 0.12);
  }
  c.colour(c.fill());
  cairo_fill(c.cr);
}

void softDot(Canvas& c) {
  const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.fill().r, c.fill().g, c.fill().b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.5, c.fill().r, c.fill().g, c.fill().b, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, c.fill().r, c.fill().g, c.fill().b, 0);
  cairo_set_source(c.cr, p);
  cairo_paint(c.cr);
  cairo_pattern_destroy(p);
}

void particleStar(Canvas& c) {
  softDot(c);
  c.star(c.w / 2, c.h / 2 + 1, c.w / 2 - 1, 0.42);
  c.colour(c.fill());
  cairo_fill(c.cr);
}

void cake(Canvas& c) {
  const double w = c.w, h = c.h;
  c.ellipse(w / 2, h * 0.94, w * 0.47, h * 0.05);
  c.paintPath({1, 1, 1}, {0.7, 0.7, 0.75}, 2);
  c.roundRect(w * 0.08, h * 0.56, w * 0.84, h * 0.37, 14);
  c.paintPath(c.fill(), c.fill().darker(0.3), 3);
  c.roundRect(w * 0.22, h * 0.26, w * 0.56, h * 0.32, 12);
  c.paintPath(c.fill().lighter(0.2), c.fill().darker(0.3), 3);
  for (double y : {h * 0.56, h * 0.26}) {
    const double x0 = y < h * 0.5 ? w * 0.22 : w * 0.08, x1 = w - x0;
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, x0, y);
    for (int i = 0; i < 6; ++i) {
      const double xa = x0 + (x1 - x0) * i / 6, xb = x0 + (x1 - x0) * (i + 1) / 6;
      cairo_curve_to(c.cr, xa, y + h * 0.07, xb, y + h * 0.07, xb, y);
    }
    cairo_close_path(c.cr);
    c.paintPath(c.accent(), c.accent().darker(0.2), 2);
  }
  c.ellipse(w / 2, h * 0.2, w * 0.07, w * 0.07);
  c.paintPath({0.85, 0.1, 0.2}, {0.5, 0.05, 0.1}, 2);
  c.label(w / 2, h * 0.8, w * 0.6, h * 0.1, c.fill());
}

void pony(Canvas& c) {
  const Colour body = c.fill(), edge = c.fill().darker(0.4);
  for (double x : {0.25, 0.4, 0.62, 0.75}) {
    c.roundRect(c.w * x - 6, c.h * 0.62, 12, c.h * 0.34, 5);
    c.paintPath(body, edge, 2);
  }
  c.ellipse(c.w * 0.5, c.h * 0.6, c.w * 0.34, c.h * 0.17);
  c.paintPath(body, edge, 2.5);
  c.ellipse(c.w * 0.75, c.h * 0.32, c.w * 0.17, c.h * 0.14);
  c.paintPath(body, edge, 2.5);
  c.polygon({c.w * 0.78, c.h * 0.2, c.w * 0.86, c.h * 0.2, c.w * 0.84, c.h * 0.02});
  c.paintPath({1, 0.85, 0.3}, edge, 2);
  c.ellipse(c.w * 0.6, c.h * 0.3, c.w * 0.1, c.h * 0.14);
  c.paintPath(c.accent(), c.accent().darker(0.3), 2);
  c.ellipse(c.w * 0.18, c.h * 0.55, c.w * 0.1, c.h * 0.12);
  c.paintPath(c.accent(), c.accent().darker(0.3), 2);
  c.ellipse(c.w * 0.8, c.h * 0.3, 3, 3);
  c.colour({0.1, 0.1, 0.1});
  cairo_fill(c.cr);
}

}  // namespace

void addCakeShapes(ShapeTable& t) {
  t.add("cup", cup);
  t.add("liquid", liquid);
  t.add("cupcake", cupcake);
  t.add("cuprim", cupRim);
  t.add("frosting", frosting);
  t.add("horn", horn);
  t.add("ears", ears);
  t.add("candy", candy);
  t.add("sprinkle", sprinkle);
  t.add("bite", bite);
  t.add("softdot", softDot);
  t.add("star", particleStar);
  t.add("cake", cake);
  t.add("pony", pony);
}

}  // namespace assetgen
