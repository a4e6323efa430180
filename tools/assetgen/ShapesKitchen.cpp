// Painters for the kitchen props: bowls and their contents, the flour bag, plates, eggs, the
// jug, the mixer, bottles, spoons, piping cones, trays, the oven, tables and the frosting gun.
// Spouts, rims and sockets sit where the game puts the matching child (see Canvas::up).
#include <cmath>

#include "Lcg.h"
#include "ShapeTable.h"

namespace assetgen {
namespace {

const Colour kCream = Colour::parse("#f5e6c4");

// A bowl seen from the front: an elliptic rim and a rounded body below it. The back image is the
// whole bowl with its inside; the front image is only the part in front of the contents, so
// whatever the game puts between them looks as if it lies in the bowl.
struct BowlGeometry {
  double cx, rimY, rx, ry, bottom;
};

// `foot` leaves that many pixels free under the bowl's bottom.
BowlGeometry bowlGeometry(const Canvas& c, double rimFraction, double ryFraction, double foot = 6) {
  return {c.w / 2, c.h * rimFraction, c.w / 2 - 8, c.h * ryFraction, c.h - foot};
}

void bowlBodyPath(Canvas& c, const BowlGeometry& g) {
  cairo_move_to(c.cr, g.cx - g.rx, g.rimY);
  cairo_curve_to(c.cr, g.cx - g.rx, g.rimY + (g.bottom - g.rimY) * 0.7, g.cx - g.rx * 0.5, g.bottom, g.cx, g.bottom);
  cairo_curve_to(c.cr, g.cx + g.rx * 0.5, g.bottom, g.cx + g.rx, g.rimY + (g.bottom - g.rimY) * 0.7, g.cx + g.rx,
                 g.rimY);
}

void bowlBack(Canvas& c, const BowlGeometry& g) {
  cairo_new_path(c.cr);
  bowlBodyPath(c, g);
  cairo_save(c.cr);
  cairo_translate(c.cr, g.cx, g.rimY);
  cairo_scale(c.cr, g.rx, g.ry);
  cairo_arc_negative(c.cr, 0, 0, 1, 0, M_PI);
  cairo_restore(c.cr);
  cairo_close_path(c.cr);
  c.verticalGradient(g.rimY - g.ry, g.bottom, c.fill(), c.fill().darker(0.2));
  cairo_fill_preserve(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  c.ellipse(g.cx, g.rimY, g.rx - 6, g.ry - 5);
  c.verticalGradient(g.rimY - g.ry, g.rimY + g.ry, c.fill().darker(0.25), c.fill().darker(0.05));
  cairo_fill(c.cr);
  c.ellipse(g.cx, g.rimY, g.rx, g.ry);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 6);
  cairo_stroke(c.cr);
}

void bowlFront(Canvas& c, const BowlGeometry& g) {
  cairo_new_path(c.cr);
  cairo_save(c.cr);
  cairo_translate(c.cr, g.cx, g.rimY);
  cairo_scale(c.cr, g.rx, g.ry);
  cairo_arc_negative(c.cr, 0, 0, 1, M_PI, 0);
  cairo_restore(c.cr);
  cairo_curve_to(c.cr, g.cx + g.rx, g.rimY + (g.bottom - g.rimY) * 0.7, g.cx + g.rx * 0.5, g.bottom, g.cx, g.bottom);
  cairo_curve_to(c.cr, g.cx - g.rx * 0.5, g.bottom, g.cx - g.rx, g.rimY + (g.bottom - g.rimY) * 0.7, g.cx - g.rx,
                 g.rimY);
  cairo_close_path(c.cr);
  c.verticalGradient(g.rimY, g.bottom, c.fill(), c.fill().darker(0.15));
  cairo_fill_preserve(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  // Rim lip and a shine, so the front reads as glass or china.
  cairo_save(c.cr);
  cairo_translate(c.cr, g.cx, g.rimY);
  cairo_scale(c.cr, g.rx, g.ry);
  cairo_arc_negative(c.cr, 0, 0, 1, M_PI, 0);
  cairo_restore(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 7);
  cairo_stroke(c.cr);
  cairo_move_to(c.cr, g.cx - g.rx * 0.7, g.rimY + g.ry * 1.3);
  cairo_curve_to(c.cr, g.cx - g.rx * 0.7, g.rimY + g.ry * 2.2, g.cx - g.rx * 0.45, g.bottom - 20, g.cx - g.rx * 0.3,
                 g.bottom - 14);
  c.colour({1, 1, 1}, 0.5);
  cairo_set_line_width(c.cr, 8);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(c.cr);
  c.label(g.cx, (g.rimY + g.ry + g.bottom) / 2 + 6, g.rx * 1.0, (g.bottom - g.rimY - g.ry) * 0.35, c.fill());
}

// The mixing bowl is shallower than its canvas: on a wide screen the bowl level's bowl stands
// low, and its bottom must stay clear of the banner strip.
constexpr double kMixingBowlFoot = 36;
void mixingBowlBack(Canvas& c) { bowlBack(c, bowlGeometry(c, 0.45, 0.17, kMixingBowlFoot)); }
void mixingBowlFront(Canvas& c) { bowlFront(c, bowlGeometry(c, 0.45, 0.17, kMixingBowlFoot)); }
void smallBowlBack(Canvas& c) { bowlBack(c, bowlGeometry(c, 0.39, 0.16)); }
void smallBowlFront(Canvas& c) { bowlFront(c, bowlGeometry(c, 0.39, 0.16)); }
void bigBowlBack(Canvas& c) { bowlBack(c, bowlGeometry(c, 0.45, 0.17)); }
void bigBowlFront(Canvas& c) { bowlFront(c, bowlGeometry(c, 0.45, 0.17)); }

void bigBowlInside(Canvas& c) {
  const auto g = bowlGeometry(c, 0.45, 0.17);
  c.ellipse(g.cx, g.rimY + g.ry * 0.3, g.rx - 14, g.ry * 0.9);
  c.colour(c.fill());
  cairo_fill(c.cr);
}

void layer(Canvas& c) {
  c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 3, c.h / 2 - 3);
  c.verticalGradient(0, c.h, c.fill().lighter(0.2), c.accent());
  cairo_fill_preserve(c.cr);
  c.colour(c.accent().darker(0.2));
  cairo_set_line_width(c.cr, 2);
  cairo_stroke(c.cr);
  c.ellipse(c.w * 0.4, c.h * 0.38, c.w * 0.22, c.h * 0.14);
  c.colour({1, 1, 1}, 0.45);
  cairo_fill(c.cr);
  c.label(c.w / 2, c.h * 0.62, c.w * 0.4, c.h * 0.18, c.fill());
}

void heap(Canvas& c) {
  cairo_move_to(c.cr, 4, c.h - 8);
  cairo_curve_to(c.cr, c.w * 0.25, c.h * 0.2, c.w * 0.4, 4, c.w / 2, 4);
  cairo_curve_to(c.cr, c.w * 0.6, 4, c.w * 0.75, c.h * 0.2, c.w - 4, c.h - 8);
  cairo_close_path(c.cr);
  c.verticalGradient(0, c.h, c.fill(), c.accent());
  cairo_fill_preserve(c.cr);
  c.colour(c.accent().darker(0.2));
  cairo_set_line_width(c.cr, 2);
  cairo_stroke(c.cr);
  if (c.variant() == "grain") {
    Lcg rnd = Lcg::fromName(c.spec.name);
    for (int i = 0; i < 40; ++i) {
      const double x = rnd.range(c.w * 0.2, c.w * 0.8), y = rnd.range(c.h * 0.35, c.h - 12);
      cairo_rectangle(c.cr, x, y, 3, 3);
    }
    c.colour(c.accent().darker(0.1));
    cairo_fill(c.cr);
  }
  c.label(c.w / 2, c.h * 0.65, c.w * 0.5, c.h * 0.25, c.fill());
}

void butter(Canvas& c) {
  c.polygon({8, 24, 22, 6, c.w - 8, 6, c.w - 22, 24});
  c.paintPath(c.fill().lighter(0.35), c.accent(), 2);
  c.roundRect(8, 24, c.w - 30, c.h - 30, 4);
  c.paintPath(c.fill(), c.accent(), 2);
  c.polygon({c.w - 22, 24, c.w - 8, 6, c.w - 8, c.h - 22, c.w - 22, c.h - 6});
  c.paintPath(c.fill().darker(0.1), c.accent(), 2);
  c.label((8 + c.w - 22) / 2, 24 + (c.h - 30) / 2, c.w - 40, (c.h - 30) * 0.45, c.fill());
}

void eggPath(Canvas& c, double cx, double cy, double rx, double ry) {
  cairo_new_sub_path(c.cr);
  cairo_move_to(c.cr, cx, cy - ry);
  cairo_curve_to(c.cr, cx + rx * 0.8, cy - ry, cx + rx, cy + ry * 0.1, cx + rx, cy + ry * 0.3);
  cairo_curve_to(c.cr, cx + rx, cy + ry * 0.8, cx + rx * 0.55, cy + ry, cx, cy + ry);
  cairo_curve_to(c.cr, cx - rx * 0.55, cy + ry, cx - rx, cy + ry * 0.8, cx - rx, cy + ry * 0.3);
  cairo_curve_to(c.cr, cx - rx, cy + ry * 0.1, cx - rx * 0.8, cy - ry, cx, cy - ry);
  cairo_close_path(c.cr);
}

void egg(Canvas& c) {
  if (c.variant() == "held") {
    eggPath(c, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2);
    c.colour(c.accent(), 0.55);
    cairo_fill(c.cr);
  }
  eggPath(c, c.w / 2, c.h / 2, c.w / 2 - 7, c.h / 2 - 6);
  c.paintPath(c.fill(), c.fill().darker(0.35), 2);
  c.ellipse(c.w * 0.38, c.h * 0.3, c.w * 0.1, c.h * 0.08);
  c.colour({1, 1, 1}, 0.8);
  cairo_fill(c.cr);
}

void eggCrack(Canvas& c) {
  // Six frames: whole egg, cracked, opening, yolk out, falling, egg in the bowl. The egg breaks
  // in the square at the top of the frame; a frame taller than wide lets the yolk fall down to
  // its bottom edge, where the bowl's contents lie.
  const int f = std::max(1, c.spec.index);
  const double cx = c.w / 2, box = std::min(c.w, c.h);
  const Colour shell{1, 0.97, 0.9}, yolk = c.accent(), white{1, 1, 1};
  if (f <= 2) {
    eggPath(c, cx, box * 0.45, 26, 34);
    c.paintPath(shell, shell.darker(0.35), 2);
    if (f == 2) {
      cairo_move_to(c.cr, cx - 24, box * 0.45);
      for (int i = 0; i < 6; ++i) cairo_line_to(c.cr, cx - 24 + (i + 1) * 8, box * 0.45 + (i % 2 ? 7 : -7));
      c.colour(shell.darker(0.6));
      cairo_set_line_width(c.cr, 2.5);
      cairo_stroke(c.cr);
    }
    return;
  }
  const double gap = f == 3 ? 8 : 22;
  // The last frame, which stays on, is the egg in the bowl without its shell.
  for (double side : {-1.0, 1.0}) {
    if (f == 6) continue;
    c.polygon({cx + side * gap, box * 0.12, cx + side * (gap + 24), box * 0.22, cx + side * (gap + 26), box * 0.42,
               cx + side * gap, box * 0.46});
    c.paintPath(shell, shell.darker(0.35), 2);
  }
  if (f >= 4) {
    const double out = box * 0.5, landed = c.h - box * 0.22;
    const double y = f == 4 ? out : f == 5 ? out + (landed - out) * 0.6 : landed;
    const double spread = f == 6 ? 1.6 : 1.0;
    c.ellipse(cx, y, 18 * spread, 10 * (f == 6 ? 0.9 : 1.2));
    c.colour(white, 0.95);
    cairo_fill(c.cr);
    c.ellipse(cx, y - 2, 9, 8);
    c.paintPath(yolk, yolk.darker(0.3), 1.5);
  }
  // The frame number stays with the shell; the egg in the bowl has none.
  if (f < 6) c.text(std::to_string(f), c.w - 10, 10, 14, 14, c.fill().darker(0.6), false);
}

void flourBag(Canvas& c) {
  // The stream pours from the open top-left corner at (88, 293).
  const double ox = 88, oy = c.up(293);
  c.polygon({12, 56, 50, oy - 4, 130, oy - 8, 208, 48, 212, c.h - 10, 8, c.h - 10});
  c.verticalGradient(0, c.h, c.fill(), c.fill().darker(0.18));
  cairo_fill_preserve(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  c.ellipse(ox, oy + 4, 36, 12);
  c.paintPath({1, 1, 1}, c.accent(), 3);
  c.roundRect(30, c.h * 0.42, c.w - 60, c.h * 0.3, 14);
  c.paintPath(c.accent().lighter(0.4), c.accent(), 3);
  c.label(c.w / 2, c.h * 0.57, c.w - 80, c.h * 0.12, c.accent().lighter(0.4));
}

void plate(Canvas& c) {
  c.ellipse(c.w / 2, c.h / 2 + 4, c.w / 2 - 4, c.h / 2 - 10);
  c.colour({0, 0, 0}, 0.15);
  cairo_fill(c.cr);
  c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 10);
  c.paintPath(c.fill(), c.accent(), 4);
  c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 38, c.h / 2 - 24);
  c.paintPath(c.fill().darker(0.06), c.accent().lighter(0.3), 2);
  c.text(c.spec.label, c.w / 2, c.h - 8, c.w * 0.4, 12, c.accent(), false);
}

void jug(Canvas& c) {
  // The water stream comes from the spout at (20, 271).
  const double sx = 20, sy = c.up(271);
  const bool pouring = c.variant() == "pour";
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, sx - 12, sy - 4);
  cairo_line_to(c.cr, 150, 18);
  cairo_line_to(c.cr, 168, c.h - 16);
  cairo_curve_to(c.cr, 150, c.h - 4, 50, c.h - 4, 30, c.h - 16);
  cairo_line_to(c.cr, 40, sy + 30);
  cairo_close_path(c.cr);
  c.paintPath(c.fill(), c.accent(), 5, 0.9);
  // Water inside; tilted while pouring.
  cairo_save(c.cr);
  cairo_move_to(c.cr, 40, sy + 30);
  cairo_line_to(c.cr, 150, 18);
  cairo_line_to(c.cr, 168, c.h - 16);
  cairo_curve_to(c.cr, 150, c.h - 4, 50, c.h - 4, 30, c.h - 16);
  cairo_close_path(c.cr);
  cairo_clip(c.cr);
  if (pouring) c.polygon({0, 80, c.w, 170, c.w, c.h, 0, c.h});
  else cairo_rectangle(c.cr, 0, 120, c.w, c.h);
  c.colour(c.accent(), 0.55);
  cairo_fill(c.cr);
  cairo_restore(c.cr);
  // Handle.
  cairo_move_to(c.cr, 152, 60);
  cairo_curve_to(c.cr, 205, 60, 205, 200, 160, 200);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 14);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(c.cr);
  if (pouring) {
    c.ellipse(sx - 6, sy + 10, 6, 9);
    c.colour(c.accent());
    cairo_fill(c.cr);
  }
  c.label(98, c.h * 0.65, 100, 26, c.accent());
}

