// Any bytes as licence text: never a crash, and every field read is whole text without control
// characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/scanning/AamvaParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto licence = platform::scanning::parseAamva(text);
  if (licence.has_value() != platform::scanning::isAamvaText(text))
    std::abort();
  if (!licence)
    return 0;
  for (char c : licence->description()) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f)
      std::abort();
  }
  return 0;
}
