/*
 * Parses and builds absolute URLs as plain text. fromString checks the scheme syntax, the allowed
 * character set and each percent escape, then keeps the text unchanged. fileURL escapes a path
 * byte by byte, and scheme and path reread the stored text on every call.
 */
#include "platform/foundation/URL.h"

#include <cctype>

namespace platform::foundation {

namespace {
bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isAllowedInURL(unsigned char c) {
  static constexpr std::string_view kOther = ":/?#[]@!$&'()*+,;=%";
  return isUnreserved(c) || kOther.find(static_cast<char>(c)) != std::string_view::npos;
}
int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<URL> URL::fromString(std::string_view text) {
  const auto colon = text.find(':');
  // A leading colon, or no colon at all, means there is no scheme.
  if (colon == 0 || colon == std::string_view::npos)
    return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(text[0])))
    return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = text[i];
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
      return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    if (!isAllowedInURL(c))
      return std::nullopt;
    // A percent must be followed by two hex digits: "%2F" passes, while "%2" at the end or "%zz"
    // fails.
    if (c == '%' &&
        (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0)) {
      return std::nullopt;
    }
  }
  return URL(std::string(text));
}

URL URL::fileURL(std::string_view absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "file://";
  for (unsigned char c : absolutePath) {
    if (isUnreserved(c) || c == '/' || c == ':' || c == '@' || c == '!' || c == '$' || c == '&' ||
        c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' ||
        c == '=') {
      text += static_cast<char>(c);
    } else {
      text += '%';
      text += kHex[c >> 4];
      text += kHex[c & 15];
    }
  }
  return URL(std::move(text));
}

std::string URL::scheme() const {
  std::string out = text_.substr(0, text_.find(':'));
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string URL::path() const {
  // fromString and fileURL both guarantee a colon, so find never returns npos here.
  std::string_view rest = std::string_view(text_).substr(text_.find(':') + 1);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const auto slash = rest.find('/');
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  // Query and fragment are cut before decoding, so an escaped "%3F" stays part of the path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 &&
        hexValue(rest[i + 2]) >= 0) {
      // Two hex digits become one byte, e.g. "%2F" becomes '/'.
      out += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
      i += 2;
    } else {
      out += rest[i];
    }
  }
  return out;
}

}  // namespace platform::foundation