void mixerBase(Canvas& c) {
  // Stand and foot; the bowl stands on the plate, the head is a separate image above it. The
  // foot leaves the bottom 32 pixels free, so that on a wide screen it stays above the banner.
  c.roundRect(30, 150, 92, c.h - 200, 30);
  c.paintPath(c.fill(), c.accent(), 4);
  c.roundRect(20, c.h - 110, c.w - 40, 78, 30);
  c.paintPath(c.fill(), c.accent(), 4);
  c.ellipse(324, c.h - 112, 140, 18);
  c.paintPath(c.fill().lighter(0.4), c.accent(), 3);
  c.label(c.w / 2, c.h - 68, 200, 34, c.fill());
}

void mixerHead(Canvas& c) {
  // Power button at (215, 523), lamp at (147, 524), beater hanging at (328, 332).
  c.roundRect(16, 80, c.w - 30, 220, 80);
  c.verticalGradient(80, 300, c.fill().lighter(0.2), c.fill().darker(0.1));
  cairo_fill_preserve(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 5);
  cairo_stroke(c.cr);
  c.roundRect(300, 290, 56, 26, 8);
  c.paintPath(c.accent(), c.accent().darker(0.3), 2);
  c.ellipse(215, c.up(523), 36, 36);
  c.paintPath(c.accent().darker(0.2), c.accent().darker(0.5), 3);
  c.ellipse(147, c.up(524), 25, 25);
  c.paintPath(c.accent().darker(0.2), c.accent().darker(0.5), 3);
  for (double y = 110; y < 280; y += 28) {
    cairo_move_to(c.cr, 380, y);
    cairo_line_to(c.cr, 430, y);
  }
  c.colour(c.accent(), 0.6);
  cairo_set_line_width(c.cr, 6);
  cairo_stroke(c.cr);
}

