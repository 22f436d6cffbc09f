#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/gfx/Image.h"

namespace platform::ui {

// The PNG image of a bundle by name. The sharpest variant wins: "name@3x.png" at scale 3, then
// "name@2x.png" at scale 2, then "name.png" at scale 1, so the image's size in points is the
// same whichever file is found. Absent with the reason in `error` when none can be read.
std::shared_ptr<const gfx::Image> bundleImage(std::string_view name,
                                              const foundation::Bundle& bundle,
                                              std::string* error = nullptr);

}  // namespace platform::ui
