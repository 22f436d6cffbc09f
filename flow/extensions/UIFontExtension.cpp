/*
 * Turns a font file into a registered font: a data provider, then a graphics font, then
 * registration with the font manager.
 */
#include "flow/extensions/UIFontExtension.h"

#include "platform/gfx/FontManager.h"

namespace kandorell {

using platform::foundation::Error;

std::optional<Error> UIFontExtension::registerFont(const platform::foundation::URL& from) {
  auto provider = platform::gfx::FontDataProvider::withURL(from);
  if (!provider) {
    // Failures at these two steps carry code 0 and an empty domain, with the file's address in the
    // message.
    return Error{"Could not create font data provider for " + from.absoluteString() + ".", 0, ""};
  }
  const auto font = platform::gfx::GraphicsFont::withDataProvider(std::move(provider));
  if (!font)
    return Error{"Could not create font from " + from.absoluteString() + ".", 0, ""};
  // The font manager's own result is passed on, empty on success.
  return platform::gfx::FontManager::registerGraphicsFont(*font);
}

}  // namespace kandorell
