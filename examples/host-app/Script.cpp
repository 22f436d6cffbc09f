/*
 * Turns a script's text into steps. parseScript numbers every line, skipped ones included, and
 * trims leading blanks plus trailing spaces and carriage returns. It then passes each remaining
 * line to parseLine, which takes the first word as the command and checks what follows. The first
 * bad line ends the parse: error holds the reason with its line number, and no steps come back.
 */
#include "Script.h"

#include <cmath>
#include <sstream>

namespace host_app {

namespace {

// The whole text must be one finite number. "2" and "1.5" pass; "2s" and "2 3" fail because the
// stream is not at its end after the number, and an empty text fails to read at all.
std::optional<double> number(const std::string& text) {
  std::istringstream in(text);
  double value = 0;
  if (!(in >> value) || !in.eof() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<ScriptStep> parseLine(const std::string& line, int number_, std::string* error) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  std::string rest;
  std::getline(in >> std::ws, rest);
  ScriptStep step;
  step.line = number_;
  auto fail = [&](const std::string& why) -> std::optional<ScriptStep> {
    *error = "line " + std::to_string(number_) + ": " + why;
    return std::nullopt;
  };
  if (command == "tap") {
    if (rest.empty())
      return fail("tap takes a name or two coordinates");
    std::istringstream words(rest);
    std::string first, second, extra;
    // A third word lands in extra, so "tap 10 20 30" becomes a tap on that name, as does "tap 10
    // abc".
    words >> first >> second >> extra;
    const auto x = number(first), y = number(second);
    if (x && y && extra.empty()) {
      step.kind = ScriptStep::Kind::tapPoint;
      step.x = *x;
      step.y = *y;
      return step;
    }
    // Anything else is a name, which may hold spaces ("United States").
    step.kind = ScriptStep::Kind::tapName;
    step.text = rest;
    return step;
  }
  if (command == "drag") {
    std::istringstream words(rest);
    // A fifth word fills parts[4] and fails the line.
    std::string parts[5];
    for (auto& part : parts)
      words >> part;
    const auto x = number(parts[0]), y = number(parts[1]), toX = number(parts[2]),
               toY = number(parts[3]);
    if (!x || !y || !toX || !toY || !parts[4].empty())
      return fail("drag takes four coordinates");
    step.kind = ScriptStep::Kind::drag;
    step.x = *x;
    step.y = *y;
    step.toX = *toX;
    step.toY = *toY;
    return step;
  }
  if (command == "type") {
    step.kind = ScriptStep::Kind::type;
    step.text = rest;
    return step;
  }
  if (command == "advance" || command == "play") {
    const auto seconds = number(rest);
    // The bounds are inclusive: "play 3600" passes, while "play 3601" and "play -1" fail. The
    // seconds go in x.
    if (!seconds || *seconds < 0 || *seconds > 3600)
      return fail(command + " takes seconds from 0 to 3600");
    step.kind = command == "play" ? ScriptStep::Kind::play : ScriptStep::Kind::advance;
    step.x = *seconds;
    return step;
  }
  if (command == "wait") {
    std::istringstream words(rest);
    std::string bound, name;
    words >> bound;
    // Everything after the seconds is the name: "wait 5 Next step" gives x 5 and text "Next step".
    std::getline(words >> std::ws, name);
    const auto seconds = number(bound);
    if (!seconds || *seconds < 0 || *seconds > 3600 || name.empty())
      return fail("wait takes seconds from 0 to 3600 and a name");
    step.kind = ScriptStep::Kind::wait;
    step.x = *seconds;
    step.text = name;
    return step;
  }
  if (command == "camera") {
    if (rest != "none" && rest != "front" && rest != "back" && rest != "passport")
      return fail("camera takes none, front, back or passport");
    step.kind = ScriptStep::Kind::camera;
    step.text = rest;
    return step;
  }
  if (command == "snapshot") {
    // Only a plain file name, so that a script writes nowhere but the snapshot folder.
    if (rest.empty() || rest.find_first_of("/\\") != std::string::npos || rest[0] == '.')
      return fail("snapshot takes a plain name");
    step.kind = ScriptStep::Kind::snapshot;
    step.text = rest;
    return step;
  }
  return fail("unknown command \"" + command + "\"");
}

}  // namespace

std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, std::string* error) {
  std::vector<ScriptStep> steps;
  std::istringstream in{std::string(text)};
  std::string line;
  int number_ = 0;
  while (std::getline(in, line)) {
    ++number_;
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#')
      continue;
    line = line.substr(start);
    // Only spaces and carriage returns are trimmed here; a trailing tab stays in the line.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    auto step = parseLine(line, number_, error);
    if (!step)
      return std::nullopt;
    steps.push_back(std::move(*step));
  }
  return steps;
}

}  // namespace host_app
