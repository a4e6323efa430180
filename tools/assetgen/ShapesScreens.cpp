// Painters for screen-sized and decorative images: backgrounds, the photo frame, the title
// board and lettering, pages, banners, posters, rays, glows, stars and the invisible detectors.
#include <cmath>

#include "Lcg.h"
#include "ShapeTable.h"

namespace assetgen {
namespace {

// Paints screen-sized and decorative images with cairo, one function per kind of picture.
// addScreenShapes at the end ties each painter to the key it is found by; smallCaption and
// pageHead are helpers and have no key. A painter takes its size, colours and label from the
// Canvas it is given and works out its geometry from c.w and c.h, with some fixed pixel margins.
// Painters share no state of their own, but dash and fill rule stay set on the cairo context, so
// the painters that change them put them back.
void smallCaption(Canvas& c) {
  // Backgrounds carry their name small in a corner, readable on the contact sheet but quiet in play.
  c.text(c.spec.label, c.w / 2, c.h - 18, c.w * 0.6, 18, c.fill().darker(0.55), false);
}

void titleBackground(Canvas& c) {
  c.verticalGradient(0, c.h, c.fill(), c.accent());
  cairo_paint(c.cr);
  Lcg rnd = Lcg::fromName(c.spec.name);
  for (int i = 0; i < 60; ++i) {
    // With next() running from 0 to 1, radii run from 8 to 30 px.
    const double r = 8 + 22 * rnd.next();
    c.ellipse(rnd.range(0, c.w), rnd.range(0, c.h), r, r);
    c.colour({1, 1, 1}, 0.25);
    // Filling inside the loop blends each bubble on its own, so overlaps turn lighter; one fill
    // after the loop would flatten them.
    cairo_fill(c.cr);
  }
  smallCaption(c);
}

void loadingBackground(Canvas& c) {
  c.verticalGradient(0, c.h, c.fill(), c.accent());
  cairo_paint(c.cr);
  // Odd rows start one square in: y = 0 starts at x = 0, y = 64 at x = 64, y = 128 at 0 again. The
  // step of 128 skips the square between, which gives a checkerboard.
  for (int y = 0; y < c.h; y += 64)
    for (int x = (y / 64) % 2 * 64; x < c.w; x += 128) {
      cairo_rectangle(c.cr, x, y, 64, 64);
    }
  c.colour({1, 1, 1}, 0.12);
  cairo_fill(c.cr);
  smallCaption(c);
}

// Painted from back to front: wall, tile lines, window, counter, then the counter's light edge.
// Each layer covers part of the one before, so the order matters.
void kitchenBackground(Canvas& c) {
  const double counter = c.h * 0.62;
  c.verticalGradient(0, counter, c.fill(), c.fill().mix(c.accent(), 0.25));
  cairo_rectangle(c.cr, 0, 0, c.w, counter);
  cairo_fill(c.cr);
  // Wall tiles.
  c.colour(c.accent(), 0.25);
  cairo_set_line_width(c.cr, 2);
  // Starts one tile in, so no line runs along the image's edge. The lines gather in one path and
  // are stroked once, so crossings do not turn darker than the rest.
  for (double y = 48; y < counter; y += 48) {
    cairo_move_to(c.cr, 0, y);
    cairo_line_to(c.cr, c.w, y);
  }
  for (double x = 48; x < c.w; x += 48) {
    cairo_move_to(c.cr, x, 0);
    cairo_line_to(c.cr, x, counter);
  }
  cairo_stroke(c.cr);
  // A window in the wall.
  c.roundRect(c.w * 0.3, c.h * 0.08, c.w * 0.4, c.h * 0.22, 16);
  c.paintPath({0.8, 0.93, 1}, c.accent().darker(0.3), 10);
  // The window spans 0.30 to 0.70 of the width and 0.08 to 0.30 of the height, so its bars cross
  // at 0.50 and 0.19. Change these numbers together with the window's own rectangle.
  cairo_move_to(c.cr, c.w / 2, c.h * 0.08);
  cairo_line_to(c.cr, c.w / 2, c.h * 0.30);
  cairo_move_to(c.cr, c.w * 0.3, c.h * 0.19);
  cairo_line_to(c.cr, c.w * 0.7, c.h * 0.19);
  c.colour(c.accent().darker(0.3));
  cairo_stroke(c.cr);
  // Counter.
  const Colour wood{0.85, 0.63, 0.40};
  c.verticalGradient(counter, c.h, wood, wood.darker(0.35));
  cairo_rectangle(c.cr, 0, counter, c.w, c.h - counter);
  cairo_fill(c.cr);
  // Drawn over the counter's gradient, so it has to follow that fill.
  cairo_rectangle(c.cr, 0, counter, c.w, 18);
  c.colour(wood.lighter(0.3));
  cairo_fill(c.cr);
  smallCaption(c);
}

void connectingBackground(Canvas& c) {
  c.verticalGradient(0, c.h, c.fill(), c.accent());
  cairo_paint(c.cr);
  c.label(c.w / 2, c.h / 2, c.w * 0.7, 60, c.fill());
}

void solid(Canvas& c) {
  c.colour(c.fill());
  cairo_paint(c.cr);
}

void photoFrame(Canvas& c) {
  // White frame; the middle stays transparent so the photograph behind it shows.
  const double b = 56;
  // Under the even-odd rule a point inside both outlines counts as outside, so only the 56 px
  // border is filled and the middle keeps its transparency.
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(c.cr, 0, 0, c.w, c.h);
  c.roundRect(b, b, c.w - 2 * b, c.h - 2 * b, 18);
  c.colour(c.fill());
  cairo_fill(c.cr);
  // The rule would otherwise stay on the context for later fills. The inner outline is built again
  // below because cairo_fill used up the path.
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
  c.roundRect(b, b, c.w - 2 * b, c.h - 2 * b, 18);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 8);
  cairo_stroke(c.cr);
  // Half the border's width, 28 px, from both edges puts each star in the middle of a corner.
  for (double x : {b / 2, c.w - b / 2})
    for (double y : {b / 2, c.h - b / 2}) {
      c.star(x, y, 20);
      c.colour(c.accent().darker(0.1));
      cairo_fill(c.cr);
    }
}

void board(Canvas& c) {
  c.roundRect(10, 10, c.w - 20, c.h - 20, 40);
  c.verticalGradient(10, c.h - 10, c.fill(), c.fill().mix(c.accent(), 0.35));
  // Keeps the path so that the same outline can be stroked; a plain fill would leave the stroke
  // nothing to draw.
  cairo_fill_preserve(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 10);
  cairo_stroke(c.cr);
  c.roundRect(28, 28, c.w - 56, c.h - 56, 28);
  c.colour({1, 1, 1}, 0.6);
  cairo_set_line_width(c.cr, 4);
  const double dash[] = {14, 10};
  cairo_set_dash(c.cr, dash, 2, 0);
  cairo_stroke(c.cr);
  // A count of zero turns dashing off; without it later strokes on this context would be dashed
  // too.
  cairo_set_dash(c.cr, nullptr, 0, 0);
  c.text(c.spec.label, c.w / 2, c.h * 0.28, c.w * 0.8, c.h * 0.2, c.accent());
}

void lettering(Canvas& c) {
  // Two words go on two lines, so the title fills its board.
  const auto space = c.spec.label.find(' ');
  // Only the first space splits the label: "A B C" becomes "A" over "B C". A label without a
  // space, an empty one included, takes the single-line path.
  if (space == std::string::npos) {
    c.text(c.spec.label, c.w / 2, c.h / 2, c.w * 0.96, c.h * 0.8, c.fill());
    return;
  }
  // The line centres, 0.28 and 0.74, lie 0.46 of the height apart, the same as the size given to
  // each line. Raising one number without the other makes the lines collide or drift apart.
  c.text(c.spec.label.substr(0, space), c.w / 2, c.h * 0.28, c.w * 0.9, c.h * 0.46, c.fill());
  c.text(c.spec.label.substr(space + 1), c.w / 2, c.h * 0.74, c.w * 0.9, c.h * 0.46, c.accent().darker(0.1));
}

void stars(Canvas& c) {
  Lcg rnd = Lcg::fromName(c.spec.name);
  for (int i = 0; i < 14; ++i) {
    // Along the board's edge, so they do not cover the lettering in the middle.
    const double t = rnd.next() * 2 * M_PI;
    // The stars lie on an ellipse that stops short of the edges: on a 500 px wide image their
    // centres run from x = 20 to x = 480.
    const double x = c.w / 2 + std::cos(t) * c.w * 0.46;
    const double y = c.h / 2 + std::sin(t) * c.h * 0.44;
    c.star(x, y, 8 + 10 * rnd.next());
    c.paintPath(c.fill(), c.accent(), 2);
  }
}

// Sixteen wedges, each 11.25 degrees wide in a 22.5 degree step, so rays and gaps are equal. The
// radius is half the width, whatever the height.
void rays(Canvas& c) {
  const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.accent().r, c.accent().g, c.accent().b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, c.fill().r, c.fill().g, c.fill().b, 0.0);
  for (int i = 0; i < 16; ++i) {
    const double a0 = i * 2 * M_PI / 16, a1 = a0 + M_PI / 16;
    // Each wedge starts again at the centre; without this move the arc would be joined to the
    // wedge before it.
    cairo_move_to(c.cr, cx, cy);
    cairo_arc(c.cr, cx, cy, r, a0, a1);
    cairo_close_path(c.cr);
  }
  cairo_set_source(c.cr, p);
  cairo_fill(c.cr);
  // cairo_set_source holds its own reference, so this gives up only the one from the create call.
  cairo_pattern_destroy(p);
}

