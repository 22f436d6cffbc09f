/*
 * Turns a parameter dictionary into form-URL-encoded text by walking each value recursively. Lists
 * and dictionaries only extend the key with brackets, and each scalar reached appends one escaped
 * key=value pair, with ampersands between pairs.
 */
#include "platform/net/FormEncoding.h"

#include <charconv>

namespace platform::net {

namespace {

std::string numberText(const json::Value& value) {
  // Integers print exactly; other numbers use to_chars' shortest round-trip form, so 0.5 becomes
  // "0.5".
  if (value.kind() == json::Value::Kind::integer)
    return std::to_string(value.intValue());
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.doubleValue());
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string scalarText(const json::Value& value) {
  switch (value.kind()) {
    case json::Value::Kind::boolean:
      return value.boolValue() ? "1" : "0";
    case json::Value::Kind::integer:
    case json::Value::Kind::number:
      return numberText(value);
    case json::Value::Kind::text:
      return *value.text();
    default:
      // Null, and any container kind that reaches here, gives an empty value, so the pair still
      // appears as "key=".
      return {};
  }
}

void appendPairs(std::string& out, const std::string& key, const json::Value& value) {
  if (const auto* list = value.array()) {
    for (const auto& element : *list)
      appendPairs(out, key + "[]", element);
    return;
  }
  if (const auto* dictionary = value.dictionary()) {
    for (const auto& [subkey, element] : *dictionary) {
      appendPairs(out, key + "[" + subkey + "]", element);
    }
    return;
  }
  // The ampersand goes before every pair but the first of the whole text; an empty list or
  // dictionary adds nothing at all.
  if (!out.empty())
    out += '&';
  out += percentEscape(key);
  out += '=';
  out += percentEscape(scalarText(value));
}

}  // namespace

std::string percentEscape(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      // High nibble, then low nibble, in uppercase: a space (0x20) becomes %20, and the byte 0xE9
      // becomes %E9.
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    }
  }
  return out;
}

std::string formURLEncode(const json::Dictionary& parameters) {
  std::string out;
  for (const auto& [key, value] : parameters)
    appendPairs(out, key, value);
  return out;
}

}  // namespace platform::net
