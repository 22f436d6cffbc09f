/*
 * Keeps one process-wide screen, built on first use and shared after.
 */
#include "platform/ui/Screen.h"

namespace platform::ui {

Screen& Screen::main() {
  static Screen screen;
  return screen;
}

}  // namespace platform::ui
