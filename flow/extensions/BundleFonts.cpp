/*
 * Supplies switchToBundleFonts. fontURLs looks up both font files in the SDK bundle, they are
 * registered in order, and the module's bold and regular fonts are then replaced by name. The file
 * lookup is all-or-nothing, while the font replacement runs whatever registration did.
 */
#include "flow/extensions/BundleFonts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModuleFonts.h"
#include "core/SdkBundle.h"
#include "flow/extensions/UIFontExtension.h"
#include "platform/foundation/Console.h"

namespace kandorell {

using platform::foundation::print;
using platform::gfx::Font;

namespace {

constexpr std::array<std::string_view, 2> kFontFiles{"BRSonoma-Regular", "BRSonoma-SemiBold"};
constexpr std::string_view kFontType = "otf";
constexpr std::string_view kBoldFontName = "BRSonoma-SemiBold";
constexpr std::string_view kRegularFontName = "BRSonoma-Regular";
constexpr double kBoldFontSize = 17;
constexpr double kRegularFontSize = 12;

// One missing file empties the whole list, so neither font is registered; a missing semi-bold file
// also leaves the regular file unregistered.
std::optional<std::vector<platform::foundation::URL>> fontURLs() {
  const auto& bundle = sdkBundle();
  if (!bundle) {
    print("The SDK bundle is missing: its fonts are not registered");
    return std::nullopt;
  }
  std::vector<platform::foundation::URL> urls;
  for (const auto name : kFontFiles) {
    auto url = bundle->url(name, kFontType);
    if (!url) {
      print("The font file " + std::string(name) + "." + std::string(kFontType) +
            " is missing from the SDK bundle");
      return std::nullopt;
    }
    urls.push_back(std::move(*url));
  }
  return urls;
}

// When the name cannot be found, `font` keeps its value, so the module goes on with its previous
// font.
void replaceFont(Font& font, std::string_view name, double size) {
  if (auto found = Font::named(name, size))
    font = std::move(*found);
  else
    print("The font " + std::string(name) + " cannot be provided");
}

}  // namespace

void switchToBundleFonts() {
  if (const auto urls = fontURLs()) {
    for (const auto& url : *urls) {
      if (const auto error = UIFontExtension::registerFont(url)) {
        print(error->description());
        break;
      }
    }
  }
  // Runs even after a failed registration, since a font registered earlier in the process can
  // still be found by name.
  replaceFont(boldFont(), kBoldFontName, kBoldFontSize);
  replaceFont(regularFont(), kRegularFontName, kRegularFontSize);
}

}  // namespace kandorell
