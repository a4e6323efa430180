// Renders and saves placeholder images. cairo's PNG writer adds no time stamp, so the same
// drawing gives the same bytes on every build.
#include "ImageWriter.h"

#include <stdexcept>

#include "Canvas.h"
#include "ShapeTable.h"

namespace assetgen {

cairo_surface_t* ImageWriter::render(const ImageSpec& spec) {
  const ShapeFn paint = ShapeTable::instance().find(spec.shape, spec.variant);
  if (!paint) throw std::runtime_error(spec.name + ": no painter for shape " + spec.shape);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width, spec.height);
  cairo_t* cr = cairo_create(surface);
  Canvas canvas(cr, spec);
  paint(canvas);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error(spec.name + ": drawing failed: " + cairo_status_to_string(status));
  }
  return surface;
}

void ImageWriter::write(const ImageSpec& spec, const std::string& path) {
  cairo_surface_t* surface = render(spec);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
}

}  // namespace assetgen
