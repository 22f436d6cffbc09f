#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Error.h"

namespace platform::scanning {

struct ChildOutput {
  int exitStatus = 0;
  std::string standardOutput;
};

// Runs a program found on PATH with exactly these arguments (no shell), feeding it `input` and
// collecting its standard output; its standard error is discarded. A child still running at the
// time limit (wall-clock time) is killed with its whole process group and gives an error, as do
// a program that cannot be started and an output larger than `maxOutputBytes`. Blocks the
// caller.
std::variant<ChildOutput, foundation::Error> runChildProcess(const std::vector<std::string>& argv,
                                                             std::string_view input,
                                                             dispatch::Duration timeLimit,
                                                             std::size_t maxOutputBytes);

}  // namespace platform::scanning