void beater(Canvas& c) {
  // Frame 1 is the still beater; frames 2-4 turn the whisk loops.
  const int f = std::max(1, c.spec.index);
  const double cx = c.w / 2;
  cairo_rectangle(c.cr, cx - 5, 0, 10, 90);
  c.colour(c.accent());
  cairo_fill(c.cr);
  const double phase = (f - 1) * M_PI / 6;
  for (int k = 0; k < 3; ++k) {
    const double rx = 4 + 48 * std::fabs(std::cos(phase + k * M_PI / 3));
    c.ellipse(cx, 150, rx, 62);
    c.colour(k == 0 ? c.accent().darker(0.2) : c.fill().darker(0.15 * k));
    cairo_set_line_width(c.cr, 6);
    cairo_stroke(c.cr);
  }
  // A bead on the whisk that moves round from frame to frame, so the spin reads.
  const double bead = 46 * std::sin(phase * 2);
  c.ellipse(cx + bead, 150, 9, 9);
  c.colour({0.95, 0.3, 0.35});
  cairo_fill(c.cr);
  c.text(std::to_string(f), c.w - 12, 12, 16, 16, c.accent().darker(0.3), false);
}

void batter(Canvas& c) {
  // Mixer stages (no variant): lumps of the ingredients fade into a smooth batter.
  // Flavour stages (variant 1..5): a pool of the flavour stirred into the cream batter.
  const double cx = c.w / 2, cy = c.h / 2, rx = c.w / 2 - 6, ry = c.h * 0.25;  // fits the bowl opening
  const bool flavour = !c.variant().empty();
  const int stage = flavour ? std::stoi(c.variant()) : std::max(1, c.spec.index);
  const double t = flavour ? (stage - 1) / 4.0 : (stage - 1) / 3.0;
  const Colour base = flavour ? kCream.mix(c.fill(), 0.2 + 0.8 * t) : c.fill();
  c.ellipse(cx, cy, rx, ry);
  c.paintPath(base, base.darker(0.3), 3);
  Lcg rnd = Lcg::fromName(flavour ? "flavour" : "mixer");
  if (flavour) {
    c.ellipse(cx, cy, rx * 0.55 * (1 - t) + 8, ry * 0.5 * (1 - t) + 5);
    c.colour(c.fill(), 1 - t * 0.6);
    cairo_fill(c.cr);
  } else {
    const Colour lumps[3] = {{1, 1, 1}, {1, 0.86, 0.35}, {0.96, 0.93, 0.86}};
    for (int i = 0; i < 18; ++i) {
      const double a = rnd.next() * 2 * M_PI, d = std::sqrt(rnd.next()) * 0.8;
      c.ellipse(cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, 14, 8);
      c.colour(lumps[i % 3], 1 - t);
      cairo_fill(c.cr);
    }
  }
  // Swirl: one turn per stage, so each stage looks different.
  cairo_new_path(c.cr);
  for (int i = 0; i <= 120; ++i) {
    const double a = i / 120.0 * stage * 2 * M_PI;
    const double d = i / 120.0;
    cairo_line_to(c.cr, cx + std::cos(a) * rx * 0.85 * d, cy + std::sin(a) * ry * 0.85 * d);
  }
  c.colour(c.accent(), 0.8);
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  c.text(c.spec.label, cx, c.h - 8, c.w * 0.4, 14, base.darker(0.5), false);
}

