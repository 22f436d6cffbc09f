#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// The whole file's bytes; absent when it cannot be opened or read, or is not a regular file.
std::optional<std::string> readFile(std::string_view path);

// The whole file as UTF-8 text, without a leading byte order mark; absent when it cannot be
// opened or read, is not a regular file, or is not valid UTF-8.
std::optional<std::string> readTextFile(std::string_view path);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUTF8(std::string_view bytes);

}  // namespace platform::foundation