void glow(Canvas& c) {
  const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2;
  // Inside 0.3 r the first stop's colour carries on unchanged, giving an even core. Beyond r the
  // last stop is fully transparent, so painting the whole surface adds nothing to the corners.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.3, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.fill().r, c.fill().g, c.fill().b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, c.fill().r, c.fill().g, c.fill().b, 0.0);
  cairo_set_source(c.cr, p);
  cairo_paint(c.cr);
  cairo_pattern_destroy(p);
  // Spokes, so that its spin shows.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    c.ellipse(cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72, 10, 10);
  }
  c.colour(c.accent(), 0.9);
  cairo_fill(c.cr);
}

void ring(Canvas& c) {
  // The 6 px inset leaves room for the outer half of the 7 px stroke, which would otherwise be cut
  // off at the sides.
  const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 6;
  c.ellipse(cx, cy, r, r);
  c.colour(c.fill(), 0.9);
  cairo_set_line_width(c.cr, 7);
  const double dash[] = {22, 12};
  cairo_set_dash(c.cr, dash, 2, 0);
  cairo_stroke(c.cr);
  cairo_set_dash(c.cr, nullptr, 0, 0);
  c.star(cx, 12, 12);
  c.paintPath(c.fill(), c.accent(), 2);
}

void outline(Canvas& c) {
  // Inset by 3 px so that the outer 2.5 px of the stroke stay on the image.
  c.roundRect(3, 3, c.w - 6, c.h - 6, std::min(c.w, c.h) / 2);
  c.colour(c.fill(), 0.8);
  cairo_set_line_width(c.cr, 5);
  cairo_stroke(c.cr);
}

