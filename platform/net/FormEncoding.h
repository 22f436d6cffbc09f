#pragma once

#include <string>

#include "platform/json/Value.h"

namespace platform::net {

// The application/x-www-form-urlencoded text of parameters, pairs in key order: a list gives
// repeated key[]=value pairs, a nested dictionary key[subkey]=value pairs, a boolean 1 or 0, a
// number its decimal text, null an empty value. Every byte but the unreserved characters
// (letters, digits, "-._~") is percent-escaped, brackets included.
std::string formURLEncode(const json::Dictionary& parameters);

// The percent-escaped form of a text, as used for each key and value above.
std::string percentEscape(std::string_view text);

}  // namespace platform::net
