// Collects the painters of every shape family into one lookup table.
#include "ShapeTable.h"

namespace assetgen {

const ShapeTable& ShapeTable::instance() {
  static const ShapeTable table = [] {
    ShapeTable t;
    addScreenShapes(t);
    addButtonShapes(t);
    addKitchenShapes(t);
    addCakeShapes(t);
    return t;
  }();
  return table;
}

ShapeFn ShapeTable::find(const std::string& shape, const std::string& variant) const {
  if (!variant.empty()) {
    const auto it = painters_.find(shape + ":" + variant);
    if (it != painters_.end()) return it->second;
  }
  const auto it = painters_.find(shape);
  return it == painters_.end() ? nullptr : it->second;
}

}  // namespace assetgen
