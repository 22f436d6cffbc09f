/*
 * Registers a font file with fontconfig, after checks against the process's own registrations and
 * against fonts the engine already finds by that name.
 */
#include "platform/gfx/FontManager.h"

#include <fontconfig/fontconfig.h>

#include <set>

#include "platform/gfx/TextEngine.h"

namespace platform::gfx {

namespace {

foundation::Error failure(FontManager::ErrorCode code, std::string text) {
  return {FontManager::kErrorDomain, code, std::move(text)};
}

}  // namespace

std::optional<foundation::Error> FontManager::registerGraphicsFont(const GraphicsFont& font) {
  // Names registered during this process, accessed only under the engine lock.
  static std::set<std::string> registered;
  TextEngine& engine = TextEngine::shared();
  auto lock = engine.lock();
  const std::string& name = font.postScriptName();
  if (registered.count(name)) {
    return failure(alreadyRegistered, "The font \"" + name + "\" is already registered.");
  }
  // This runs after the own-registry check, so re-registering gives `alreadyRegistered` rather
  // than `duplicatedName`.
  if (engine.findFace(name)) {
    return failure(duplicatedName, "A font named \"" + name + "\" is already installed.");
  }
  const auto* path = reinterpret_cast<const FcChar8*>(font.dataProvider().path().c_str());
  if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), path)) {
    return failure(
        notAFont, "The file \"" + font.dataProvider().path() + "\" could not be loaded as a font.");
  }
  // The name is recorded only after a successful load, so a file that failed may be tried again.
  registered.insert(name);
  // Tells the engine its font set has changed, so it can find the new face.
  engine.fontsChanged();
  return std::nullopt;
}

}  // namespace platform::gfx
