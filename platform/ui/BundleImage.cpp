/*
 * Looks for a named PNG in three variants, sharpest first, reads the first file that exists and
 * decodes it. It then rewraps the pixels at that variant's scale. Both a failed decode and a
 * missing file return null with a message when the caller passed an error string.
 */
#include "platform/ui/BundleImage.h"

#include <array>
#include <utility>

#include "platform/foundation/TextFile.h"

namespace platform::ui {

std::shared_ptr<const gfx::Image> bundleImage(std::string_view name,
                                              const foundation::Bundle& bundle,
                                              std::string* error) {
  // The first existing file decides. If it fails to decode, the function returns the error without
  // falling back to a lower variant.
  constexpr std::array<std::pair<std::string_view, double>, 3> variants{
      {{"@3x", 3}, {"@2x", 2}, {"", 1}}};
  for (const auto& [suffix, scale] : variants) {
    const auto path = bundle.path(std::string(name) + std::string(suffix), "png");
    if (!path)
      continue;
    // An unreadable file becomes empty data, so the decoder's own reason ends up in the error.
    const auto bytes = foundation::readFile(*path).value_or(std::string());
    std::string why;
    const auto decoded = gfx::Image::fromData(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &why);
    if (!decoded) {
      if (error)
        *error = "the image \"" + std::string(name) + "\" cannot be read: " + why;
      return nullptr;
    }
    // Example: a 300×300 pixel @3x file at scale 3 is 100×100 points.
    return gfx::Image::make(decoded->cgImage(), scale);
  }
  if (error)
    *error = "no image named \"" + std::string(name) + "\" in the bundle " + bundle.bundlePath();
  return nullptr;
}

}  // namespace platform::ui
