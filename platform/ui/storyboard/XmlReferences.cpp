/*
 * Scans raw attribute text for the first "&" reference that plain XML cannot resolve. Each "&" is
 * followed by a run of name characters. The reference counts only when that run ends in ";" and
 * names a predefined entity or a valid character number.
 */
#include "platform/ui/storyboard/XmlReferences.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::ui::storyboard {

namespace {
constexpr std::array<std::string_view, 5> predefinedEntities{"amp", "lt", "gt", "quot", "apos"};

bool isReferenceCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' ||
         c == '_' || c == '-' || c == '.' || c == ':';
}

int digitValue(char c, int base) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

bool isXmlCharacter(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// "#10" or "#x41", without the "&" and ";".
bool isCharacterNumber(std::string_view name) {
  const bool hex = name.starts_with("#x");
  // Only a lowercase "x" marks hex; "#X41" is read as decimal and fails on the "X".
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty())
    return false;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int digit = digitValue(c, hex ? 16 : 10);
    if (digit < 0)
      return false;
    value = value * (hex ? 16 : 10) + std::uint32_t(digit);
    // Stopping once above 0x10FFFF keeps the next multiply within 32 bits.
    if (value > 0x10FFFF)
      return false;
  }
  // Surrogates, 0xFFFE, 0xFFFF and control codes other than tab, line feed and carriage return are
  // not XML characters, so "&#0;" is unknown.
  return isXmlCharacter(value);
}
}  // namespace

std::optional<std::string> firstUnknownReference(std::string_view raw) {
  for (std::size_t at = raw.find('&'); at != std::string_view::npos; at = raw.find('&', at + 1)) {
    std::size_t end = at + 1;
    while (end < raw.size() && isReferenceCharacter(raw[end]))
      ++end;
    const std::string_view name = raw.substr(at + 1, end - at - 1);
    const bool terminated = end < raw.size() && raw[end] == ';';
    const bool known = name.starts_with('#')
                           ? isCharacterNumber(name)
                           : std::find(predefinedEntities.begin(), predefinedEntities.end(),
                                       name) != predefinedEntities.end();
    if (!terminated || !known)
      return std::string(raw.substr(at, end - at + (terminated ? 1 : 0)));
  }
  return std::nullopt;
}

}  // namespace platform::ui::storyboard
