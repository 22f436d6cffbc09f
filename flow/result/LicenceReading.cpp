/*
 * Turns a scanned driving licence into what the result screen shows and sends. This covers the
 * ordered display fields, the header's name and country-and-type text, the stored dates and
 * gender, and the document-capture request body. Licence dates come as bare digits. normalised
 * inserts dashes with dashed, tries day-first, then year-first, then month-first, and records
 * which pattern the year is read from, which age then uses. Values the licence lacks fall back to
 * those the screen already holds, passed in as LicenceScreenValues.
 */
#include "flow/result/LicenceReading.h"

#include <charconv>
#include <cstdint>

#include "core/Configuration.h"
#include "core/CountryAlpha3Codes.h"
#include "flow/result/DateOperations.h"
#include "flow/result/DisplayRows.h"

namespace kandorell {

namespace {
using platform::scanning::DriverLicense;
using Field = std::optional<std::string>;

const char* const kDriversLicence = "Driver's Licence";

// A field counts as given only when it is present and not empty.
bool given(const Field& field) {
  return field && !field->empty();
}

// The text with a dash after its character number `firstCut` and after `secondCut`, where it
// has that many characters (UTF-8 sequences are kept whole).
std::string dashed(const std::string& text, std::size_t firstCut, std::size_t secondCut) {
  // Characters are counted by UTF-8 lead bytes, meaning any byte whose top two bits are not 10.
  // For example, "15011990" with cuts 2 and 4 becomes "15-01-1990".
  std::string out;
  std::size_t characters = 0;
  const auto cutHere = [&] {
    if (characters == firstCut || characters == secondCut)
      out += '-';
  };
  for (const char byte : text) {
    const bool startsCharacter = (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    if (startsCharacter) {
      cutHere();
      ++characters;
    }
    out += byte;
  }
  // A dash is also added after the last character when the text is exactly a cut long: "1501"
  // becomes "15-01-". The empty trailing part is later dropped by the date-part helpers.
  cutHere();
  return out;
}

// A decimal whole number, the whole text.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leading spaces, a sign from_chars does not accept, trailing text, and values beyond the int64
  // range all give no number.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// A licence date in the form the screen keeps and the form it shows, with the dashed text and
// pattern that its year is read from.
struct LicenceDate {
  std::string stored;
  std::string display;
  std::string yearSource;
  std::string yearPattern;
};

enum class DateField { birth, expiryOrIssue };

// The licence gives its digits day first, year first or month first.
LicenceDate normalised(const std::string& raw, DateField field) {
  // The order of the tries matters. "15011990" reads day-first and is stored as "1990-01-15".
  // "19900115" fails day-first (month 90), so year-first gives "1990-01-15". "01151990" fails
  // both, so it is rotated from "01-15-1990" to "1990-01-15". A text such as "10111213" is valid
  // both day-first and year-first, and day-first wins.
  const std::string dayFirst = dashed(raw, 2, 4);
  const std::string yearFirst = dashed(raw, 4, 6);
  const bool readsDayFirst = field == DateField::birth
                                 ? parseDate(dayFirst, "dd-MM-yyyy")
                                 : parseDate(reverseDateParts(dayFirst), "yyyy-MM-dd");
  if (readsDayFirst) {
    const std::string reversed = reverseDateParts(dayFirst);
    return {reversed, convertDate(reversed, "dd-MM-yyyy", "yyyy-MM-dd"), dayFirst, "dd-MM-yyyy"};
  }
  if (parseDate(yearFirst, "yyyy-MM-dd"))
    return {yearFirst, yearFirst, yearFirst, "yyyy-MM-dd"};
  const std::string rotated = rotateDateParts(dayFirst);
  return {rotated, convertDate(rotated, "MM-dd-yyyy", "yyyy-MM-dd"), dayFirst, "MM-dd-yyyy"};
}

// Calendar years since the birth year; absent when the birth date reads as no date (a short
// text of digits would otherwise count as a year).
std::optional<std::int64_t> age(const LicenceDate& birth) {
  // The count is whole calendar years, not years since the birthday. For example, a yearSource of
  // "15-01-1990" with "dd-MM-yyyy" gives the year 1990, and in 2024 this would give 34 even before
  // 15 January.
  if (!parseDate(birth.yearSource, birth.yearPattern) && !parseDate(birth.yearSource, "yyyy-MM-dd"))
    return std::nullopt;
  const auto birthYear =
      wholeNumber(convertDateWithFallback(birth.yearSource, birth.yearPattern, "yyyy"));
  const auto thisYear = wholeNumber(currentYear());
  if (!birthYear || !thisYear)
    return std::nullopt;
  return *thisYear - *birthYear;
}

// True when both names are absent, or when both are present and empty. A missing first name with
// an empty middle name gives false, so the row is titled "Last Name".
bool showsFullName(const DriverLicense& licence) {
  const auto& first = licence.firstName;
  const auto& middle = licence.middleName;
  return (!first && !middle) || (first && middle && first->empty() && middle->empty());
}
}  // namespace

LicenceReading readLicence(const DriverLicense& licence) {
  return readLicence(licence, {});
}

// Display fields are appended in the order of the steps below, and that order is the order the
// screen lists them.
LicenceReading readLicence(const DriverLicense& licence, const LicenceScreenValues& kept) {
  LicenceReading reading;
  reading.docTypeText = kept.docTypeText;
  const auto show = [&reading](std::string key, std::string text) {
    reading.displayFields.emplace_back(std::move(key), std::move(text));
  };
  // The last name is shown even when absent, as an empty text, so the last-name row is always
  // present.
  const std::string lastName = licence.lastName.value_or("");

  if (given(licence.firstName)) {
    show("First Name", *licence.firstName);
    reading.name = *licence.firstName;
  }
  if (given(licence.middleName)) {
    show("Middle Name", *licence.middleName);
    reading.name += " " + *licence.middleName;
  }
  show(showsFullName(licence) ? "Full Name" : "Last Name", lastName);
  reading.name += " " + lastName;

  // Address rows appear in this order, not in the order of the licence's fields.
  const std::pair<const Field*, const char*> address[] = {{&licence.addressCity, "City"},
                                                          {&licence.addressState, "State"},
                                                          {&licence.addressZip, "Zip Code"},
                                                          {&licence.addressStreet, "Street Name"}};
  for (const auto& [field, key] : address) {
    if (given(*field))
      show(key, **field);
  }

  if (given(licence.birthDate)) {
    const LicenceDate birth = normalised(*licence.birthDate, DateField::birth);
    reading.dobText = birth.stored;
    show("Date of Birth", birth.display);
    // The Age row appears only when the birth date reads as a real date.
    if (const auto years = age(birth))
      show("Age", std::to_string(*years));
  }
  if (given(licence.issuingCountry)) {
    const std::string name = countryNameForAlpha3(*licence.issuingCountry);
    // An unknown alpha-3 code is shown as the code itself. This replaces the header text kept from
    // an earlier licence.
    reading.docTypeText = name.empty() ? *licence.issuingCountry : name;
    show("Country", reading.docTypeText);
  }
  if (given(licence.documentType)) {
    show("Document Type", kDriversLicence);
    // Without a country, the type is appended to the kept header text instead of to a new country
    // name.
    reading.docTypeText += std::string(", ") + kDriversLicence;
  }
  if (given(licence.expiryDate)) {
    const LicenceDate expiry = normalised(*licence.expiryDate, DateField::expiryOrIssue);
    reading.expiry = expiry.stored;
    show("Date of Expiry", expiry.display);
  }
  if (given(licence.gender)) {
    // "1" means male, and any other given value is shown as female.
    reading.genderText = *licence.gender == "1" ? "Male" : "Female";
    show("Gender", *reading.genderText);
  }
  if (given(licence.issueDate)) {
    const LicenceDate issue = normalised(*licence.issueDate, DateField::expiryOrIssue);
    reading.issue = issue.stored;
    show("Date of Issue", issue.display);
  }
  if (given(licence.licenseNumber))
    show("License Number", cleanedDocumentNumber(*licence.licenseNumber));

  // The dates and gender fall back to the kept screen values when this licence lacks them.
  // "fullName" carries the last name only. The image locations are added later.
  reading.documentCaptureBody = {
      {"publicMerchantID", currentMerchantId()},
      {"documentType", "drivers_license"},
      {"firstName", licence.firstName.value_or("")},
      {"lastName", lastName},
      {"middleName", licence.middleName.value_or("")},
      {"fullName", lastName},
      {"dateOfBirth", reading.dobText.value_or(kept.dobText)},
      {"dateOfExpiry", reading.expiry.value_or(kept.expiry)},
      {"dateOfIssue", reading.issue.value_or(kept.issue)},
      {"documentNumber", licence.licenseNumber.value_or("")},
      {"gender", reading.genderText.value_or(kept.genderText)},
      {"address", licence.addressStreet.value_or("")},
      {"components", "id_capture"},
  };
  return reading;
}

std::string countryNameForAlpha3(const std::string& code) {
  // This is a linear scan, and the first country with an exactly equal code wins.
  for (const auto& [name, alpha3] : countryAlpha3Codes()) {
    if (alpha3 == code)
      return name;
  }
  return {};
}

bool parseDate(const std::string& text, const std::string& format) {
  return parsedDate(text, format).has_value();
}

}  // namespace kandorell
