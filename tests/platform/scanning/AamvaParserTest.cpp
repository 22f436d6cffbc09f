/*
 * Tests of the AAMVA parser against generated texts for every version and against the hand-written
 * card texts. The checks cover field-by-field equality with the expected record, that
 * `isAamvaText` agrees with whether a licence comes back, splitting of the one-element name,
 * rejection of non-AAMVA text, absent or unreadable fields, tolerance of bad subfile headers,
 * truncation at every length, and megabyte-sized input. The `PrintTo` overload makes gtest print a
 * failing record through `description()`, and `kFields` lets the cut tests compare every field in
 * a loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/scanning/AamvaParser.h"
#include "tests/platform/scanning/AamvaCardTexts.h"
#include "tests/support/barcodes/BarcodeFixtures.h"

namespace platform::scanning {
// Failures show the fields rather than the bytes.
void PrintTo(const DriverLicense& licence, std::ostream* out) {
  *out << licence.description();
}
}  // namespace platform::scanning

using platform::scanning::DriverLicense;
using platform::scanning::parseAamva;

namespace {

using Field = std::optional<std::string> DriverLicense::*;
// The fourteen optional string fields of the record, compared one by one in the truncation tests;
// a field missing here goes unchecked there.
constexpr Field kFields[] = {
    &DriverLicense::firstName,     &DriverLicense::middleName,    &DriverLicense::lastName,
    &DriverLicense::addressCity,   &DriverLicense::addressState,  &DriverLicense::addressZip,
    &DriverLicense::addressStreet, &DriverLicense::birthDate,     &DriverLicense::issuingCountry,
    &DriverLicense::documentType,  &DriverLicense::expiryDate,    &DriverLicense::gender,
    &DriverLicense::issueDate,     &DriverLicense::licenseNumber,
};

// A "DL" text of the given version carrying the fixture's sample elements, which should always
// parse to `sampleLicence()`.
std::string sampleText(int version) {
  return kd_test::aamvaText(version, "DL", kd_test::sampleLicenceElements(version));
}

}  // namespace

TEST(AamvaParser, ReadsEveryFieldOfEveryVersion) {
  // The version is streamed into the failure message, so a mismatch names the version that failed.
  for (int version = 1; version <= 10; ++version) {
    EXPECT_EQ(parseAamva(sampleText(version)), kd_test::sampleLicence()) << version;
  }
}

TEST(AamvaParser, ReadsCardsOfEveryVersionAsTheyAreWritten) {
  for (const auto& card : kd_test::aamvaCardTexts()) {
    EXPECT_EQ(parseAamva(card.text), card.licence) << card.form;
    // Each card text must also pass the quick recognizer, so it never rejects a text that the
    // parser reads.
    EXPECT_TRUE(platform::scanning::isAamvaText(card.text)) << card.form;
  }
}

TEST(AamvaParser, SplitsTheOneElementNameIntoItsParts) {
  struct Case {
    const char* fullName;
    std::optional<std::string> last, first, middle;
  };
  // DAA is split at commas into last, first and middle names, and only the first three parts
  // count: "DOE,JOHN,QUINCY,III" drops "III". An empty part gives an absent field, as with ",JOHN"
  // and "DOE,,QUINCY". Without commas the name splits at spaces, and a run of spaces counts once.
  // An empty DAA still gives an empty, present last name.
  const Case cases[] = {
      {"DOE,JOHN,QUINCY", "DOE", "JOHN", "QUINCY"},
      {"DOE,JOHN", "DOE", "JOHN", std::nullopt},
      {"DOE", "DOE", std::nullopt, std::nullopt},
      {"DOE,,QUINCY", "DOE", std::nullopt, "QUINCY"},
      {",JOHN", std::nullopt, "JOHN", std::nullopt},
      {"DOE,JOHN,QUINCY,III", "DOE", "JOHN", "QUINCY"},
      {"VAN DER BERG,ANNA", "VAN DER BERG", "ANNA", std::nullopt},
      {"DOE  JOHN QUINCY", "DOE", "JOHN", "QUINCY"},
      {"", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto licence = parseAamva(kd_test::aamvaText(1, "DL", {{"DAA", c.fullName}}));
    ASSERT_TRUE(licence);
    EXPECT_EQ(licence->lastName, c.last) << c.fullName;
    EXPECT_EQ(licence->firstName, c.first) << c.fullName;
    EXPECT_EQ(licence->middleName, c.middle) << c.fullName;
  }
}

TEST(AamvaParser, TextThatIsNotAamvaGivesNoLicence) {
  // Rejected texts: empty, a lone "@", a wrong file type ("ANSX"), a header without the file type,
  // too many line breaks before it, bare elements with no header, and an "@" that is not the first
  // character.
  for (const std::string text :
       {"", "@", "hello", "@\n\x1e\rANSX 636014", "https://example.com", "@\r\n\r\n\x1e\rhello",
        "@\n\n\n\n\n\n\nANSI 636014", "DLDAQ123\nDCSDOE\r", "user@\r\n\x1e\rANSI 636014"}) {
    EXPECT_FALSE(parseAamva(text)) << text;
    EXPECT_FALSE(platform::scanning::isAamvaText(text)) << text;
  }
}

TEST(AamvaParser, MissingAndUnreadableFieldsAreAbsent) {
  // A version 9 ID text with a valid UTF-8 last name, a first name that is not UTF-8, a middle
  // name with a control byte, a licence number given twice and an empty birth date.
  const std::string text = kd_test::aamvaText(9, "ID",
                                              {{"DCS", "MU\xc3\x91OZ"},
                                               {"DAC", "ANA\xff"},
                                               {"DAD", "MAR\x01IA"},
                                               {"DAQ", "X1"},
                                               {"DAQ", "X2"},
                                               {"DBB", ""}});
  const auto licence = parseAamva(text);
  ASSERT_TRUE(licence);
  EXPECT_EQ(licence->lastName, "MU\xc3\x91OZ");
  EXPECT_EQ(licence->firstName, std::nullopt);   // not UTF-8
  EXPECT_EQ(licence->middleName, std::nullopt);  // a control character
  EXPECT_EQ(licence->licenseNumber, "X1");       // the first of a repeated element
  EXPECT_EQ(licence->birthDate, "");             // present but empty
  EXPECT_EQ(licence->documentType, "ID");
  for (Field absent :
       {&DriverLicense::addressCity, &DriverLicense::addressState, &DriverLicense::addressZip,
        &DriverLicense::addressStreet, &DriverLicense::issuingCountry, &DriverLicense::expiryDate,
        &DriverLicense::gender, &DriverLicense::issueDate}) {
    EXPECT_EQ((*licence).*absent, std::nullopt);
  }
}

TEST(AamvaParser, FindsTheSubfileDespiteWrongOffsetsLengthsAndCutHeaders) {
  const std::string good = sampleText(8);
  // "DL0" is taken as the start of the subfile designator: two letters, then four digits of offset
  // and four of length, which the edits below rewrite.
  const std::size_t designator = good.find("DL0");
  ASSERT_NE(designator, std::string::npos);

  std::string wrongOffset = good;
  wrongOffset.replace(designator + 2, 4, "0007");
  std::string wrongLength = good;
  wrongLength.replace(designator + 6, 4, "0012");
  std::string beyondEnd = good;
  beyondEnd.replace(designator + 2, 8, "99999999");
  // Keeps "DL" and the first two offset digits, then skips six characters: the last two offset
  // digits and all four length digits.
  std::string cutHeader = good.substr(0, designator + 4) + good.substr(designator + 10);
  // Points at "DOE" inside the element "DCSDOE", which looks like an element of its own.
  std::string intoValue = good;
  intoValue.replace(designator + 2, 4, std::to_string(good.find("DOE")));

  // In every variant the parser must fall back to finding the subfile in the text itself and give
  // the full record.
  for (const std::string& text : {wrongOffset, wrongLength, beyondEnd, cutHeader, intoValue}) {
    EXPECT_EQ(parseAamva(text), kd_test::sampleLicence());
  }
}

TEST(AamvaParser, CutTextGivesWholeFieldsOrNone) {
  const std::string good = sampleText(10);
  const DriverLicense full = kd_test::sampleLicence();
  // From length 9, just past "ANSI ", every prefix must give a licence. Each of its fields must be
  // absent or exactly the full value, so a cut in the middle of a value drops that field here.
  for (std::size_t length = 9; length < good.size(); ++length) {
    const auto licence = parseAamva(std::string_view(good).substr(0, length));
    ASSERT_TRUE(licence) << length;
    for (Field field : kFields) {
      EXPECT_TRUE(!((*licence).*field) || (*licence).*field == full.*field) << length;
    }
  }
  // Twelve characters hold no element, so the result is a licence with every field empty.
  EXPECT_EQ(parseAamva(good.substr(0, 12)), DriverLicense{});
}

// A field of a cut text is absent or what the whole text holds, cut at most at its end.
TEST(AamvaParser, CutCardTextsNeverGiveAnotherElementsBytes) {
  for (const auto& card : kd_test::aamvaCardTexts()) {
    // `find` returns npos, the largest size_t, for whichever marker is absent, so `min` picks the
    // one that is present. With "ANSI " at index 4, as in "@\n\x1e\rANSI ", the loop starts at
    // length 9.
    const std::size_t fileTypeEnd = std::min(card.text.find("ANSI "), card.text.find("AAMVA")) + 5;
    for (std::size_t length = fileTypeEnd; length < card.text.size(); ++length) {
      const auto licence = parseAamva(card.text.substr(0, length));
      ASSERT_TRUE(licence) << card.form << " " << length;
      for (Field field : kFields) {
        const auto& cut = (*licence).*field;
        const auto& whole = card.licence.*field;
        // For the hand-written cards a cut field may be a prefix of the whole value, but never
        // bytes that the whole text does not put in that field.
        EXPECT_TRUE(!cut || (whole && whole->starts_with(*cut))) << card.form << " " << length;
      }
    }
  }
}

TEST(AamvaParser, HugeInputIsReadInFull) {
  const std::string good = sampleText(10);
  // `substr` drops the text's last character. Then a 1,048,576-byte DAH element that the record
  // does not use is appended, and the known fields must still come out whole.
  const std::string longElement =
      good.substr(0, good.size() - 1) + "\nDAH" + std::string(1 << 20, 'A') + "\r";
  EXPECT_EQ(parseAamva(longElement), kd_test::sampleLicence());
  const std::string separators = "@\n\x1e\rANSI " + std::string(1 << 20, '\x1e');
  // A megabyte of 0x1E bytes after the file type gives an empty record, not a failure.
  EXPECT_EQ(parseAamva(separators), DriverLicense{});
  std::string binary(1 << 20, '\0');
  // The bytes cycle through values below 251, so the data holds NULs and control bytes throughout.
  // Only the document type from the header survives.
  for (std::size_t i = 0; i < binary.size(); ++i)
    binary[i] = static_cast<char>(i * 131 % 251);
  DriverLicense onlyType;
  onlyType.documentType = "DL";
  EXPECT_EQ(parseAamva("@\n\x1e\rANSI 636014100001DL00310099DLDAQ" + binary), onlyType);
}
