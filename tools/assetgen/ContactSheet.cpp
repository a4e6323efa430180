// Contact sheet of the placeholder images.
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

#include "Canvas.h"

namespace assetgen {
namespace {

// Lays the images out in a grid, each over a checkerboard with its file name and pixel size
// beneath. The image count fixes the sheet size first, then the cells are painted row by row on
// one cairo context. The PNG is written last, so an unreadable image throws before anything is
// saved.
constexpr int kCell = 170, kImage = 150, kCaption = 34, kColumns = 22;

// Shrinks text wider than 164 pixels (a 328-pixel line at size 12 is set at 6) and measures again,
// since centring needs the final extents; y is the baseline.
void caption(cairo_t* cr, const std::string& text, double cx, double y, double size) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  if (ext.width > kCell - 6) {
    cairo_set_font_size(cr, size * (kCell - 6) / ext.width);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

void ContactSheet::write(const std::string& folder, const std::vector<std::string>& images, const std::string& path) {
  // Rounds up: 23 images give 44 / 22 = 2 rows.
  const int rows = static_cast<int>((images.size() + kColumns - 1) / kColumns);
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell, rows * (kCell + kCaption));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.22, 0.22, 0.25);
  cairo_paint(cr);
  cairo_set_font_face(cr, Canvas::labelFont());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const double x0 = (i % kColumns) * kCell, y0 = (i / kColumns) * (kCell + kCaption);
    const double ix = x0 + (kCell - kImage) / 2.0, iy = y0 + (kCell - kImage) / 2.0;
    for (int cy = 0; cy < kImage; cy += 10)
      for (int cx = 0; cx < kImage; cx += 10) {
        const bool dark = ((cx + cy) / 10) % 2;
        cairo_set_source_rgb(cr, dark ? 0.72 : 0.88, dark ? 0.72 : 0.88, dark ? 0.75 : 0.9);
        cairo_rectangle(cr, ix + cx, iy + cy, 10, 10);
        cairo_fill(cr);
      }
    cairo_surface_t* img = cairo_image_surface_create_from_png((folder + "/" + images[i]).c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
      // Cairo objects are released by hand, so this must happen before the throw.
      cairo_surface_destroy(img);
      cairo_destroy(cr);
      cairo_surface_destroy(sheet);
      throw std::runtime_error("contact sheet: cannot read " + images[i]);
    }
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // Only shrinks: 300 x 600 gets 0.25 and becomes 75 x 150, while 40 x 40 keeps its size.
    const double scale = std::min(1.0, std::min(double(kImage) / w, double(kImage) / h));
    cairo_save(cr);
    cairo_translate(cr, ix + (kImage - w * scale) / 2, iy + (kImage - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    // Drops the translation and scale, which would otherwise carry into the captions and the next
    // cell.
    cairo_restore(cr);
    cairo_surface_destroy(img);
    cairo_set_source_rgb(cr, 1, 1, 1);
    caption(cr, images[i], x0 + kCell / 2.0, y0 + kCell + 10, 12);
    cairo_set_source_rgb(cr, 0.75, 0.85, 1);
    caption(cr, std::to_string(w) + " x " + std::to_string(h), x0 + kCell / 2.0, y0 + kCell + 26, 11);
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
