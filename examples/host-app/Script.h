#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host_app {

// One step of a headless run:
//   tap NAME          a tap on the view with that accessibility identifier (or label); the
//                     rest of the line, spaces and all
//   tap X Y           a tap at a point of the screen
//   drag X1 Y1 X2 Y2  a finger moved from one point of the screen to another
//   type TEXT         the rest of the line typed into the focused field
//   advance SECONDS   time passes on the main loop's clock
//   play SECONDS      time passes as on a wall clock, so that camera frames keep pace
//   wait SECONDS NAME as play, until a view with that identifier or label shows (at most
//                     SECONDS); the run fails when none does
//   camera KIND       the sample camera shows: none, front, back or passport
//   snapshot NAME     the screen written as NAME.png
// Blank lines and lines starting with "#" are skipped.
struct ScriptStep {
  enum class Kind { tapName, tapPoint, drag, type, advance, play, wait, camera, snapshot };
  Kind kind = Kind::advance;
  std::string text;
  double x = 0, y = 0, toX = 0, toY = 0;
  int line = 0;
};

// The steps of a script; absent with a reason naming the line for anything it cannot read.
std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, std::string* error);

}  // namespace host_app