void bottleBody(Canvas& c, bool cap) {
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, 37, 20);
  cairo_line_to(c.cr, 63, 20);
  cairo_line_to(c.cr, 63, 70);
  cairo_curve_to(c.cr, 86, 80, 86, 90, 86, 100);
  cairo_line_to(c.cr, 86, c.h - 12);
  cairo_curve_to(c.cr, 86, c.h - 4, 80, c.h - 3, 72, c.h - 3);
  cairo_line_to(c.cr, 28, c.h - 3);
  cairo_curve_to(c.cr, 20, c.h - 3, 14, c.h - 4, 14, c.h - 12);
  cairo_line_to(c.cr, 14, 100);
  cairo_curve_to(c.cr, 14, 90, 14, 80, 37, 70);
  cairo_close_path(c.cr);
  if (cap) {
    c.roundRect(32, 4, 36, 24, 5);
  }
}

void bottle(Canvas& c) {
  // Drops leave the neck at (50, 207); the lock badge sits on the bottom at (50, 25).
  const bool open = c.variant() == "open";
  bottleBody(c, false);
  c.paintPath({0.92, 0.96, 1}, c.fill().darker(0.45), 3, 0.95);
  cairo_save(c.cr);
  bottleBody(c, false);
  cairo_clip(c.cr);
  cairo_rectangle(c.cr, 0, open ? 60 : 95, c.w, c.h);
  c.colour(c.fill());
  cairo_fill(c.cr);
  cairo_restore(c.cr);
  if (!open) {
    c.roundRect(31, 4, 38, 26, 5);
    c.paintPath(c.accent().darker(0.35), c.accent().darker(0.6), 2);
  } else {
    c.ellipse(50, 20, 13, 4);
    c.paintPath(c.fill().darker(0.3), c.fill().darker(0.5), 2);
  }
  c.roundRect(20, 118, 60, 44, 10);
  c.paintPath({1, 1, 1}, c.fill().darker(0.3), 2);
  c.text(c.spec.label, 50, 140, 40, 30, c.fill().darker(0.2), false);
  cairo_move_to(c.cr, 24, 110);
  cairo_line_to(c.cr, 24, c.h - 20);
  c.colour({1, 1, 1}, 0.45);
  cairo_set_line_width(c.cr, 5);
  cairo_stroke(c.cr);
}

