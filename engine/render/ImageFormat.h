// File formats for saved pictures.
#pragma once

namespace eng {

enum class ImageFormat { JPEG, PNG };

}  // namespace eng