void detector(Canvas& c) {
  // Never seen in play (hidden, transparent or behind the background); only its box counts.
  cairo_rectangle(c.cr, 1, 1, c.w - 2, c.h - 2);
  c.paintPath(c.fill(), c.fill().darker(0.4), 2, 0.45);
  // The text size follows the height up to a limit: a box 40 px high gets 16, and from 55 px on it
  // stays at 22.
  c.label(c.w / 2, c.h / 2, c.w * 0.9, std::min(22.0, c.h * 0.4), {1, 1, 1});
}

void strip(Canvas& c) {
  c.verticalGradient(0, c.h, c.fill().lighter(0.1), c.fill().darker(0.2));
  cairo_paint(c.cr);
  cairo_rectangle(c.cr, 0, 0, c.w, 4);
  c.colour(c.accent(), 0.6);
  cairo_fill(c.cr);
}

// The left end holds a square of side h - 20, and the label takes the room between it and x 545.
// For h = 120 the square spans x 12 to 112, and the label is centred on 335 with a width of 420,
// so it runs from 125 to 545. The label's width, 540 - h, needs a banner lower than 540 px.
void banner(Canvas& c) {
  c.roundRect(2, 2, c.w - 4, c.h - 4, 14);
  c.verticalGradient(0, c.h, c.fill().lighter(0.2), c.fill().darker(0.15));
  cairo_fill_preserve(c.cr);
  c.colour(c.fill().darker(0.4));
  cairo_set_line_width(c.cr, 3);
  cairo_stroke(c.cr);
  c.roundRect(12, 10, c.h - 20, c.h - 20, 12);
  c.paintPath(c.accent(), c.fill().darker(0.4), 2);
  c.ellipse(12 + (c.h - 20) / 2, c.h / 2, (c.h - 20) * 0.3, (c.h - 20) * 0.3);
  c.colour(c.fill());
  cairo_fill(c.cr);
  // The "get it" badge stands at x 630; the title keeps clear of it.
  c.label((c.h + 550) / 2, c.h / 2, 550 - c.h - 10, c.h * 0.45, c.fill());
}

