// Painters for the things a player taps or reads: round badges with a glyph and a word, pill
// buttons, pop-up panels, small tags, progress bars, notes, the strip panel, item thumbnails,
// the mixer's power button and lamp, the oven knob and the hint hand.
#include <cmath>

#include "ShapeTable.h"

namespace assetgen {
namespace {

// Paints the interface pieces as layered cairo paths, coloured from the image's fill and accent.
// addButtonShapes registers the painters, which are later looked up by shape and variant and
// called with a Canvas. Later layers cover earlier ones, so shadows come first and labels or
// numbers last. glyph is the shared symbol drawer: it centres a symbol on (cx, cy), scales it by
// s, and draws nothing for a kind it does not know. Thumbnails borrow the decorations' own
// painters through drawItem, between a common card and a common number dot.
void glyph(Canvas& c, const std::string& kind, double cx, double cy, double s) {
  cairo_t* cr = c.cr;
  const Colour ink = c.accent();
  c.colour(ink);
  cairo_set_line_width(cr, s * 0.14);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (kind == "sound" || kind == "mute") {
    c.polygon({cx - s * 0.55, cy - s * 0.2, cx - s * 0.3, cy - s * 0.2, cx, cy - s * 0.5, cx, cy + s * 0.5,
               cx - s * 0.3, cy + s * 0.2, cx - s * 0.55, cy + s * 0.2});
    cairo_fill(cr);
    if (kind == "sound") {
      for (double r : {0.3, 0.55}) {
        // Starts the arc apart from the one before; otherwise cairo would join the two waves with
        // a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 0.05, cy, s * r, -0.8, 0.8);
      }
      cairo_stroke(cr);
    } else {
      cairo_move_to(cr, cx + s * 0.15, cy - s * 0.25);
      cairo_line_to(cr, cx + s * 0.6, cy + s * 0.25);
      cairo_move_to(cr, cx + s * 0.6, cy - s * 0.25);
      cairo_line_to(cr, cx + s * 0.15, cy + s * 0.25);
      cairo_stroke(cr);
    }
  } else if (kind == "close") {
    // Replaces the 0.14 width set above, giving the cross heavier strokes than the other line
    // glyphs.
    cairo_set_line_width(cr, s * 0.2);
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    cairo_move_to(cr, cx + s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.4);
    cairo_stroke(cr);
  } else if (kind == "menu") {
    for (double dy : {-0.35, 0.0, 0.35}) {
      cairo_move_to(cr, cx - s * 0.45, cy + s * dy);
      cairo_line_to(cr, cx + s * 0.45, cy + s * dy);
    }
    cairo_stroke(cr);
  } else if (kind == "home") {
    c.polygon({cx, cy - s * 0.55, cx + s * 0.55, cy, cx + s * 0.38, cy, cx + s * 0.38, cy + s * 0.5, cx - s * 0.38,
               cy + s * 0.5, cx - s * 0.38, cy, cx - s * 0.55, cy});
    cairo_fill(cr);
  } else if (kind == "next") {
    c.polygon({cx - s * 0.45, cy - s * 0.18, cx, cy - s * 0.18, cx, cy - s * 0.5, cx + s * 0.55, cy, cx,
               cy + s * 0.5, cx, cy + s * 0.18, cx - s * 0.45, cy + s * 0.18});
    cairo_fill(cr);
  } else if (kind == "replay") {
    // Angles grow clockwise on screen because y points down. The arc runs from -54 to 270 degrees
    // and so ends straight above the centre, where the arrowhead pointing right fills part of the
    // 36-degree gap.
    cairo_arc(cr, cx, cy, s * 0.42, -M_PI * 0.3, M_PI * 1.5);
    cairo_stroke(cr);
    c.polygon({cx, cy - s * 0.7, cx + s * 0.3, cy - s * 0.42, cx, cy - s * 0.15});
    cairo_fill(cr);
  } else if (kind == "camera") {
    c.roundRect(cx - s * 0.6, cy - s * 0.35, s * 1.2, s * 0.8, s * 0.15);
    cairo_fill(cr);
    c.roundRect(cx - s * 0.2, cy - s * 0.5, s * 0.4, s * 0.2, s * 0.05);
    cairo_fill(cr);
    c.ellipse(cx, cy + s * 0.05, s * 0.25, s * 0.25);
    // The lens is painted in the badge's own fill over the accent body, so it looks like a hole.
    c.colour(c.fill());
    cairo_fill(cr);
  } else if (kind == "share") {
    // Node centres as fractions of s. The lines are stroked first so that the dots cover their
    // ends.
    const double p[3][2] = {{0.35, -0.4}, {-0.35, 0}, {0.35, 0.4}};
    cairo_move_to(cr, cx + s * p[0][0], cy + s * p[0][1]);
    cairo_line_to(cr, cx + s * p[1][0], cy + s * p[1][1]);
    cairo_line_to(cr, cx + s * p[2][0], cy + s * p[2][1]);
    cairo_stroke(cr);
    for (const auto& q : p) c.ellipse(cx + s * q[0], cy + s * q[1], s * 0.16, s * 0.16);
    cairo_fill(cr);
  } else if (kind == "save") {
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_line_to(cr, cx, cy + s * 0.15);
    cairo_stroke(cr);
    c.polygon({cx - s * 0.3, cy - s * 0.05, cx + s * 0.3, cy - s * 0.05, cx, cy + s * 0.3});
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.5, cy + s * 0.5);
    cairo_line_to(cr, cx + s * 0.5, cy + s * 0.5);
    cairo_stroke(cr);
  } else if (kind == "horn") {
    c.polygon({cx - s * 0.3, cy + s * 0.5, cx + s * 0.3, cy + s * 0.5, cx, cy - s * 0.6});
    cairo_fill(cr);
  } else if (kind == "ears") {
    c.polygon({cx - s * 0.6, cy + s * 0.4, cx - s * 0.1, cy + s * 0.4, cx - s * 0.45, cy - s * 0.5});
    c.polygon({cx + s * 0.6, cy + s * 0.4, cx + s * 0.1, cy + s * 0.4, cx + s * 0.45, cy - s * 0.5});
    cairo_fill(cr);
  } else if (kind == "candy") {
    c.ellipse(cx, cy, s * 0.35, s * 0.35);
    c.polygon({cx - s * 0.3, cy, cx - s * 0.7, cy - s * 0.3, cx - s * 0.7, cy + s * 0.3});
    c.polygon({cx + s * 0.3, cy, cx + s * 0.7, cy - s * 0.3, cx + s * 0.7, cy + s * 0.3});
    cairo_fill(cr);
  } else if (kind == "sprinkles") {
    // Each row is a centre offset in fractions of s and an angle in radians. With s = 100 the
    // first dash is centred at (-40, -30) and runs from about (-53, -37) to (-27, -23).
    const double d[6][3] = {{-0.4, -0.3, 0.5}, {0.2, -0.45, -0.6}, {0.45, 0.1, 1.2},
                            {-0.15, 0.1, -0.2}, {-0.45, 0.4, 0.9}, {0.2, 0.45, 0.1}};
    for (const auto& q : d) {
      cairo_move_to(cr, cx + s * q[0] - std::cos(q[2]) * s * 0.15, cy + s * q[1] - std::sin(q[2]) * s * 0.15);
      cairo_line_to(cr, cx + s * q[0] + std::cos(q[2]) * s * 0.15, cy + s * q[1] + std::sin(q[2]) * s * 0.15);
    }
    cairo_stroke(cr);
  } else if (kind == "video") {
    c.polygon({cx - s * 0.3, cy - s * 0.4, cx + s * 0.45, cy, cx - s * 0.3, cy + s * 0.4});
    cairo_fill(cr);
  }
}

void badge(Canvas& c) {
  // The 3-pixel margin leaves room for the shadow: shifted 2 pixels down, it still ends 1 pixel
  // inside a square image.
  const double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2 - 3;
  c.ellipse(cx, cy + 2, r, r);
  c.colour(c.fill().darker(0.5), 0.5);
  cairo_fill(c.cr);
  c.ellipse(cx, cy, r, r);
  // The small highlight circle lies up and to the left, 0.5 r from the centre. With its radius of
  // 0.1 r it stays inside the outer circle, so the gradient covers the whole disc.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
  const Colour hi = c.fill().lighter(0.35), lo = c.fill().darker(0.15);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(c.cr, p);
  // Keeps the circle as the current path for the outline below. The context holds its own
  // reference to the pattern, so ours can be dropped straight after.
  cairo_fill_preserve(c.cr);
  cairo_pattern_destroy(p);
  c.colour(c.fill().darker(0.4));
  cairo_set_line_width(c.cr, std::max(2.0, r * 0.08));
  cairo_stroke(c.cr);
  c.ellipse(cx, cy, r * 0.84, r * 0.84);
  c.colour({1, 1, 1}, 0.6);
  cairo_set_line_width(c.cr, std::max(1.5, r * 0.04));
  cairo_stroke(c.cr);
  if (c.variant().empty()) {
    c.label(cx, cy, r * 1.45, r * 0.5, c.fill());
    return;
  }
  // Glyph and label share the disc: with r = 100 the glyph is centred 18 pixels above the middle
  // at size 55, and the label 58 below it in a 120 x 26 box.
  glyph(c, c.variant(), cx, cy - r * 0.18, r * 0.55);
  // The cross stands alone; a label on a "close" row is not drawn.
  if (c.variant() != "close") c.label(cx, cy + r * 0.58, r * 1.2, r * 0.26, c.fill());
}

void pill(Canvas& c) {
  // The shadow has the body's size but sits 2 pixels lower, so only a strip along the bottom stays
  // visible.
  c.roundRect(3, 5, c.w - 6, c.h - 8, c.h / 2);
  c.colour(c.fill().darker(0.5), 0.5);
  cairo_fill(c.cr);
  c.roundRect(3, 3, c.w - 6, c.h - 8, c.h / 2);
  c.verticalGradient(3, c.h - 5, c.fill().lighter(0.3), c.fill().darker(0.1));
  cairo_fill_preserve(c.cr);
  c.colour(c.fill().darker(0.4));
  cairo_set_line_width(c.cr, 3);
  cairo_stroke(c.cr);
  double textX = c.w / 2, textW = c.w * 0.8;
  if (c.variant() == "video") {
    glyph(c, "video", c.h * 0.55, c.h / 2 - 1, c.h * 0.3);
    // Makes room for the glyph. In a 400 x 100 pill the symbol ends near x = 69, and the text box
    // is centred at 230 with width 270, so it starts at 95.
    textX = c.w / 2 + c.h * 0.3;
    textW = c.w - c.h * 1.3;
  }
  c.label(textX, c.h / 2 - 1, textW, c.h * 0.42, c.fill());
}

void tag(Canvas& c) {
  c.roundRect(2, 2, c.w - 4, c.h - 4, std::min(c.w, c.h) * 0.3);
  c.paintPath(c.fill(), c.accent(), 3);
  if (c.variant() == "video") {
    glyph(c, "video", c.w / 2, c.h / 2, c.h * 0.4);
    return;
  }
  // Reached only without the video symbol, which replaces the label instead of standing beside it.
  c.label(c.w / 2, c.h / 2, c.w * 0.8, c.h * 0.5, c.fill());
}

void panel(Canvas& c) {
  c.roundRect(4, 8, c.w - 8, c.h - 10, 30);
  c.colour({0, 0, 0}, 0.25);
  cairo_fill(c.cr);
  // The body covers all but the lowest 4 pixels of the shadow, which has the same size.
  c.roundRect(4, 4, c.w - 8, c.h - 10, 30);
  c.paintPath(c.fill(), c.accent(), 6);
  // Title band; the close button stands at its right end.
  c.roundRect(20, 18, c.w - 40, 70, 20);
  c.colour(c.accent(), 0.9);
  cairo_fill(c.cr);
  // Moved 20 pixels left and narrowed to stay clear of the band's right end: in a panel 600 wide
  // the text box spans 65 to 495, while the band reaches 580. The contrast colour is picked
  // against the accent, since the band lies underneath.
  c.label(c.w / 2 - 20, 53, c.w - 170, 34, c.accent());
}

void bar(Canvas& c) {
  const double r = std::min(c.w, c.h) / 2;
  c.roundRect(1, 1, c.w - 2, c.h - 2, r);
  c.paintPath(c.fill(), c.fill().darker(0.4), 2);
  // A tinted trough inside the outline; the 5-pixel inset leaves a rim of the fill colour around
  // it.
  c.roundRect(5, 5, c.w - 10, c.h - 10, r - 4);
  c.colour(c.accent(), 0.35);
  cairo_fill(c.cr);
}

void barFill(Canvas& c) {
  c.roundRect(0, 0, c.w, c.h, std::min(c.w, c.h) / 2);
  c.colour(c.fill());
  cairo_fill_preserve(c.cr);
  // The clip confines the stripes to the rounded bar and uses up the path, so the polygons start
  // from an empty one. The restore lifts the clip again.
  cairo_save(c.cr);
  cairo_clip(c.cr);
  c.colour(c.accent(), 0.6);
  const bool vertical = c.variant() == "vertical";
  const double len = vertical ? c.h : c.w, thick = vertical ? c.w : c.h;
  // Starts before the edge so that the first slanted stripe still reaches the corner. With thick =
  // 20 the stripes are 12 wide and repeat every 24, so stripe and gap are equal.
  for (double s = -thick; s < len; s += thick * 1.2) {
    if (vertical) c.polygon({0, s, c.w, s + thick * 0.6, c.w, s + thick * 1.2, 0, s + thick * 0.6});
    else c.polygon({s, 0, s + thick * 0.6, 0, s + thick * 1.2, c.h, s + thick * 0.6, c.h});
  }
  cairo_fill(c.cr);
  cairo_restore(c.cr);
}

void note(Canvas& c) {
  // The corners are set in by different amounts, which makes the paper look slightly askew.
  c.polygon({8, 12, c.w - 6, 4, c.w - 12, c.h - 6, 4, c.h - 10});
  c.paintPath(c.fill(), c.fill().darker(0.3), 2);
  c.ellipse(c.w / 2, 14, 9, 9);
  c.colour(c.accent());
  cairo_fill(c.cr);
  // Centred 6 pixels below the middle, away from the pin dot at the top.
  c.label(c.w / 2, c.h / 2 + 6, c.w * 0.85, c.h * 0.35, c.fill());
}

void bubble(Canvas& c) {
  c.roundRect(4, 4, c.w - 8, c.h - 30, 26);
  // The tail starts 2 pixels inside the box, whose lower edge is at h - 26, so the two shapes
  // overlap without a gap.
  c.polygon({c.w / 2 - 18, c.h - 28, c.w / 2 + 18, c.h - 28, c.w / 2, c.h - 3});
  c.paintPath(c.fill(), c.accent(), 4);
  // Fills the box again without an outline, covering the tail's top edge that was stroked across
  // it. The inner half of the box outline goes too, leaving the outer 2 pixels.
  c.roundRect(4, 4, c.w - 8, c.h - 30, 26);
  c.colour(c.fill());
  cairo_fill(c.cr);
  // Uses text rather than label so that the words take the accent colour. The y value is the
  // middle of the box without its tail: at h = 126 the box spans 4 to 100 and the centre is 52.
  c.text(c.spec.label, c.w / 2, (c.h - 26) / 2 + 2, c.w * 0.85, c.h * 0.3, c.accent());
}

void grid(Canvas& c) {
  c.roundRect(3, 3, c.w - 6, c.h - 6, 24);
  c.paintPath(c.fill(), c.accent(), 5);
  c.colour(c.accent(), 0.25);
  cairo_set_line_width(c.cr, 2);
  // Lines have a fixed 43-pixel spacing whatever the width; a panel 200 wide gets them at 40, 83,
  // 126 and 169.
  for (double x = 40; x < c.w - 30; x += 43) {
    cairo_move_to(c.cr, x, 14);
    cairo_line_to(c.cr, x, c.h - 14);
  }
  cairo_stroke(c.cr);
}

void thumbCard(Canvas& c) {
  c.roundRect(3, 3, c.w - 6, c.h - 6, 14);
  // The card face is a fixed cream, so only the border follows the row's fill.
  c.paintPath({1, 0.98, 0.94}, c.fill().darker(0.3), 3);
}

// Goes on after the item, because the dot may overlap its lower right corner.
void thumbNumber(Canvas& c) {
  c.ellipse(c.w - 16, c.h - 16, 11, 11);
  c.colour(c.fill().darker(0.35));
  cairo_fill(c.cr);
  c.text(c.spec.label, c.w - 16, c.h - 16, 16, 13, {1, 1, 1}, false);
}

// Draws the decoration itself (its own painter, in its own pixel size) scaled into a box.
void drawItem(Canvas& c, const char* shape, int iw, int ih, double x, double y, double w, double h) {
  // A copy, so the item keeps the thumbnail's colours while size and shape change. It must outlive
  // inner, because Canvas holds the spec by reference.
  ImageSpec item = c.spec;
  item.width = iw;
  item.height = ih;
  item.shape = shape;
  // The thumbnail's variant and number belong to the card; left in, the item's painter would see
  // them as its own.
  item.variant.clear();
  item.label.clear();
  // The tighter side decides and the other is centred: 300 x 210 in an 84 x 86 box gets 0.28, is
  // 58.8 high and moves down 13.6.
  const double s = std::min(w / iw, h / ih);
  cairo_save(c.cr);
  cairo_translate(c.cr, x + (w - iw * s) / 2, y + (h - ih * s) / 2);
  cairo_scale(c.cr, s, s);
  Canvas inner(c.cr, item);
  // The shape must have a plain key in the table, as find returns nullptr otherwise. The lookup
  // happens while painting, when the shape families are already registered.
  ShapeTable::instance().find(shape, "")(inner);
  cairo_restore(c.cr);
}

void thumbFrosting(Canvas& c) {
  thumbCard(c);
  // The painter works in a 300 x 210 space and drawItem scales the result. The box ends 24 pixels
  // above the bottom edge, leaving most of the number dot's height free.
  drawItem(c, "frosting", 300, 210, 8, 10, c.w - 16, c.h - 34);
  thumbNumber(c);
}

void thumbHorn(Canvas& c) {
  thumbCard(c);
  drawItem(c, "horn", 110, 160, 8, 8, c.w - 16, c.h - 28);
  thumbNumber(c);
}

void thumbEars(Canvas& c) {
  thumbCard(c);
  drawItem(c, "ears", 260, 140, 8, 12, c.w - 16, c.h - 36);
  thumbNumber(c);
}

void thumbCandy(Canvas& c) {
  thumbCard(c);
  drawItem(c, "candy", 70, 70, 14, 12, c.w - 28, c.h - 34);
  thumbNumber(c);
}

void thumbSprinkles(Canvas& c) {
  thumbCard(c);
  c.colour(c.fill());
  cairo_set_line_width(c.cr, 6);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  // Centres as fractions of the card, plus an angle in radians. Dashes reach 8 pixels each way and
  // the round caps add 3 at both ends, so they are 22 long at any card size.
  const double d[7][3] = {{0.3, 0.3, 0.5}, {0.6, 0.25, -0.7}, {0.45, 0.5, 1.3}, {0.25, 0.65, -0.2},
                          {0.7, 0.55, 0.9}, {0.5, 0.75, 0.1}, {0.75, 0.8, -1.0}};
  for (const auto& q : d) {
    const double x = c.w * q[0], y = c.h * q[1];
    cairo_move_to(c.cr, x - std::cos(q[2]) * 8, y - std::sin(q[2]) * 8);
    cairo_line_to(c.cr, x + std::cos(q[2]) * 8, y + std::sin(q[2]) * 8);
  }
  cairo_stroke(c.cr);
  thumbNumber(c);
}

void power(Canvas& c) {
  const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 2;
  // Only the "on" variant gets the glow ring. The button face is 0.86 r either way, so both images
  // line up when swapped.
  if (c.variant() == "on") {
    c.ellipse(cx, cy, r, r);
    c.colour(c.fill().lighter(0.5), 0.6);
    cairo_fill(c.cr);
  }
  c.ellipse(cx, cy, r * 0.86, r * 0.86);
  c.paintPath(c.fill(), c.fill().darker(0.45), 3);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, r * 0.16);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  // Leaves 0.7 radians open on each side of straight up, a gap of about 80 degrees, through which
  // the upright bar passes.
  cairo_arc(c.cr, cx, cy, r * 0.45, -M_PI / 2 + 0.7, 1.5 * M_PI - 0.7);
  cairo_stroke(c.cr);
  cairo_move_to(c.cr, cx, cy - r * 0.6);
  cairo_line_to(c.cr, cx, cy - r * 0.1);
  cairo_stroke(c.cr);
}