void bottleOverlay(Canvas& c) {
  // Shown over the open bottle: liquid at the mouth and a glint.
  c.ellipse(50, 20, 12, 4);
  c.colour(c.fill().lighter(0.2));
  cairo_fill(c.cr);
  for (double dx : {-22.0, 0.0, 22.0}) {
    cairo_move_to(c.cr, 50 + dx * 0.5, 12);
    cairo_line_to(c.cr, 50 + dx, 2);
  }
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 3);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(c.cr);
}

void bottleBlack(Canvas& c) {
  bottleBody(c, true);
  c.colour(c.fill(), 0.92);
  cairo_fill(c.cr);
}

void spoon(Canvas& c) {
  // Held at (0.8, 0.8); its bowl, the tip, is the lower left end.
  const bool dipped = c.variant() == "dipped";
  cairo_move_to(c.cr, 46, c.h - 70);
  cairo_line_to(c.cr, c.w - 14, 14);
  c.colour(c.fill().darker(0.35));
  cairo_set_line_width(c.cr, 18);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(c.cr);
  c.colour(c.fill());
  cairo_set_line_width(c.cr, 12);
  cairo_stroke(c.cr);
  cairo_save(c.cr);
  cairo_translate(c.cr, 34, c.h - 40);
  cairo_rotate(c.cr, 0.36);
  c.ellipse(0, 0, 24, 36);
  cairo_restore(c.cr);
  c.paintPath(c.fill(), c.fill().darker(0.35), 3);
  if (dipped) {
    cairo_save(c.cr);
    cairo_translate(c.cr, 32, c.h - 36);
    cairo_rotate(c.cr, 0.36);
    c.ellipse(0, 4, 22, 30);
    cairo_restore(c.cr);
    c.colour(kCream.mix({0.8, 0.4, 0.6}, 0.35));
    cairo_fill(c.cr);
    c.ellipse(24, c.h - 8, 5, 7);
    cairo_fill(c.cr);
  }
}

