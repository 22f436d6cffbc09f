// Any bytes as a storyboard and as a nib: never a crash, every failure an error of the storyboard
// domain naming the file, and every outlet of a parsed scene connected to something in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/storyboard/DocumentError.h"
#include "platform/ui/storyboard/DocumentParser.h"

namespace {

using namespace platform::ui::storyboard;

void checkError(const platform::foundation::Error& error, std::string_view file) {
  if (error.domain != documentErrorDomain || !error.localizedDescription.starts_with(file))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto storyboard = parseStoryboard(bytes, "Fuzz.storyboard");
  if (!storyboard) {
    checkError(storyboard.error(), "Fuzz.storyboard");
  } else {
    for (const auto& scene : storyboard->scenes) {
      for (const auto& outlet : scene.outlets) {
        const bool found = outlet.targetKind == OutletTargetKind::node
                               ? scene.node(outlet.target) != nullptr
                               : scene.constraint(outlet.target) != nullptr;
        if (!found)
          std::abort();
      }
    }
  }
  const auto nib = parseNib(bytes, "Fuzz.nib");
  if (!nib)
    checkError(nib.error(), "Fuzz.nib");
  return 0;
}
