#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/foundation/TextFile.h"
#include "tests/support/TemporaryFolder.h"

using platform::foundation::readFile;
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

// Opening a FIFO for reading waits for a writer; the reader must refuse it at once instead.
TEST(TextFile, AFifoOrDeviceIsRefusedWithoutWaiting) {
  kd_test::TemporaryFolder folder;
  const std::string fifo = folder.path() + "/strings.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(readTextFile(fifo));
  EXPECT_FALSE(readFile(fifo));
  EXPECT_FALSE(readTextFile("/dev/null"));
}

TEST(TextFile, ALeadingByteOrderMarkIsSkipped) {
  kd_test::TemporaryFolder folder;
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(readTextFile(folder.write("a.txt", bom + "Hello\tHallo")), "Hello\tHallo");
  EXPECT_EQ(readTextFile(folder.write("only.txt", bom)), "");
  // Only one mark, and only at the start, is not part of the text.
  EXPECT_EQ(readTextFile(folder.write("two.txt", bom + bom + "x")), bom + "x");
  EXPECT_EQ(readTextFile(folder.write("inner.txt", "x" + bom)), "x" + bom);
  // Bytes stay bytes.
  EXPECT_EQ(readFile(folder.write("raw.bin", bom + "x")), bom + "x");
}
