#pragma once

#include <memory>
#include <string>

#include "platform/gfx/FontDataProvider.h"

namespace platform::gfx {

// A font read from a data provider, not yet usable by name (see `FontManager`).
class GraphicsFont {
 public:
  // Absent when the data holds no font with a PostScript name.
  static std::shared_ptr<const GraphicsFont> withDataProvider(
      std::shared_ptr<const FontDataProvider> provider);

  const std::string& postScriptName() const { return postScriptName_; }
  const FontDataProvider& dataProvider() const { return *provider_; }

 private:
  GraphicsFont(std::shared_ptr<const FontDataProvider> provider, std::string postScriptName)
      : provider_(std::move(provider)), postScriptName_(std::move(postScriptName)) {}
  std::shared_ptr<const FontDataProvider> provider_;
  std::string postScriptName_;
};

}  // namespace platform::gfx
