#include "flow/result/DateOperations.h"

#include <vector>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TextOperations.h"

namespace kandorell {

namespace {
using platform::foundation::Date;
using platform::foundation::DateFormatter;

// Far above the longest date text in use, "1990-01-15T10:20:30.250+0000".
constexpr std::size_t kLongestDateText = 100;

std::string format(const Date& date, const std::string& pattern,
                   std::optional<platform::foundation::TimeZone> zone = std::nullopt) {
  DateFormatter formatter;
  formatter.dateFormat = pattern;
  formatter.timeZone = std::move(zone);
  return formatter.string(date);
}

std::vector<std::string> dateParts(const std::string& text) {
  std::vector<std::string> parts;
  for (auto& part : platform::foundation::componentsSeparatedBy(text, "-")) {
    if (!part.empty())
      parts.push_back(std::move(part));
  }
  return parts;
}

std::string joinedParts(const std::string& first, const std::string& second,
                        const std::string& third) {
  return first + "-" + second + "-" + third;
}
}  // namespace

std::optional<Date> parsedDate(const std::string& text, const std::string& pattern) {
  if (text.size() > kLongestDateText)
    return std::nullopt;
  DateFormatter formatter;
  formatter.dateFormat = pattern;
  return formatter.date(text);
}

std::string convertDate(const std::string& text, const std::string& from, const std::string& to) {
  const auto date = parsedDate(text, from);
  return date ? format(*date, to) : text;
}

std::string convertDateWithFallback(const std::string& text, const std::string& from,
                                    const std::string& to) {
  auto date = parsedDate(text, from);
  if (!date)
    date = parsedDate(text, "yyyy-MM-dd");
  return date ? format(*date, to) : text;
}

std::string formatIsoDate(const std::string& text) {
  // The service stamps dates as instants in UTC. ICU's strict "hh" takes 00 but refuses
  // 13-23, so every afternoon stamp would be lost: read "HH" (0-23). The day is taken in UTC, as
  // in another zone a stamp near midnight falls on the day before or after.
  const auto date = parsedDate(text, "yyyy-MM-dd'T'HH:mm:ss.SSSZ");
  return date ? format(*date, "dd-MM-yyyy", platform::foundation::TimeZone{"UTC"}) : std::string();
}

std::string currentYear() {
  return format(Date::now(), "yyyy");
}

std::string reverseDateParts(const std::string& text) {
  const auto parts = dateParts(text);
  return parts.size() < 2 ? text : joinedParts(parts.back(), parts[1], parts[0]);
}

std::string rotateDateParts(const std::string& text) {
  const auto parts = dateParts(text);
  return parts.size() < 2 ? text : joinedParts(parts.back(), parts[0], parts[1]);
}

}  // namespace kandorell
