/*
 * Tests reading text resources from the SDK bundle and splitting them into semicolon-separated
 * rows. A test folder is registered as the SDK bundle once per process. Each case writes a .csv
 * file into that folder, then reads it back by name and extension. The cases cover line-break
 * normalisation, absent resources, reporting of invalid UTF-8, and how splitCSV keeps empty cells,
 * spaces and a trailing empty row.
 */
#include <gtest/gtest.h>

#include "core/ResourceText.h"
#include "core/SdkBundle.h"
#include "platform/foundation/Console.h"
#include "tests/support/TemporaryFolder.h"

using namespace kandorell;
using Rows = std::vector<std::vector<std::string>>;

namespace {
// The SDK bundle of this test process: a folder registered under the SDK's identifier before
// anything asks for the bundle, kept until the process ends because the bundle is found once.
const kd_test::TemporaryFolder& sdkFolder() {
  // Static locals run only once; the comma expression registers the folder and yields true, so
  // registration happens on the first call alone.
  static const kd_test::TemporaryFolder folder;
  static const bool registered =
      (platform::foundation::Bundle::registerBundle(KD_SDK_BUNDLE_IDENTIFIER, folder.path()), true);
  (void)registered;
  return folder;
}

class ResourceText : public testing::Test {
 protected:
  void SetUp() override {
    sdkFolder();
    // Fails early if the registration did not make the SDK bundle findable.
    ASSERT_NE(sdkBundle(), nullptr);
  }
  // Writes the bytes into the bundle folder as name.csv, then reads them back through the resource
  // lookup.
  static std::optional<std::string> read(const std::string& name, const std::string& bytes) {
    sdkFolder().write(name + ".csv", bytes);
    return readResourceText(name, "csv");
  }
};
}  // namespace

TEST_F(ResourceText, NormalisesLineBreaks) {
  const auto crlf = read("crlf", "a;b\r\nc;d\r\n");
  EXPECT_EQ(crlf, "a;b\nc;d\n");
  // A trailing line break leaves one last row holding a single empty cell.
  EXPECT_EQ(splitCSV(*crlf), (Rows{{"a", "b"}, {"c", "d"}, {""}}));

  const auto crlfBlank = read("crlfBlank", "a\r\n\r\nb");
  EXPECT_EQ(crlfBlank, "a\n\nb");
  EXPECT_EQ(splitCSV(*crlfBlank), (Rows{{"a"}, {""}, {"b"}}));

  // With LF-only input one blank line is dropped: two breaks become one and three become two. CRLF
  // input keeps its blank line, as the crlfBlank case shows.
  EXPECT_EQ(read("lfBlank", "a\n\nb"), "a\nb");
  EXPECT_EQ(read("lfTwoBlank", "a\n\n\nb"), "a\n\nb");
  EXPECT_EQ(read("empty", ""), "");
  std::string large;
  for (int i = 0; i < 50000; ++i)
    large += "Canada;ID Card\r\n";
  const auto rows = splitCSV(*read("large", large));
  // 50000 CRLF-ended lines give 50001 rows; the last is the empty row after the final break.
  ASSERT_EQ(rows.size(), 50001u);
  EXPECT_EQ(rows[49999], (std::vector<std::string>{"Canada", "ID Card"}));
  EXPECT_EQ(read("accents", "Côte d'Ivoire;ID Card, Passport"), "Côte d'Ivoire;ID Card, Passport");
}

TEST_F(ResourceText, MissingResourceIsAbsentSilently) {
  platform::foundation::ConsoleCapture console;
  // Both an unknown extension and a name that climbs out of the bundle give nullopt, and neither
  // prints anything.
  EXPECT_FALSE(readResourceText("idsCSV", "missing"));
  EXPECT_FALSE(readResourceText("../idsCSV", "csv"));
  EXPECT_TRUE(console.lines().empty());
}

TEST_F(ResourceText, InvalidUTF8PrintsOneLineAndIsAbsent) {
  // The bytes 0xFF and 0xFE never occur in valid UTF-8, so decoding this file fails.
  const std::string path = sdkFolder().write("broken.csv", "Canada;\xff\xfe ID\n");
  platform::foundation::ConsoleCapture console;
  EXPECT_FALSE(readResourceText("broken", "csv"));
  ASSERT_EQ(console.lines().size(), 1u);
  // The single line names the file's full path inside the bundle.
  EXPECT_EQ(console.lines()[0], "File Read Error for file " + *sdkBundle()->path("broken", "csv"));
  EXPECT_NE(console.lines()[0].find("broken.csv"), std::string::npos);
}

TEST(SplitCSV, KeepsEmptyCellsAndSpaces) {
  // Cells split on ';' only: commas stay inside a cell, and surrounding spaces are kept.
  EXPECT_EQ(splitCSV("x;;y"), (Rows{{"x", "", "y"}}));
  EXPECT_EQ(splitCSV(" a ; b"), (Rows{{" a ", " b"}}));
  EXPECT_EQ(splitCSV(""), (Rows{{""}}));
  EXPECT_EQ(splitCSV("Canada,Driver's Licence\nIndia;\n"),
            (Rows{{"Canada,Driver's Licence"}, {"India", ""}, {""}}));
}