void cone(Canvas& c) {
  // Piping bag; its tip is the bottom-left corner, where the game probes for the cup.
  const double tipX = 8, tipY = c.h - 8;
  c.polygon({34, 52, c.w - 6, 52, tipX + 30, tipY - 40});
  c.verticalGradient(52, tipY, c.fill().lighter(0.15), c.fill().darker(0.15));
  cairo_fill_preserve(c.cr);
  c.colour(c.fill().darker(0.45));
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  c.polygon({tipX + 22, tipY - 52, tipX + 46, tipY - 36, tipX, tipY});
  c.paintPath({0.8, 0.82, 0.85}, {0.4, 0.42, 0.45}, 2);
  c.roundRect(26, 10, c.w - 26, 48, 16);
  c.paintPath({1, 1, 1}, c.fill().darker(0.4), 3);
  c.ellipse(c.w * 0.55, c.h * 0.3, 30, 30);
  c.paintPath({1, 1, 1}, c.fill().darker(0.3), 2);
  c.text(c.spec.label, c.w * 0.55, c.h * 0.3, 44, 30, c.fill().darker(0.2), false);
}

void stream(Canvas& c) {
  const int frame = c.variant() == "2" ? 2 : 1;
  const double cx = c.w / 2, phase = frame == 2 ? M_PI : 0;
  cairo_new_path(c.cr);
  for (int i = 0; i <= 20; ++i) {
    const double y = i * (c.h - 24) / 20.0;
    cairo_line_to(c.cr, cx - 7 + 4 * std::sin(phase + y / 12), y);
  }
  for (int i = 20; i >= 0; --i) {
    const double y = i * (c.h - 24) / 20.0;
    cairo_line_to(c.cr, cx + 7 + 4 * std::sin(phase + y / 12), y);
  }
  cairo_close_path(c.cr);
  c.paintPath(c.fill(), c.fill().darker(0.3), 1.5);
  c.ellipse(cx, frame == 2 ? c.h - 22 : c.h - 12, 9, 10);
  c.paintPath(c.fill(), c.fill().darker(0.3), 1.5);
}

void tray(Canvas& c) {
  // Four cup holes under the rims the game places at (197,222), (435,224), (187,85), (445,85).
  // The tray hugs its holes and leaves the canvas's sides free: on a tall screen the cup-pouring
  // level's Next button stands next to the tray's lower right corner.
  c.roundRect(50, 18, c.w - 100, c.h - 22, 46);
  c.verticalGradient(18, c.h, c.fill().lighter(0.2), c.fill().darker(0.15));
  cairo_fill_preserve(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 5);
  cairo_stroke(c.cr);
  const double holes[4][2] = {{197, 222}, {435, 224}, {187, 85}, {445, 85}};
  for (const auto& h : holes) {
    c.ellipse(h[0], c.up(h[1]) + 6, 88, 42);
    c.paintPath(c.accent().darker(0.3), c.accent(), 3);
  }
  c.label(c.w / 2, c.h - 16, 120, 18, c.fill());
}

void trayLayer(Canvas& c) {
  c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 6);
  c.paintPath(c.fill(), c.fill().darker(0.3), 2);
  c.ellipse(c.w / 2, c.h * 0.42, c.w * 0.32, c.h * 0.2);
  c.colour(c.accent(), 0.7);
  cairo_fill(c.cr);
}

