#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

namespace platform::foundation {

// Converts between dates and texts with a fixed pattern (ICU / TR35 symbols, e.g. "dd-MM-yyyy").
// Each conversion uses the current locale, its calendar and the formatter's time zone (the
// current one unless set).
class DateFormatter {
 public:
  std::string dateFormat;
  std::optional<TimeZone> timeZone;

  // Strict: absent unless the whole text matches the pattern and names a real date (no month
  // above 12, no day beyond its month), and for a pattern ICU rejects.
  std::optional<Date> date(std::string_view from) const;
  // Empty for a pattern ICU rejects and for a date that is not a finite number.
  std::string string(const Date& from) const;
};

}  // namespace platform::foundation
