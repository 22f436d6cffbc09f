/*
 * Checks URL parsing and file URLs: fromString accepts only absolute URLs with a letter-led
 * scheme, no raw spaces or non-ASCII bytes, and escapes of two hex digits, while fileURL escapes a
 * path that path() decodes again.
 */
#include <gtest/gtest.h>

#include "platform/foundation/URL.h"

using namespace platform::foundation;

TEST(URL, AcceptsAbsoluteURLsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"https://id.example.invalid/v1/uploads/media", true},
      {"https://127.0.0.1:8443/v1/sdk/identity/document-capture/ocr", true},
      {"file:///tmp/a%20b.otf", true},
      {"", false},
      {"no scheme", false},
      {"/just/a/path", false},
      {"https://host/with space", false},
      {"https://host/bad%zzescape", false},
      {"https://host/trailing%2", false},
      {"1http://host/", false},
      {"https://host/\xc3\xa9", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(URL::fromString(c.text).has_value(), c.valid) << c.text;
}

TEST(URL, FileURLsEscapeAndDecodeTheirPaths) {
  const URL url = URL::fileURL("/opt/Kandorell SDK/BRSonoma-Regular.otf");
  EXPECT_EQ(url.absoluteString(), "file:///opt/Kandorell%20SDK/BRSonoma-Regular.otf");
  EXPECT_TRUE(url.isFileURL());
  EXPECT_EQ(url.path(), "/opt/Kandorell SDK/BRSonoma-Regular.otf");
  // The text of a file URL parses back to an equal URL.
  EXPECT_EQ(URL::fromString(url.absoluteString()), url);
  // path drops the query and fragment, and scheme comes back in lower case.
  EXPECT_EQ(URL::fromString("HTTPS://host/a/b?q=1#f")->path(), "/a/b");
  EXPECT_EQ(URL::fromString("HTTPS://host/a")->scheme(), "https");
}