void trayRim(Canvas& c) {
  // Front of a paper cup: covers the lower part of the layers poured into it.
  const double cx = c.w / 2, rimY = c.h * 0.35, rx = c.w / 2 - 4, ry = c.h * 0.3;
  cairo_new_path(c.cr);
  cairo_save(c.cr);
  cairo_translate(c.cr, cx, rimY);
  cairo_scale(c.cr, rx, ry);
  cairo_arc_negative(c.cr, 0, 0, 1, M_PI, 0);
  cairo_restore(c.cr);
  cairo_line_to(c.cr, cx + rx * 0.8, c.h - 3);
  cairo_line_to(c.cr, cx - rx * 0.8, c.h - 3);
  cairo_close_path(c.cr);
  c.paintPath(c.fill(), c.accent(), 3);
  c.colour(c.accent(), 0.5);
  cairo_set_line_width(c.cr, 2);
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(c.cr, cx + i * rx * 0.26, rimY + ry * std::sqrt(std::max(0.0, 1 - std::pow(i * 0.26, 2))));
    cairo_line_to(c.cr, cx + i * rx * 0.21, c.h - 4);
  }
  cairo_stroke(c.cr);
}

// Tray parts: the back is picked up, the middle holds the cups (the back row at z -1 shows
// through its holes), the front is a lip over them.
const double kMoldCups[4][2] = {{188, 182}, {425, 182}, {176, 97}, {436, 97}};

void moldBack(Canvas& c) {
  c.roundRect(4, 24, c.w - 8, c.h - 28, 40);
  c.paintPath(c.fill(), c.accent(), 5);
  c.label(c.w / 2, 44, 160, 24, c.fill());
}

void moldMiddle(Canvas& c) {
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
  c.roundRect(14, 40, c.w - 28, c.h - 60, 34);
  for (const auto& p : kMoldCups) c.ellipse(p[0], c.up(p[1]), 78, 36);
  c.paintPath(c.fill(), c.accent(), 4);
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
}

void moldFront(Canvas& c) {
  c.roundRect(4, c.h - 64, c.w - 8, 60, 26);
  c.paintPath(c.fill(), c.accent(), 5);
  for (double x : {4.0, c.w - 64}) {
    c.roundRect(x, c.h - 110, 60, 60, 20);
    c.paintPath(c.fill().darker(0.1), c.accent(), 4);
  }
}

// Oven: the base carries the knob at (492, 475); the doors are overlays of the same size, the
// closed one with a window hole in the middle where the baking frames show through.
void ovenBase(Canvas& c) {
  c.roundRect(4, 4, c.w - 8, c.h - 8, 30);
  c.verticalGradient(0, c.h, c.fill(), c.fill().darker(0.15));
  cairo_fill_preserve(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 6);
  cairo_stroke(c.cr);
  c.roundRect(16, 12, c.w - 32, 84, 18);
  c.paintPath(c.accent().lighter(0.3), c.accent(), 3);
  c.ellipse(492, c.up(475), 42, 42);
  c.paintPath(c.accent().darker(0.3), c.accent().darker(0.5), 3);
  c.roundRect(290, 32, 120, 44, 8);
  c.paintPath({0.1, 0.15, 0.12}, c.accent().darker(0.5), 3);
  c.text("180", 350, 54, 100, 30, {0.3, 1, 0.5}, false);
  c.label(140, 54, 200, 44, c.accent().lighter(0.3));
  c.roundRect(30, 108, c.w - 60, c.h - 130, 20);
  c.paintPath({0.2, 0.22, 0.25}, c.accent(), 4);
}

void ovenClosed(Canvas& c) {
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
  c.roundRect(36, 108, c.w - 72, c.h - 124, 20);
  c.roundRect(c.w / 2 - 160, c.h / 2 - 100, 320, 200, 20);
  c.paintPath(c.fill(), c.accent(), 5);
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
  c.roundRect(c.w / 2 - 160, c.h / 2 - 100, 320, 200, 20);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 8);
  cairo_stroke(c.cr);
  c.roundRect(180, 122, c.w - 360, 22, 11);
  c.paintPath(c.accent().lighter(0.3), c.accent().darker(0.3), 3);
}

void ovenOpen(Canvas& c) {
  c.roundRect(36, 108, c.w - 72, c.h - 160, 20);
  c.verticalGradient(108, c.h - 52, {0.25, 0.2, 0.18}, {0.5, 0.3, 0.15});
  cairo_fill(c.cr);
  for (double y : {200.0, 330.0}) {
    cairo_move_to(c.cr, 60, y);
    cairo_line_to(c.cr, c.w - 60, y);
  }
  c.colour({0.7, 0.7, 0.72});
  cairo_set_line_width(c.cr, 5);
  cairo_stroke(c.cr);
  c.polygon({36, c.h - 56, c.w - 36, c.h - 56, c.w - 4, c.h - 4, 4, c.h - 4});
  c.paintPath(c.fill(), c.accent(), 5);
  c.roundRect(180, c.h - 30, c.w - 360, 16, 8);
  c.paintPath(c.accent().lighter(0.3), c.accent().darker(0.3), 2);
}

