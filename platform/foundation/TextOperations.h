#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

// True when the needle occurs anywhere in the text, ignoring case (but not diacritics) as the
// current locale folds it. The empty needle matches nothing.
bool localizedCaseInsensitiveContains(std::string_view text, std::string_view needle);

// The text without white space and line breaks at either end.
std::string trimmingWhitespaceAndNewlines(std::string_view text);

// Every occurrence of `of` replaced by `with`, in one left-to-right pass over non-overlapping
// occurrences. An empty `of` changes nothing.
std::string replacingOccurrences(std::string_view text, std::string_view of, std::string_view with);

// The pieces between separators, empty ones kept: "" gives [""] and "a\n" gives ["a", ""].
std::vector<std::string> componentsSeparatedBy(std::string_view text, std::string_view separator);

// Ascending order of Unicode code points (byte order of UTF-8).
std::vector<std::string> sortedByCodePoints(std::vector<std::string> texts);

}  // namespace platform::foundation