void poster(Canvas& c) {
  c.roundRect(4, 4, c.w - 8, c.h - 8, 30);
  c.verticalGradient(0, c.h, c.fill(), c.accent());
  cairo_fill_preserve(c.cr);
  c.colour({1, 1, 1});
  cairo_set_line_width(c.cr, 8);
  cairo_stroke(c.cr);
  // Taken from the shorter side, so the star fits wide and tall posters alike: 400 by 600 gives
  // 88.
  const double r = std::min(c.w, c.h) * 0.22;
  c.star(c.w / 2, c.h * 0.55, r, 0.5);
  c.paintPath({1, 0.9, 0.3}, {1, 1, 1}, 6);
  c.label(c.w / 2, c.h * 0.2, c.w * 0.7, c.h * 0.1, c.fill());
}

// Height of the title band of the more-games page; the list's first row starts just below it.
double pageHead(const Canvas& c) { return std::max(62.0, c.h * 0.08); }

void pageFrame(Canvas& c) {
  c.roundRect(4, 4, c.w - 8, c.h - 8, 28);
  c.paintPath(c.fill(), c.accent(), 8);
  // Both page painters take the band's height from pageHead, so they stay in line. It is 62 px up
  // to a page height of 775 and 8 percent of the height above that.
  const double head = pageHead(c);
  c.roundRect(24, head, c.w - 48, c.h - head - 24, 16);
  c.paintPath(c.fill().lighter(0.5), c.accent().lighter(0.4), 3);
}

void pageUpper(Canvas& c) {
  // The frame's upper part is drawn over the scrolling list: a title band and the edges only,
  // so the list shows through the middle.
  const double head = pageHead(c);
  c.roundRect(4, 4, c.w - 8, head, 24);
  c.paintPath(c.fill(), c.fill().darker(0.3), 4);
  c.label(c.w / 2 - 30, 4 + head / 2, c.w * 0.6, head * 0.55, c.fill());
  // The same rectangle and corner radius as the outer edge in pageFrame, so the two edges coincide
  // when overlaid. It is stroked and not filled, as a fill would hide the list.
  c.roundRect(4, 4, c.w - 8, c.h - 8, 28);
  c.colour(c.fill());
  cairo_set_line_width(c.cr, 8);
  cairo_stroke(c.cr);
}

