/*
 * Builds a GraphicsFont only when FreeType can open the provider's bytes as a face that has a
 * PostScript name; that name is read once, here, and stored beside the provider.
 */
#include "platform/gfx/GraphicsFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace platform::gfx {

namespace {

std::string postScriptNameOf(const std::vector<std::uint8_t>& bytes) {
  // One FreeType library is created on first use and kept for the process; the mutex serialises
  // its creation and every face opened on it.
  static std::mutex mutex;
  static FT_Library library = nullptr;
  std::lock_guard lock(mutex);
  if (!library && FT_Init_FreeType(&library) != 0)
    return {};
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face) != 0)
    return {};
  const char* name = FT_Get_Postscript_Name(face);
  std::string out = name ? name : "";
  // The face is closed before returning, so the bytes need only outlive this call.
  FT_Done_Face(face);
  return out;
}

}  // namespace

std::shared_ptr<const GraphicsFont> GraphicsFont::withDataProvider(
    std::shared_ptr<const FontDataProvider> provider) {
  if (!provider)
    return nullptr;
  std::string name = postScriptNameOf(provider->bytes());
  if (name.empty())
    return nullptr;
  return std::shared_ptr<const GraphicsFont>(
      new GraphicsFont(std::move(provider), std::move(name)));
}

}  // namespace platform::gfx
