/*
 * Parses the text forms of typed attribute values; each public parser returns absent rather than
 * throwing. Colors go through hex or functional helpers built on split, trimBlanks and the byte
 * parsers. parseNumber is the shared number rule for alpha, font sizes and rects.
 */
#include "platform/ui/storyboard/ValueSyntax.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace platform::ui::storyboard {

namespace {
// Keeps empty pieces: "a,,b" gives three pieces and "" gives one empty piece, so doubled
// separators fail later. At the last piece, end is npos and substr clamps to the rest of the text.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos)
      return pieces;
    start = end + 1;
  }
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

std::optional<int> parseByte(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > 255) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> hexByte(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // No range check is needed: the only caller passes exactly two verified hex digits, which is at
  // most 255.
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<gfx::Color> parseHexColor(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8)
    return std::nullopt;
  // Checking every digit first keeps from_chars from accepting a sign, and lets the results below
  // be dereferenced without tests.
  for (char c : digits) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex)
      return std::nullopt;
  }
  const auto r = hexByte(digits.substr(0, 2)), g = hexByte(digits.substr(2, 2)),
             b = hexByte(digits.substr(4, 2));
  // Example: "FF800080" gives r 255, g 128, b 0 and alpha 128 / 255, about 0.5. Six digits mean
  // opaque.
  const auto a = digits.size() == 8 ? hexByte(digits.substr(6, 2)) : std::optional<int>(255);
  return gfx::Color::rgb8(*r, *g, *b, *a / 255.0);
}

// "rgb(r, g, b)" with three components, "rgba(r, g, b, a)" with four.
std::optional<gfx::Color> parseFunctionalColor(std::string_view text) {
  const bool withAlpha = text.starts_with("rgba(");
  if (!withAlpha && !text.starts_with("rgb("))
    return std::nullopt;
  if (!text.ends_with(")"))
    return std::nullopt;
  // For "rgba(241, 241, 247, 0.8)" this leaves "241, 241, 247, 0.8". That splits into four parts,
  // trimmed and read as three bytes and an alpha of 0.8.
  text.remove_prefix(withAlpha ? 5 : 4);
  text.remove_suffix(1);
  const auto parts = split(text, ',');
  if (parts.size() != (withAlpha ? 4u : 3u))
    return std::nullopt;
  const auto r = parseByte(trimBlanks(parts[0])), g = parseByte(trimBlanks(parts[1])),
             b = parseByte(trimBlanks(parts[2]));
  if (!r || !g || !b)
    return std::nullopt;
  double alpha = 1;
  if (withAlpha) {
    const auto a = parseNumber(trimBlanks(parts[3]));
    if (!a || *a < 0 || *a > 1)
      return std::nullopt;
    alpha = *a;
  }
  return gfx::Color::rgb8(*r, *g, *b, alpha);
}
}  // namespace

std::optional<double> parseNumber(std::string_view text) {
  if (text.empty() || text.front() == '+')
    return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which isfinite refuses. Out-of-range values come back
  // as an error.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<bool> parseBoolean(std::string_view text) {
  if (text == "true")
    return true;
  if (text == "false")
    return false;
  return std::nullopt;
}

std::optional<gfx::Color> parseColor(std::string_view text) {
  if (text == "clear")
    return gfx::Color::clear();
  if (text == "black")
    return gfx::Color::black();
  if (text == "white")
    return gfx::Color::whiteColor();
  if (text.starts_with("#"))
    return parseHexColor(text.substr(1));
  return parseFunctionalColor(text);
}

std::optional<FontDescription> parseFont(std::string_view text) {
  // Splitting at the last blank lets font names hold blanks: "Helvetica Neue 14" gives the name
  // "Helvetica Neue" and size 14.
  const std::size_t blank = text.rfind(' ');
  if (blank == std::string_view::npos || blank == 0)
    return std::nullopt;
  const std::string_view name = text.substr(0, blank);
  const auto size = parseNumber(text.substr(blank + 1));
  // A blank at either end of the name means a doubled or leading blank, as in "Arial  12", and is
  // refused.
  if (!size || *size <= 0 || name.front() == ' ' || name.back() == ' ')
    return std::nullopt;
  if (name == "system")
    return FontDescription{FontDescription::Kind::system, {}, *size};
  if (name == "boldSystem")
    return FontDescription{FontDescription::Kind::boldSystem, {}, *size};
  return FontDescription{FontDescription::Kind::named, std::string(name), *size};
}

std::optional<gfx::Rect> parseRect(std::string_view text) {
  // An empty piece from a doubled blank fails parseNumber, which keeps the separators single.
  const auto parts = split(text, ' ');
  if (parts.size() != 4)
    return std::nullopt;
  double values[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const auto number = parseNumber(parts[i]);
    if (!number)
      return std::nullopt;
    values[i] = *number;
  }
  if (values[2] < 0 || values[3] < 0)
    return std::nullopt;
  return gfx::Rect(values[0], values[1], values[2], values[3]);
}

}  // namespace platform::ui::storyboard