void gameBox(Canvas& c) {
  c.roundRect(3, 3, c.w - 6, c.h - 6, 18);
  c.paintPath(c.fill(), c.accent(), 4);
  // Where the icon (59, 59.5) and the name (from x 120) go.
  c.roundRect(9, 9.5, 100, 100, 14);
  c.paintPath(c.accent().lighter(0.75), c.accent().lighter(0.4), 2);
  // The bar is 24 px high and starts 102 px above the bottom, so its middle lies at h - 90. It
  // ends 20 px short of the right edge.
  cairo_rectangle(c.cr, 120, c.h - 90 - 12, c.w - 140, 24);
  c.colour(c.accent().lighter(0.85));
  cairo_fill(c.cr);
}

void icon(Canvas& c) {
  // The corner radius scales with the width, so icons of different sizes keep the same look.
  c.roundRect(2, 2, c.w - 4, c.h - 4, c.w * 0.18);
  c.verticalGradient(0, c.h, c.fill().lighter(0.2), c.fill().darker(0.2));
  cairo_fill_preserve(c.cr);
  c.colour(c.fill().darker(0.45));
  cairo_set_line_width(c.cr, 3);
  cairo_stroke(c.cr);
  c.label(c.w / 2, c.h / 2, c.w * 0.8, c.h * 0.3, c.fill());
}

void iconFrame(Canvas& c) {
  // A frame whose window holds the 110-px icon at (w/2, h/2 + 13), with a "NEW" band below.
  const double cx = c.w / 2, cy = c.up(c.h / 2 + 13);
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
  c.roundRect(2, 2, c.w - 4, c.h - 4, 20);
  // The window is 104 px wide for a 110 px icon, so the frame overlaps the icon by 3 px on each
  // side and no gap shows. Even-odd filling cuts the hole.
  c.roundRect(cx - 52, cy - 52, 104, 104, 14);
  c.paintPath(c.fill(), c.fill().darker(0.35), 3);
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
  c.label(cx, c.h - 14, c.w * 0.7, 20, c.fill());
}

void spinner(Canvas& c) {
  const double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.36;
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2 * M_PI / 10;
    c.ellipse(cx + std::cos(a) * r, cy + std::sin(a) * r, c.w * 0.07, c.w * 0.07);
    // i / 9.0 runs from 0 to 1 over the ten dots, so opacity climbs from 0.25 at the first to 1 at
    // the last, with about 0.67 at i = 5. Each dot needs its own fill because its colour differs.
    c.colour(c.fill().mix(c.accent(), i / 9.0), 0.25 + 0.75 * i / 9.0);
    cairo_fill(c.cr);
  }
}

}  // namespace

// The painters are local to this source file, so a new one can be reached from outside only once
// it is added here. The strings are the lookup keys: a function can be renamed freely, a key only
// together with whatever asks for it.
void addScreenShapes(ShapeTable& t) {
  t.add("bg:title", titleBackground);
  t.add("bg:loading", loadingBackground);
  t.add("bg:kitchen", kitchenBackground);
  t.add("bg:connecting", connectingBackground);
  t.add("solid", solid);
  t.add("photoframe", photoFrame);
  t.add("board", board);
  t.add("lettering", lettering);
  t.add("stars", stars);
  t.add("rays", rays);
  t.add("glow", glow);
  t.add("ring", ring);
  t.add("outline", outline);
  t.add("detector", detector);
  t.add("strip", strip);
  t.add("banner", banner);
  t.add("poster", poster);
  t.add("pageframe", pageFrame);
  t.add("pageupper", pageUpper);
  t.add("gamebox", gameBox);
  t.add("icon", icon);
  t.add("iconframe", iconFrame);
  t.add("spinner", spinner);
}

}  // namespace assetgen
