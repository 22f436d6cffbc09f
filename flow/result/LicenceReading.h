#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Value.h"
#include "platform/scanning/DriverLicense.h"

namespace kandorell {

// What the result screen holds from an earlier licence on it; a licence that lacks a field
// leaves these as they are.
struct LicenceScreenValues {
  std::string dobText, expiry, issue, genderText;
  std::string docTypeText;  // the header row's country and type as it stands
};

// A driving licence's fields as the result screen shows and sends them.
struct LicenceReading {
  // Display key -> text, in the order they are set: only the licence's given fields, and the
  // last-name key ("Last Name" or "Full Name") always.
  std::vector<std::pair<std::string, std::string>> displayFields;
  // The document-capture request's thirteen entries, before the image locations.
  platform::json::Dictionary documentCaptureBody;
  // The dates as "yyyy-MM-dd" and the gender; absent when the licence lacks them, and the
  // screen keeps its value.
  std::optional<std::string> dobText, expiry, issue, genderText;
  std::string name;         // the header row's name
  std::string docTypeText;  // the header row's country and type
};

LicenceReading readLicence(const platform::scanning::DriverLicense& licence);
LicenceReading readLicence(const platform::scanning::DriverLicense& licence,
                           const LicenceScreenValues& kept);

// The name of the country with that ISO alpha-3 code (exact and case-sensitive); empty when no
// country has it.
std::string countryNameForAlpha3(const std::string& code);

// Whether the text is a real date in that pattern (strict, current locale and time zone).
bool parseDate(const std::string& text, const std::string& format);

}  // namespace kandorell