void ovenWindow(Canvas& c) {
  const int f = std::max(1, c.spec.index);
  c.roundRect(0, 0, c.w, c.h, 24);
  c.verticalGradient(0, c.h, f == 1 ? c.fill() : c.accent(), f == 1 ? c.accent() : c.fill());
  cairo_fill(c.cr);
  c.colour({1, 1, 1}, 0.6);
  cairo_set_line_width(c.cr, 6);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 4; ++k) {
    cairo_new_path(c.cr);
    const double x0 = 70 + k * 75;
    for (int i = 0; i <= 16; ++i) {
      const double y = 40 + i * 10;
      cairo_line_to(c.cr, x0 + 10 * std::sin(y / 16 + (f == 2 ? M_PI : 0) + k), y);
    }
    cairo_stroke(c.cr);
  }
  c.label(c.w / 2, c.h - 42, c.w * 0.5, 24, c.accent());
}

void table(Canvas& c) {
  c.verticalGradient(0, c.h, c.fill(), c.accent());
  cairo_paint(c.cr);
  cairo_rectangle(c.cr, 0, 0, c.w, 26);
  c.colour(c.fill().lighter(0.3));
  cairo_fill(c.cr);
  c.colour(c.accent().darker(0.2), 0.5);
  cairo_set_line_width(c.cr, 3);
  for (double y = 90; y < c.h; y += 90) {
    cairo_move_to(c.cr, 0, y);
    cairo_line_to(c.cr, c.w, y);
  }
  cairo_stroke(c.cr);
}

void shelf(Canvas& c) {
  // The bottles stand with their bottoms just below this strip, so its board is at the bottom.
  cairo_rectangle(c.cr, 0, 34, c.w, 44);
  c.colour(c.fill().lighter(0.2));
  cairo_fill(c.cr);
  cairo_rectangle(c.cr, 0, 78, c.w, 22);
  c.colour(c.accent());
  cairo_fill(c.cr);
  cairo_rectangle(c.cr, 0, 30, c.w, 4);
  c.colour({0, 0, 0}, 0.15);
  cairo_fill(c.cr);
}

void frostingGun(Canvas& c) {
  // The nozzle points to the lower left, where the game puts the probe (touch - (50, 70)).
  cairo_save(c.cr);
  cairo_translate(c.cr, 118, 86);
  cairo_rotate(c.cr, -M_PI / 4);
  c.roundRect(-78, -44, 156, 88, 40);
  cairo_restore(c.cr);
  c.paintPath(c.fill(), c.accent(), 4);
  c.polygon({62, 128, 92, 156, 24, 186});
  c.paintPath({0.85, 0.86, 0.9}, c.accent(), 3);
  c.roundRect(150, 10, 40, 60, 14);
  c.paintPath(c.accent(), c.accent().darker(0.3), 3);
  c.label(118, 86, 110, 26, c.fill());
}

}  // namespace

void addKitchenShapes(ShapeTable& t) {
  t.add("bowl:back", mixingBowlBack);
  t.add("bowl:front", mixingBowlFront);
  t.add("smallbowl:back", smallBowlBack);
  t.add("smallbowl:front", smallBowlFront);
  t.add("bigbowl:back", bigBowlBack);
  t.add("bigbowl:front", bigBowlFront);
  t.add("bigbowl:inside", bigBowlInside);
  t.add("layer", layer);
  t.add("heap", heap);
  t.add("butter", butter);
  t.add("egg", egg);
  t.add("eggcrack", eggCrack);
  t.add("bag", flourBag);
  t.add("plate", plate);
  t.add("jug", jug);
  t.add("mixer:base", mixerBase);
  t.add("mixer:head", mixerHead);
  t.add("beater", beater);
  t.add("batter", batter);
  t.add("bottle", bottle);
  t.add("bottle:overlay", bottleOverlay);
  t.add("bottle:black", bottleBlack);
  t.add("spoon", spoon);
  t.add("cone", cone);
  t.add("stream", stream);
  t.add("tray", tray);
  t.add("traylayer", trayLayer);
  t.add("trayrim", trayRim);
  t.add("moldpart:back", moldBack);
  t.add("moldpart:middle", moldMiddle);
  t.add("moldpart:front", moldFront);
  t.add("oven:base", ovenBase);
  t.add("oven:closed", ovenClosed);
  t.add("oven:open", ovenOpen);
  t.add("window", ovenWindow);
  t.add("table", table);
  t.add("shelf", shelf);
  t.add("machine", frostingGun);
}

}  // namespace assetgen
