#pragma once

#include <string>

namespace kd_test {

// Makes sure that the tests of a real window have an X display: the one named in DISPLAY, or
// else a virtual X server (Xvfb) started for this process, which stops when the process ends.
// Empty when there is a display; otherwise why there is none.
std::string ensureDisplay();

}  // namespace kd_test
