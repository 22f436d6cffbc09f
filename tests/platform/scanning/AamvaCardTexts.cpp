/*
 * Builds the table of sample licence texts, each with a label for its form and the record a parser
 * should produce from it. The texts cover versions 1 to 10 and field quirks: names in one element
 * split by commas or spaces, separate name elements next to a one-element name, subfile offsets
 * past the end or wrong, a missing subfile type, a jurisdiction subfile placed first, and elements
 * ended by LF, CR, LF+CR or CR+LF. Each expected record comes from `holder`, which sets only the
 * fields it is given. The table is built once and handed out as a span over static storage.
 */
#include "tests/platform/scanning/AamvaCardTexts.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace kd_test {

namespace {

using L = platform::scanning::DriverLicense;
using Field = std::optional<std::string> L::*;

// Sets each listed member through its pointer-to-member and leaves every other optional field
// empty. If a field is listed twice, the later value wins. A listed empty string gives a present
// but empty field, as the version 6 card does for its middle name, which is different from an
// absent one.
L holder(std::initializer_list<std::pair<Field, const char*>> fields) {
  L licence;
  for (const auto& [field, value] : fields)
    licence.*field = value;
  return licence;
}

}  // namespace

// The array is a function-local static, so it is built on the first call and lives for the rest of
// the program. The `string_view` members point at string literals, so the span and its views stay
// valid after the call returns. The expected records show several rules the parser must follow. An
// empty DAD does not clear a middle name that was taken from DAA, while on a card without DAA it
// gives "". Trailing spaces after a value are dropped ("958160000  " becomes "958160000"). A DAQ
// inside a jurisdiction subfile does not become the licence number. The document type comes from
// the header designator even when the subfile data leaves it off.
std::span<const AamvaCardText> aamvaCardTexts() {
  // Dates are year first in version 1 and on Canadian cards, month first on later US cards.
  static const AamvaCardText texts[] = {
      {"version 1, the name in one element with commas",
       "@\n\x1e\rANSI 6360200101DL00290136"
       "DLDAQ071234567\n"
       "DAAPUBLIC,JOHN,QUINCY\n"
       "DAG1560 ELM AVE\n"
       "DAIDENVER\n"
       "DAJCO\n"
       "DAK80202-0000\n"
       "DARR\n"
       "DBA20250704\n"
       "DBB19800704\n"
       "DBC1\n"
       "DBD20200704\n"
       "DAU510\r",
       holder({{&L::firstName, "JOHN"},
               {&L::middleName, "QUINCY"},
               {&L::lastName, "PUBLIC"},
               {&L::addressCity, "DENVER"},
               {&L::addressState, "CO"},
               {&L::addressZip, "80202-0000"},
               {&L::addressStreet, "1560 ELM AVE"},
               {&L::birthDate, "19800704"},
               {&L::documentType, "DL"},
               {&L::expiryDate, "20250704"},
               {&L::gender, "1"},
               {&L::issueDate, "20200704"},
               {&L::licenseNumber, "071234567"}})},
      {"version 1, older file type, no middle name and a space after the comma",
       "@\n\x1e\rAAMVA6360260101DL00290060"
       "DLDAAGARCIA, ROSA\n"
       "DAQD08854321\n"
       "DBB19751231\n"
       "DBA20301231\n"
       "DBC2\r",
       holder({{&L::firstName, "ROSA"},
               {&L::lastName, "GARCIA"},
               {&L::birthDate, "19751231"},
               {&L::documentType, "DL"},
               {&L::expiryDate, "20301231"},
               {&L::gender, "2"},
               {&L::licenseNumber, "D08854321"}})},
      {"version 1, the name in one element with spaces",
       "@\n\x1e\rANSI 6360450101ID00290056"
       "IDDAANGUYEN  LINH THI\n"
       "DAQNGUYELT123AB\n"
       "DBB19910302\n"
       "DAJWA\r",
       holder({{&L::firstName, "LINH"},
               {&L::middleName, "THI"},
               {&L::lastName, "NGUYEN"},
               {&L::addressState, "WA"},
               {&L::birthDate, "19910302"},
               {&L::documentType, "ID"},
               {&L::licenseNumber, "NGUYELT123AB"}})},
      {"version 1, separate name elements win over the one-element name",
       "@\n\x1e\rANSI 6360320101DL00290064"
       "DLDAASMITH,J,ANN,JR\n"
       "DABSMITH-JONES\n"
       "DACJANE\n"
       "DAD\n"
       "DAQS530123456789\r",
       holder({{&L::firstName, "JANE"},
               {&L::middleName, "ANN"},
               {&L::lastName, "SMITH-JONES"},
               {&L::documentType, "DL"},
               {&L::licenseNumber, "S530123456789"}})},
      {"version 2, an ID card still naming the holder in DAA",
       "@\n\x1e\rANSI 636001020101ID00310130"
       "IDDAQ123456789\n"
       "DAAOBRIEN,PATRICK,SEAN\n"
       "DBB03171985\n"
       "DBA03172029\n"
       "DBD03172021\n"
       "DBC1\n"
       "DAG7 HARBOR RD\n"
       "DAIALBANY\n"
       "DAJNY\n"
       "DAK122070000\n"
       "DCGUSA\r",
       holder({{&L::firstName, "PATRICK"},
               {&L::middleName, "SEAN"},
               {&L::lastName, "OBRIEN"},
               {&L::addressCity, "ALBANY"},
               {&L::addressState, "NY"},
               {&L::addressZip, "122070000"},
               {&L::addressStreet, "7 HARBOR RD"},
               {&L::birthDate, "03171985"},
               {&L::issuingCountry, "USA"},
               {&L::documentType, "ID"},
               {&L::expiryDate, "03172029"},
               {&L::gender, "1"},
               {&L::issueDate, "03172021"},
               {&L::licenseNumber, "123456789"}})},
      {"version 3, given names in DCT",
       "@\n\x1e\rANSI 636015030201DL00310206"
       "DLDCAC\n"
       "DCBNONE\n"
       "DCDNONE\n"
       "DBA08312027\n"
       "DCSWASHINGTON\n"
       "DCTMARTHA,DANDRIDGE\n"
       "DBD08312019\n"
       "DBB08311961\n"
       "DBC2\n"
       "DAYBRO\n"
       "DAU064 in\n"
       "DAG300 CONGRESS AVE\n"
       "DAIAUSTIN\n"
       "DAJTX\n"
       "DAK787010000\n"
       "DAQ12345678\n"
       "DCF0123456789012345678\n"
       "DCGUSA\r",
       holder({{&L::firstName, "MARTHA"},
               {&L::middleName, "DANDRIDGE"},
               {&L::lastName, "WASHINGTON"},
               {&L::addressCity, "AUSTIN"},
               {&L::addressState, "TX"},
               {&L::addressZip, "787010000"},
               {&L::addressStreet, "300 CONGRESS AVE"},
               {&L::birthDate, "08311961"},
               {&L::issuingCountry, "USA"},
               {&L::documentType, "DL"},
               {&L::expiryDate, "08312027"},
               {&L::gender, "2"},
               {&L::issueDate, "08312019"},
               {&L::licenseNumber, "12345678"}})},
      {"version 4, one more line break after the compliance indicator",
       "@\n\n\x1e\rANSI 636014040001DL00320213"
       "DLDCAC\n"
       "DCBNONE\n"
       "DCDNONE\n"
       "DBA11302028\n"
       "DCSKIM\n"
       "DACSOO\n"
       "DADJIN\n"
       "DBD11302023\n"
       "DBB11301999\n"
       "DBC1\n"
       "DAYBLK\n"
       "DAU070 in\n"
       "DAG2415 OAK ST\n"
       "DAISACRAMENTO\n"
       "DAJCA\n"
       "DAK958160000  \n"
       "DAQK1234567\n"
       "DCF11/30/202312345/ABFD/28\n"
       "DCGUSA\n"
       "DDEN\n"
       "DDFN\n"
       "DDGN\r",
       holder({{&L::firstName, "SOO"},
               {&L::middleName, "JIN"},
               {&L::lastName, "KIM"},
               {&L::addressCity, "SACRAMENTO"},
               {&L::addressState, "CA"},
               {&L::addressZip, "958160000"},
               {&L::addressStreet, "2415 OAK ST"},
               {&L::birthDate, "11301999"},
               {&L::issuingCountry, "USA"},
               {&L::documentType, "DL"},
               {&L::expiryDate, "11302028"},
               {&L::gender, "1"},
               {&L::issueDate, "11302023"},
               {&L::licenseNumber, "K1234567"}})},
      {"version 5, Canada, offsets past the end of the text",
       "@\n\x1e\rANSI 636012050101DL80309041"
       "DLDCAG\n"
       "DBA20310415\n"
       "DCSTREMBLAY\n"
       "DACLUC\n"
       "DADANDRE\n"
       "DBD20260415\n"
       "DBB19840415\n"
       "DBC1\n"
       "DAG88 RUE KING O\n"
       "DAITORONTO\n"
       "DAJON\n"
       "DAKM5V 2T6\n"
       "DAQT7654-32108-40415\n"
       "DCGCAN\r",
       holder({{&L::firstName, "LUC"},
               {&L::middleName, "ANDRE"},
               {&L::lastName, "TREMBLAY"},
               {&L::addressCity, "TORONTO"},
               {&L::addressState, "ON"},
               {&L::addressZip, "M5V 2T6"},
               {&L::addressStreet, "88 RUE KING O"},
               {&L::birthDate, "19840415"},
               {&L::issuingCountry, "CAN"},
               {&L::documentType, "DL"},
               {&L::expiryDate, "20310415"},
               {&L::gender, "1"},
               {&L::issueDate, "20260415"},
               {&L::licenseNumber, "T7654-32108-40415"}})},
      {"version 6, carriage return alone between elements",
       "@\n\x1e\rANSI 636028060301DL00310077"
       "DLDAQ7012345\r"
       "DCSSINGH\r"
       "DACARJUN\r"
       "DAD\r"
       "DBB19950101\r"
       "DBA20290101\r"
       "DBC1\r"
       "DAJBC\r"
       "DCGCAN\r",
       holder({{&L::firstName, "ARJUN"},
               {&L::middleName, ""},
               {&L::lastName, "SINGH"},
               {&L::addressState, "BC"},
               {&L::birthDate, "19950101"},
               {&L::issuingCountry, "CAN"},
               {&L::documentType, "DL"},
               {&L::expiryDate, "20290101"},
               {&L::gender, "1"},
               {&L::licenseNumber, "7012345"}})},
      {"version 7, line feed and carriage return between elements",
       "@\n\x1e\rANSI 636032070101ID00310152"
       "IDDAQS 530 123 456 789\n\r"
       "DCSMOORE\n\r"
       "DACELLA\n\r"
       "DADMAE\n\r"
       "DBB02282001\n\r"
       "DBA02282030\n\r"
       "DBD02282022\n\r"
       "DBC2\n\r"
       "DAG12 LAKE DR\n\r"
       "DAILANSING\n\r"
       "DAJMI\n\r"
       "DAK489330000\n\r"
       "DCGUSA\n\r",
       holder({{&L::firstName, "ELLA"},
               {&L::middleName, "MAE"},
               {&L::lastName, "MOORE"},
               {&L::addressCity, "LANSING"},
               {&L::addressState, "MI"},
               {&L::addressZip, "489330000"},
               {&L::addressStreet, "12 LAKE DR"},
               {&L::birthDate, "02282001"},
               {&L::issuingCountry, "USA"},
               {&L::documentType, "ID"},
               {&L::expiryDate, "02282030"},
               {&L::gender, "2"},
               {&L::issueDate, "02282022"},
               {&L::licenseNumber, "S 530 123 456 789"}})},
      {"version 8, subfile type left off its data",
       "@\n\x1e\rANSI 636020080201DL00310133"
       "DAQ991234567\n"
       "DCSBROWN\n"
       "DACOLIVIA\n"
       "DADGRACE\n"
       "DBB06151988\n"
       "DBA06152027\n"
       "DBD06152019\n"
       "DBC2\n"
       "DAG45 PINE ST\n"
       "DAIBOULDER\n"
       "DAJCO\n"
       "DAK803020000\n"
       "DCGUSA\r",
       holder({{&L::firstName, "OLIVIA"},
               {&L::middleName, "GRACE"},
               {&L::lastName, "BROWN"},
               {&L::addressCity, "BOULDER"},
               {&L::addressState, "CO"},
               {&L::addressZip, "803020000"},
               {&L::addressStreet, "45 PINE ST"},
               {&L::birthDate, "06151988"},
               {&L::issuingCountry, "USA"},
               {&L::documentType, "DL"},
               {&L::expiryDate, "06152027"},
               {&L::gender, "2"},
               {&L::issueDate, "06152019"},
               {&L::licenseNumber, "991234567"}})},
      {"version 9, jurisdiction subfile first, licence subfile without its type at a wrong offset",
       "@\n\x1e\rANSI 636026090102ZA00410013DL00020055"
       "ZAZAAIDDAQ55\r"
       "DAQD12345678\n"
       "DCSLOPEZ\n"
       "DACMATEO\n"
       "DBB09091979\n"
       "DBC1\n"
       "DCGUSA\r",
       holder({{&L::firstName, "MATEO"},
               {&L::lastName, "LOPEZ"},
               {&L::birthDate, "09091979"},
               {&L::issuingCountry, "USA"},
               {&L::documentType, "DL"},
               {&L::gender, "1"},
               {&L::licenseNumber, "D12345678"}})},
      {"version 10, carriage return and line feed, one more of them after the compliance indicator",
       "@\r\n\r\n\x1e\rANSI 636045100002DL00440163ZW02070008"
       "DLDAQWDL1234567AB\r\n"
       "DCSJOHNSON\r\n"
       "DACEMMA\r\n"
       "DADROSE\r\n"
       "DBB12242000\r\n"
       "DBA12242030\r\n"
       "DBD12242024\r\n"
       "DBC2\r\n"
       "DAG900 4TH AVE\r\n"
       "DAISEATTLE\r\n"
       "DAJWA\r\n"
       "DAK981640000\r\n"
       "DCGUSA\r\n"
       "DDAF\r\n"
       "DDK1\r\n"
       "ZWZWA1\r\n",
       holder({{&L::firstName, "EMMA"},
               {&L::middleName, "ROSE"},
               {&L::lastName, "JOHNSON"},
               {&L::addressCity, "SEATTLE"},
               {&L::addressState, "WA"},
               {&L::addressZip, "981640000"},
               {&L::addressStreet, "900 4TH AVE"},
               {&L::birthDate, "12242000"},
               {&L::issuingCountry, "USA"},
               {&L::documentType, "DL"},
               {&L::expiryDate, "12242030"},
               {&L::gender, "2"},
               {&L::issueDate, "12242024"},
               {&L::licenseNumber, "WDL1234567AB"}})},
  };
  // The array converts to a span of its thirteen entries; callers iterate it, so adding an entry
  // needs no other change.
  return texts;
}

}  // namespace kd_test
