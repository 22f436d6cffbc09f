#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"

namespace kandorell {

// Date texts of the result screen. Patterns are ICU's ("dd-MM-yyyy"); parsing is strict and uses
// the current locale, calendar and time zone.

// The date of the text in that pattern; absent when it does not parse. A text longer than any
// date is refused unread, as the parser's time grows with the square of a run of digits.
std::optional<platform::foundation::Date> parsedDate(const std::string& text,
                                                     const std::string& pattern);

// The date re-written from one pattern to another; the text unchanged when it does not parse.
std::string convertDate(const std::string& text, const std::string& from, const std::string& to);
// As convertDate, with a second try in "yyyy-MM-dd" when the text does not parse under `from`.
std::string convertDateWithFallback(const std::string& text, const std::string& from,
                                    const std::string& to);
// An answer's ISO time ("yyyy-MM-dd'T'HH:mm:ss.SSSZ") as "dd-MM-yyyy"; empty when it does not
// parse.
std::string formatIsoDate(const std::string& text);
// This year, "yyyy".
std::string currentYear();

// The dash-separated parts (empty ones dropped) a-b-c as c-b-a and as c-a-b; parts between the
// second and the last are left out. A text of fewer than two parts comes back unchanged.
std::string reverseDateParts(const std::string& text);
std::string rotateDateParts(const std::string& text);

}  // namespace kandorell
