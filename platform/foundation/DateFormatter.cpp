/*
 * Converts between Date and text. Each call builds a fresh ICU SimpleDateFormat from the pattern,
 * the current locale and the formatter's or the current time zone. Nothing is cached, so a change
 * to the pattern, the zone or the current locale takes effect on the next call.
 */
#include "platform/foundation/DateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

namespace platform::foundation {

namespace {
std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern,
                                                  const std::optional<TimeZone>& zone) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(Locale::current().identifier.c_str());
  auto format = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), locale, status);
  if (U_FAILURE(status))
    return nullptr;
  // adoptTimeZone takes ownership of the zone that createTimeZone allocates.
  format->adoptTimeZone(
      icu::TimeZone::createTimeZone(toUnicode(zone.value_or(TimeZone::current()).identifier)));
  // Strict parsing rejects out-of-range fields such as month 13 instead of rolling them into the
  // next year.
  format->setLenient(false);
  return format;
}
}  // namespace

std::optional<Date> DateFormatter::date(std::string_view from) const {
  const auto format = makeFormat(dateFormat, timeZone);
  if (!format)
    return std::nullopt;
  const icu::UnicodeString text = toUnicode(from);
  icu::ParsePosition position(0);
  const UDate parsed = format->parse(text, position);
  // The parse must consume the whole text: "01-02-2024x" with "dd-MM-yyyy" stops before "x", so
  // the index falls short of the length and the result is absent.
  if (position.getErrorIndex() >= 0 || position.getIndex() != text.length())
    return std::nullopt;
  // A UDate counts milliseconds since 1970, hence the division here and the multiplication in
  // string().
  return Date{parsed / 1000.0};
}

std::string DateFormatter::string(const Date& from) const {
  // Infinite and NaN dates are turned away before they reach ICU.
  if (!std::isfinite(from.timeIntervalSince1970))
    return {};
  const auto format = makeFormat(dateFormat, timeZone);
  if (!format)
    return {};
  icu::UnicodeString text;
  format->format(from.timeIntervalSince1970 * 1000.0, text);
  return toUTF8(text);
}

}  // namespace platform::foundation