void lamp(Canvas& c) {
  // The 2-pixel margin holds the outline, which reaches 1 pixel past the circle. The radius comes
  // from the width alone, so the image must be at least as high as it is wide.
  const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 2;
  c.ellipse(cx, cy, r, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  const Colour hi = c.fill().lighter(0.6), lo = c.fill().darker(0.25);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(c.cr, p);
  cairo_fill_preserve(c.cr);
  cairo_pattern_destroy(p);
  c.colour(c.fill().darker(0.5));
  cairo_set_line_width(c.cr, 2);
  cairo_stroke(c.cr);
}

void knob(Canvas& c) {
  // The pointer shows the knob's turn while it winds back over the bake.
  const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 3;
  c.ellipse(cx, cy, r, r);
  c.paintPath(c.fill(), c.fill().darker(0.45), 3);
  c.ellipse(cx, cy, r * 0.6, r * 0.6);
  c.paintPath(c.fill().lighter(0.25), c.fill().darker(0.3), 2);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, r * 0.18);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(c.cr, cx, cy);
  // The pointer faces straight up in the unrotated image. Its round cap adds 0.09 r, so it ends at
  // 0.94 r, inside the rim.
  cairo_line_to(c.cr, cx, cy - r * 0.85);
  cairo_stroke(c.cr);
}

