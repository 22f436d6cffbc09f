#pragma once

#include <span>
#include <string_view>

#include "platform/scanning/DriverLicense.h"

namespace kd_test {

// Licence texts as cards of each version write them, in the forms they take in the field, with
// what the holder's record should hold.
struct AamvaCardText {
  std::string_view form;
  std::string_view text;
  platform::scanning::DriverLicense licence;
};

std::span<const AamvaCardText> aamvaCardTexts();

}  // namespace kd_test
