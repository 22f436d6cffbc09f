/*
 * Encodes a bitmap as PNG and writes it to a file, reporting failures through an optional error
 * string.
 */
#include "platform/ui/render/Snapshot.h"

#include <fstream>
#include <memory>

#include "platform/gfx/Image.h"

namespace platform::ui::render {

bool writePng(const std::shared_ptr<const gfx::Bitmap>& bitmap, const std::string& path,
              std::string* error) {
  // A null bitmap and a failed encoding end in the same error.
  auto image = bitmap ? gfx::Image::make(bitmap) : nullptr;
  auto data = image ? image->pngData() : std::nullopt;
  if (!data) {
    if (error)
      *error = "the bitmap could not be encoded as PNG";
    return false;
  }
  // trunc replaces any existing file at the path.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data->data()),
             static_cast<std::streamsize>(data->size()));
  file.close();
  // Checked after close, so a failed open, write or flush all end here.
  if (!file) {
    if (error)
      *error = "could not write " + path;
    return false;
  }
  return true;
}

}  // namespace platform::ui::render