void hand(Canvas& c) {
  // A hand pointing up with its index finger; the finger tip is the top centre.
  const double cx = c.w / 2;
  // Clears leftover path, so that finger and palm alone form the shape painted below.
  cairo_new_path(c.cr);
  c.roundRect(cx - 9, 3, 18, c.h * 0.55, 9);
  c.roundRect(c.w * 0.12, c.h * 0.42, c.w * 0.76, c.h * 0.52, 18);
  c.paintPath(c.fill(), c.accent(), 3);
  // Covers the palm's top outline where it crosses the finger: at h = 100 that line is at 42 and
  // this fill runs from 3 to 53.
  c.roundRect(cx - 9, 3, 18, c.h * 0.5, 9);
  c.colour(c.fill());
  cairo_fill(c.cr);
  c.colour(c.accent());
  cairo_set_line_width(c.cr, 2);
  for (double x : {cx + 9, cx + 22}) {
    cairo_move_to(c.cr, x, c.h * 0.46);
    cairo_line_to(c.cr, x, c.h * 0.62);
  }
  cairo_stroke(c.cr);
}

}  // namespace

// Keys must be unique across the shape families, because add replaces an earlier painter of the
// same name.
void addButtonShapes(ShapeTable& t) {
  t.add("badge", badge);
  t.add("pill", pill);
  t.add("tag", tag);
  t.add("panel", panel);
  t.add("bar", bar);
  t.add("barfill", barFill);
  t.add("note", note);
  t.add("bubble", bubble);
  t.add("grid", grid);
  // Thumbnails have only full "thumb:..." keys here, whereas a name such as "badge:close" falls
  // back to the plain "badge" painter, which reads the variant itself.
  t.add("thumb:frosting", thumbFrosting);
  t.add("thumb:horn", thumbHorn);
  t.add("thumb:ears", thumbEars);
  t.add("thumb:candy", thumbCandy);
  t.add("thumb:sprinkles", thumbSprinkles);
  t.add("power", power);
  t.add("lamp", lamp);
  t.add("knob", knob);
  t.add("hand", hand);
}

}  // namespace assetgen
