/*
 * Keeps the process's locale identifier in one lazily created, mutex-guarded setting, seeded from
 * ICU's default locale on first use. setCurrent stores ICU's normalized name only after ICU parses
 * the identifier and finds a language in it.
 */
#include "platform/foundation/Locale.h"

#include <unicode/locid.h>

#include "platform/foundation/ProcessSetting.h"

namespace platform::foundation {

namespace {
ProcessSetting& currentLocale() {
  static ProcessSetting setting(icu::Locale::getDefault().getName());
  return setting;
}
}  // namespace

Locale Locale::current() {
  return {currentLocale().get()};
}

bool Locale::setCurrent(std::string_view identifier) {
  const icu::Locale locale(std::string(identifier).c_str());
  if (locale.isBogus() || std::string_view(locale.getLanguage()).empty())
    return false;
  currentLocale().set(locale.getName());
  return true;
}

}  // namespace platform::foundation
