#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"

namespace platform::ui::render {

// Writes a bitmap as a PNG file; false with a reason in `error` when it cannot.
bool writePng(const std::shared_ptr<const gfx::Bitmap>& bitmap, const std::string& path,
              std::string* error = nullptr);

}  // namespace platform::ui::render
