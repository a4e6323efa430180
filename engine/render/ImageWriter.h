// Writes premultiplied RGBA pixels (top row first) as a picture file through SDL2_image: PNG
// with alpha (colours un-premultiplied), JPEG without alpha. The file is written next to its
// final name and renamed over it, so a reader never sees half a picture. Safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageFormat.h"

namespace eng {

bool writeImageFile(const std::string& fullPath, int width, int height, const std::vector<uint8_t>& rgba,
                    ImageFormat format);

}  // namespace eng
