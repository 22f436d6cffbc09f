/*
 * Keeps the process's time zone identifier in a lazily created, mutex-guarded setting seeded from
 * ICU's host detection. setCurrent asks ICU to create the zone and stores the identifier text as
 * given only when ICU does not return its unknown zone.
 */
#include "platform/foundation/TimeZone.h"

#include <unicode/timezone.h>

#include <memory>

#include "platform/foundation/IcuText.h"
#include "platform/foundation/ProcessSetting.h"

namespace platform::foundation {

namespace {
std::string hostTimeZone() {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  return toUTF8(zone->getID(id));
}

ProcessSetting& currentTimeZone() {
  static ProcessSetting setting(hostTimeZone());
  return setting;
}
}  // namespace

TimeZone TimeZone::current() {
  return {currentTimeZone().get()};
}

bool TimeZone::setCurrent(std::string_view identifier) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toUnicode(identifier)));
  if (*zone == icu::TimeZone::getUnknown())
    return false;
  currentTimeZone().set(std::string(identifier));
  return true;
}

}  // namespace platform::foundation
