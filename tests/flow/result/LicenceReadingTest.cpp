/*
 * Checks readLicence, which turns a parsed AAMVA driving licence into a LicenceReading. The
 * reading holds ordered display fields, header texts for the name, country and type, normalised
 * dates with an age, a gender word, and the JSON body sent for document capture. A second argument
 * of screen values supplies the dates, gender and document-type text the body and header fall back
 * on when the licence leaves them out. The fixture pins the virtual clock so ages are stable, and
 * sets the merchant id the body carries.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Configuration.h"
#include "flow/result/LicenceReading.h"
#include "platform/foundation/Date.h"
#include "platform/scanning/AamvaParser.h"
#include "tests/support/barcodes/BarcodeFixtures.h"

using namespace kandorell;
using platform::scanning::DriverLicense;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

class LicenceReadingTest : public testing::Test {
 protected:
  void SetUp() override {
    // Ages count to this day, so a birth on 1990-01-15 gives 36.
    platform::foundation::Date::setVirtualNow({1780315200});  // 2026-06-01 12:00 UTC
    // The merchant id is shared state; TearDown clears it so later tests start without it.
    currentMerchantId() = "merchant-7";
  }
  void TearDown() override { currentMerchantId().clear(); }
};

// This returns the first display field with the key, which tells a missing row apart from a row
// shown empty.
std::optional<std::string> shown(const LicenceReading& reading, const std::string& key) {
  for (const auto& [k, text] : reading.displayFields) {
    if (k == key)
      return text;
  }
  return std::nullopt;
}

// The licence carries a birth date and nothing else.
DriverLicense withBirthDate(std::string date) {
  DriverLicense licence;
  licence.birthDate = std::move(date);
  return licence;
}

}  // namespace

// The text is built from the support fixtures as version 9 with the sample elements, then parsed.
TEST_F(LicenceReadingTest, ReadsAnAamvaLicenceInTheScreensOrder) {
  const auto licence = platform::scanning::parseAamva(
      kd_test::aamvaText(9, "DL", kd_test::sampleLicenceElements(9)));
  ASSERT_TRUE(licence);
  const LicenceReading reading = readLicence(*licence);
  const Fields expected = {
      {"First Name", "JOHN"},
      {"Middle Name", "QUINCY"},
      {"Last Name", "DOE"},
      {"City", "SPRINGFIELD"},
      {"State", "IL"},
      {"Zip Code", "627010000"},
      {"Street Name", "123 MAIN STREET"},
      {"Date of Birth", "1990-01-15"},
      {"Age", "36"},
      {"Country", "United States of America (the)"},
      {"Document Type", "Driver's Licence"},
      {"Date of Expiry", "2030-01-15"},
      {"Gender", "Male"},
      {"Date of Issue", "2020-01-15"},
      {"License Number", "D123456789"},
  };
  EXPECT_EQ(reading.displayFields, expected);
  EXPECT_EQ(reading.name, "JOHN QUINCY DOE");
  // The header joins the country's full name and the document type with a comma.
  EXPECT_EQ(reading.docTypeText, "United States of America (the), Driver's Licence");
  EXPECT_EQ(reading.dobText, "1990-01-15");
  EXPECT_EQ(reading.expiry, "2030-01-15");
  EXPECT_EQ(reading.issue, "2020-01-15");
  EXPECT_EQ(reading.genderText, "Male");

  // The body's fullName holds only the last name, and its documentNumber keeps the raw number,
  // spaces and hyphen included.
  const platform::json::Dictionary body = {
      {"publicMerchantID", "merchant-7"},
      {"documentType", "drivers_license"},
      {"firstName", "JOHN"},
      {"lastName", "DOE"},
      {"middleName", "QUINCY"},
      {"fullName", "DOE"},
      {"dateOfBirth", "1990-01-15"},
      {"dateOfExpiry", "2030-01-15"},
      {"dateOfIssue", "2020-01-15"},
      {"documentNumber", "D123-456 789"},
      {"gender", "Male"},
      {"address", "123 MAIN STREET"},
      {"components", "id_capture"},
  };
  EXPECT_EQ(reading.documentCaptureBody, body);
}

// A version 8 licence has a year-first birth date, code "2" for the gender and a hyphenated
// number. Its country code CAN is shown as Canada.
TEST_F(LicenceReadingTest, ReadsAYearFirstAamvaLicenceWithoutMiddleName) {
  const std::vector<kd_test::AamvaElement> elements = {
      {"DCS", "TREMBLAY"}, {"DAC", "MARIE"}, {"DBB", "19900115"},   {"DBA", "20300115"},
      {"DCG", "CAN"},      {"DBC", "2"},     {"DAQ", "T1234-56789"}};
  const auto licence = platform::scanning::parseAamva(kd_test::aamvaText(8, "DL", elements));
  ASSERT_TRUE(licence);
  const LicenceReading reading = readLicence(*licence);
  const Fields expected = {
      {"First Name", "MARIE"},
      {"Last Name", "TREMBLAY"},
      {"Date of Birth", "1990-01-15"},
      {"Age", "36"},
      {"Country", "Canada"},
      {"Document Type", "Driver's Licence"},
      {"Date of Expiry", "2030-01-15"},
      {"Gender", "Female"},
      {"License Number", "T123456789"},
  };
  EXPECT_EQ(reading.displayFields, expected);
  EXPECT_EQ(reading.name, "MARIE TREMBLAY");
  EXPECT_EQ(reading.docTypeText, "Canada, Driver's Licence");
  // Missing middle name and issue date still appear in the body, as empty texts.
  EXPECT_EQ(reading.documentCaptureBody.at("middleName"), "");
  EXPECT_EQ(reading.documentCaptureBody.at("dateOfIssue"), "");
}

// Eight digits are tried day first, then month first, then year first. So "01021990" reads as 1
// February, and "20121005" reads as day 20, month 12, year 1005. A text that reads as no date is
// still stored, rearranged, with no age; "99999999" becomes "9999-99-99".
TEST_F(LicenceReadingTest, BirthDatesInEachDigitOrder) {
  const struct {
    std::string raw, stored;
    std::optional<std::string> age;
  } cases[] = {
      {"15011990", "1990-01-15", "36"},    // day first
      {"01151990", "1990-01-15", "36"},    // month first, day above 12
      {"01021990", "1990-02-01", "36"},    // month first but readable day first
      {"19900115", "1990-01-15", "36"},    // year first
      {"20121005", "1005-12-20", "1021"},  // year first, but its start reads as a day and month
      {"99999999", "9999-99-99", std::nullopt},
      {"abc", "c-ab-c", std::nullopt},
      {"1", "1", std::nullopt},
      {"12", "12-", std::nullopt},
      {"1-1-1990", "1990-1-1", std::nullopt},
      {"15\xc3\xa9"
       "01199\xff",
       "1199\xff-15-\xc3\xa9"
       "0",
       std::nullopt},
  };
  for (const auto& c : cases) {
    const LicenceReading reading = readLicence(withBirthDate(c.raw));
    EXPECT_EQ(reading.dobText, c.stored) << c.raw;
    EXPECT_EQ(shown(reading, "Date of Birth"), c.stored) << c.raw;
    EXPECT_EQ(shown(reading, "Age"), c.age) << c.raw;
  }
}

// 100000 nines, an eight-byte text holding a NUL, 16 digits and dash-only pieces are all still
// stored as birth and expiry dates, never with an age.
TEST_F(LicenceReadingTest, HugeAndHostileDatesAreKeptWithoutAnAge) {
  for (const std::string& raw : {std::string(100000, '9'),
                                 std::string("15\0"
                                             "011990",
                                             8),
                                 std::string("1501199015011990"), std::string("-1-1-1-1-")}) {
    DriverLicense licence = withBirthDate(raw);
    licence.expiryDate = raw;
    const LicenceReading reading = readLicence(licence);
    ASSERT_TRUE(reading.dobText && reading.expiry);
    // Only the first 20 characters go into the failure message.
    EXPECT_FALSE(shown(reading, "Age")) << raw.substr(0, 20);
    EXPECT_EQ(reading.documentCaptureBody.at("dateOfBirth"), *reading.dobText);
  }
}

// Expiry and issue dates are read in the same orders, and only a birth date ever adds an Age row.
TEST_F(LicenceReadingTest, ExpiryAndIssueDatesTakeTheSameOrdersAndNoAge) {
  const struct {
    std::string raw, stored;
  } cases[] = {
      {"15012030", "2030-01-15"},
      {"01152030", "2030-01-15"},
      {"20300115", "2030-01-15"},
      {"99999999", "9999-99-99"},
  };
  for (const auto& c : cases) {
    DriverLicense licence;
    licence.expiryDate = c.raw;
    licence.issueDate = c.raw;
    const LicenceReading reading = readLicence(licence);
    EXPECT_EQ(reading.expiry, c.stored) << c.raw;
    EXPECT_EQ(reading.issue, c.stored) << c.raw;
    EXPECT_EQ(shown(reading, "Date of Expiry"), c.stored) << c.raw;
    EXPECT_EQ(shown(reading, "Date of Issue"), c.stored) << c.raw;
    EXPECT_FALSE(shown(reading, "Age"));
  }
}

TEST_F(LicenceReadingTest, NamesDecideTheLastNameKeyAndTheHeader) {
  const struct {
    std::optional<std::string> first, middle, last;
    Fields fields;
    std::string name;
  } cases[] = {
      {"JOHN", std::nullopt, "DOE", {{"First Name", "JOHN"}, {"Last Name", "DOE"}}, "JOHN DOE"},
      {std::nullopt, std::nullopt, "DOE", {{"Full Name", "DOE"}}, " DOE"},
      {"", "", "DOE", {{"Full Name", "DOE"}}, " DOE"},
      {std::nullopt, "", "DOE", {{"Last Name", "DOE"}}, " DOE"},
      {std::nullopt, "Q", std::nullopt, {{"Middle Name", "Q"}, {"Last Name", ""}}, " Q "},
      {std::nullopt, std::nullopt, std::nullopt, {{"Full Name", ""}}, " "},
  };
  // The header name is the first name, a space, then the middle name and a space only when the
  // middle is non-empty, then the last. Absent parts count as empty, so a middle of "Q" alone
  // gives " Q ". Whether the last name shows as Last Name or Full Name depends on which parts are
  // present, as the table gives.
  for (const auto& c : cases) {
    DriverLicense licence;
    licence.firstName = c.first;
    licence.middleName = c.middle;
    licence.lastName = c.last;
    const LicenceReading reading = readLicence(licence);
    EXPECT_EQ(reading.displayFields, c.fields) << c.name;
    EXPECT_EQ(reading.name, c.name);
    EXPECT_EQ(reading.documentCaptureBody.at("fullName"), c.last.value_or(""));
  }
}

// Only "1" gives Male; any other non-empty code, even "9", "M" or " 1", gives Female. An empty or
// absent code gives neither a gender nor a row.
TEST_F(LicenceReadingTest, GenderCodes) {
  const struct {
    std::optional<std::string> code, gender;
  } cases[] = {
      {"1", "Male"},
      {"2", "Female"},
      {"9", "Female"},
      {"M", "Female"},
      {" 1", "Female"},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    DriverLicense licence;
    licence.gender = c.code;
    const LicenceReading reading = readLicence(licence);
    EXPECT_EQ(reading.genderText, c.gender) << c.code.value_or("absent");
    EXPECT_EQ(shown(reading, "Gender"), c.gender);
  }
}

// A known upper-case alpha-3 code shows its country's name, and any other code shows as given.
// When the country is absent or empty, the screen's kept text takes its place. ", Driver's
// Licence" follows only a non-empty type, even after an empty country.
TEST_F(LicenceReadingTest, CountryAndDocumentTypeMakeTheHeaderLine) {
  const struct {
    std::optional<std::string> country, type;
    std::string kept, shownCountry, docTypeText;
  } cases[] = {
      {"USA", std::nullopt, "", "United States of America (the)", "United States of America (the)"},
      {"XYZ", "DL", "", "XYZ", "XYZ, Driver's Licence"},
      {"usa", std::nullopt, "", "usa", "usa"},
      {std::nullopt, "DL", "", "", ", Driver's Licence"},
      {std::nullopt, "DL", "Canada", "", "Canada, Driver's Licence"},
      {"", "", "Canada", "", "Canada"},
  };
  for (const auto& c : cases) {
    DriverLicense licence;
    licence.issuingCountry = c.country;
    licence.documentType = c.type;
    LicenceScreenValues kept;
    kept.docTypeText = c.kept;
    const LicenceReading reading = readLicence(licence, kept);
    EXPECT_EQ(shown(reading, "Country").value_or(""), c.shownCountry);
    EXPECT_EQ(reading.docTypeText, c.docTypeText);
    EXPECT_EQ(shown(reading, "Document Type").has_value(), c.type && !c.type->empty());
  }
  EXPECT_EQ(countryNameForAlpha3("GBR"),
            "United Kingdom of Great Britain and Northern Ireland (the)");
  EXPECT_EQ(countryNameForAlpha3("gbr"), "");
  EXPECT_EQ(countryNameForAlpha3(""), "");
}

// The body keeps the raw number. Display drops spaces, hyphens and apostrophes, but a number with
// a leading or trailing hyphen, or two in a row, is shown unchanged, and spaces alone show as
// empty.
TEST_F(LicenceReadingTest, LicenceNumberIsCleanedForShowingOnly) {
  const struct {
    std::string number, cleaned;
  } cases[] = {
      {"D123-456 789", "D123456789"},
      {"O'NEIL 12", "ONEIL12"},
      {"-12-", "-12-"},
      {"A--1", "A--1"},
      {"  ", ""},
  };
  for (const auto& c : cases) {
    DriverLicense licence;
    licence.licenseNumber = c.number;
    const LicenceReading reading = readLicence(licence);
    EXPECT_EQ(shown(reading, "License Number"), c.cleaned) << c.number;
    EXPECT_EQ(reading.documentCaptureBody.at("documentNumber"), c.number);
  }
}

// Absent and empty fields behave alike: one empty Full Name row and no dates or gender on the
// reading. The body and header fall back to the kept screen values.
TEST_F(LicenceReadingTest, EmptyAndAbsentFieldsWriteNothingAndKeepTheScreensValues) {
  DriverLicense empty;
  empty.firstName = empty.middleName = empty.lastName = "";
  empty.addressCity = empty.addressState = empty.addressZip = empty.addressStreet = "";
  empty.birthDate = empty.issuingCountry = empty.documentType = empty.expiryDate = "";
  empty.gender = empty.issueDate = empty.licenseNumber = "";
  const LicenceScreenValues kept{"1990-01-15", "2030-01-15", "2020-01-15", "Male", "Canada"};

  for (const DriverLicense& licence : {DriverLicense{}, empty}) {
    const LicenceReading reading = readLicence(licence, kept);
    EXPECT_EQ(reading.displayFields, (Fields{{"Full Name", ""}}));
    EXPECT_FALSE(reading.dobText || reading.expiry || reading.issue || reading.genderText);
    EXPECT_EQ(reading.docTypeText, "Canada");
    const platform::json::Dictionary body = {
        {"publicMerchantID", "merchant-7"},
        {"documentType", "drivers_license"},
        {"firstName", ""},
        {"lastName", ""},
        {"middleName", ""},
        {"fullName", ""},
        {"dateOfBirth", "1990-01-15"},
        {"dateOfExpiry", "2030-01-15"},
        {"dateOfIssue", "2020-01-15"},
        {"documentNumber", ""},
        {"gender", "Male"},
        {"address", ""},
        {"components", "id_capture"},
    };
    EXPECT_EQ(reading.documentCaptureBody, body);
  }
  // With no kept values, the body's birth date is empty.
  EXPECT_EQ(readLicence(DriverLicense{}).documentCaptureBody.at("dateOfBirth"), "");
}
