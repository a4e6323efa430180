// The placeholder shape painters by name ("badge", "bowl:back"...). Each painter draws one
// manifest image on a transparent Canvas. Built once, then read from any thread.
#pragma once

#include <map>
#include <string>

#include "Canvas.h"

namespace assetgen {

using ShapeFn = void (*)(Canvas&);

class ShapeTable {
 public:
  static const ShapeTable& instance();
  // "shape:variant" if a painter has that key, else "shape"; nullptr when neither exists.
  ShapeFn find(const std::string& shape, const std::string& variant) const;
  void add(const std::string& key, ShapeFn fn) { painters_[key] = fn; }

 private:
  std::map<std::string, ShapeFn> painters_;
};

void addScreenShapes(ShapeTable& table);   // backgrounds, boards, pages, banners, effects
void addButtonShapes(ShapeTable& table);   // badges, pills, panels, bars, thumbnails, hand
void addKitchenShapes(ShapeTable& table);  // bowls, tools, mixer, bottles, cones, trays, oven
void addCakeShapes(ShapeTable& table);     // cups, cakes, frostings, decorations, particles

}  // namespace assetgen
