/*
 * Checks parseScript, which turns text with one step per line into ScriptStep values, or refuses
 * the whole text with an error that begins with the offending line's number. The tests pin down
 * how each keyword fills kind, text, x, y and toY, when the words after a keyword are kept as free
 * text, and which arguments are rejected, such as negative, non-numeric or out-of-range numbers
 * and snapshot names that could leave their folder.
 */
#include "examples/host-app/Script.h"

#include <gtest/gtest.h>

namespace host_app {
namespace {

TEST(Script, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
  std::string error;
  // The comment and blank lines are skipped, so these twelve lines give ten steps; the advance
  // line ends in "\r\n" and still parses.
  const auto steps = parseScript(
      "# a comment\n\ntap entry.proceed\ntap 10 20.5\ntype Ann Lee\nadvance 0.5\r\nsnapshot 01\n"
      "camera back\nplay 2\ntap United States\nwait 30 Scan back of card\ndrag 1 2 3 4.5\n",
      &error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 10u);
  // tap followed by a word that is not a number taps by name; two numbers make a point tap.
  EXPECT_EQ((*steps)[0].kind, ScriptStep::Kind::tapName);
  EXPECT_EQ((*steps)[0].text, "entry.proceed");
  EXPECT_EQ((*steps)[1].kind, ScriptStep::Kind::tapPoint);
  EXPECT_DOUBLE_EQ((*steps)[1].y, 20.5);
  // type keeps the rest of the line, spaces included.
  EXPECT_EQ((*steps)[2].text, "Ann Lee");
  // advance stores its seconds in x.
  EXPECT_DOUBLE_EQ((*steps)[3].x, 0.5);
  EXPECT_EQ((*steps)[4].text, "01");
  EXPECT_EQ((*steps)[5].kind, ScriptStep::Kind::camera);
  EXPECT_EQ((*steps)[5].text, "back");
  EXPECT_EQ((*steps)[6].kind, ScriptStep::Kind::play);
  EXPECT_DOUBLE_EQ((*steps)[6].x, 2);
  EXPECT_EQ((*steps)[7].kind, ScriptStep::Kind::tapName);
  // A name of several words stays a name tap.
  EXPECT_EQ((*steps)[7].text, "United States");
  EXPECT_EQ((*steps)[8].kind, ScriptStep::Kind::wait);
  EXPECT_DOUBLE_EQ((*steps)[8].x, 30);
  // wait takes its seconds first, then keeps the rest of the line as text.
  EXPECT_EQ((*steps)[8].text, "Scan back of card");
  EXPECT_EQ((*steps)[9].kind, ScriptStep::Kind::drag);
  EXPECT_DOUBLE_EQ((*steps)[9].toY, 4.5);
}

TEST(Script, RefusesWhatItCannotReadNamingTheLine) {
  for (const std::string text : {"jump 1",
                                 "tap",
                                 "advance",
                                 "advance -1",
                                 "advance nan",
                                 "advance 99999",
                                 "play",
                                 "play -2",
                                 "wait",
                                 "wait 5",
                                 "drag 1 2 3",
                                 "drag 1 2 3 4 5",
                                 "drag a b c d",
                                 "wait x name",
                                 "wait -1 name",
                                 "camera",
                                 "camera sideways",
                                 "snapshot",
                                 "snapshot ../escape",
                                 "snapshot a/b",
                                 "snapshot .hidden"}) {
    std::string error;
    EXPECT_FALSE(parseScript("advance 1\n" + text, &error)) << text;
    // rfind with position 0 can only match at the start, so this checks that the error begins with
    // the prefix.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
  std::string error;
  // Empty text is a valid script with no steps, not an error.
  const auto empty = parseScript("", &error);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace host_app
