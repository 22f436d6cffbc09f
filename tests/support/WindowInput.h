#pragma once

#include <string>

namespace kd_test {

// A person's mouse and keyboard on a window of the X display: the input is made by the X server
// (XTEST) and reaches the window through it, as real input does. Each call returns once the
// window's SDL queue holds the input, so the next frame of the shell handles it.
class WindowInput {
 public:
  // The top-level window with this title on the display named in DISPLAY.
  explicit WindowInput(const std::string& title);
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Empty when the window was found; otherwise why not.
  const std::string& error() const { return error_; }

  // A press and release of the left button at a point of the window (in its pixels).
  bool click(int x, int y);
  // A press and release of the key with this X key symbol (XK_a, XK_F3 ...).
  bool press(unsigned long keysym);

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
  std::string error_;
};

}  // namespace kd_test
