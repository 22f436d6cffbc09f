#include "flow/result/DateOperations.h"

#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TextOperations.h"

namespace kandorell {

namespace {
using platform::foundation::Date;
using platform::foundation::DateFormatter;

std::optional<Date> parse(const std::string& text, const std::string& pattern) {
  DateFormatter formatter;
  formatter.dateFormat = pattern;
  return formatter.date(text);
}

std::string format(const Date& date, const std::string& pattern) {
  DateFormatter formatter;
  formatter.dateFormat = pattern;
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

std::string convertDate(const std::string& text, const std::string& from, const std::string& to) {
  const auto date = parse(text, from);
  return date ? format(*date, to) : text;
}

std::string convertDateWithFallback(const std::string& text, const std::string& from,
                                    const std::string& to) {
  auto date = parse(text, from);
  if (!date)
    date = parse(text, "yyyy-MM-dd");
  return date ? format(*date, to) : text;
}

std::string formatIsoDate(const std::string& text) {
  const auto date = parse(text, "yyyy-MM-dd'T'hh:mm:ss.SSSZ");
  return date ? format(*date, "dd-MM-yyyy") : std::string();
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
