#include <gtest/gtest.h>

#include "platform/foundation/TextFile.h"
#include "tests/support/TemporaryFolder.h"

using platform::foundation::readTextFile;

TEST(TextFile, ReadsValidUTF8Whole) {
  kd_test::TemporaryFolder folder;
  const std::string text = "Côte d'Ivoire;\r\nÅland\n" + std::string(200000, 'x');
  EXPECT_EQ(readTextFile(folder.write("a.csv", text)), text);
  EXPECT_EQ(readTextFile(folder.write("empty.csv", "")), "");
}

TEST(TextFile, UnreadableOrInvalidIsAbsent) {
  kd_test::TemporaryFolder folder;
  const char* invalid[] = {"\xff",      "ok\xc3",   "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                           "a\xe2\x82", "\x80 lone"};
  for (const char* bytes : invalid) {
    EXPECT_FALSE(readTextFile(folder.write("bad.txt", bytes))) << bytes;
  }
  EXPECT_FALSE(readTextFile(folder.path() + "/missing.txt"));
  EXPECT_FALSE(readTextFile(folder.path()));  // a folder
  EXPECT_FALSE(readTextFile(""));
}
