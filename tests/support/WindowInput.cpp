/*
 * Finds a window by its title on the X display and gives it mouse clicks and key presses made by
 * the XTEST extension, then waits until SDL has queued them. The constructor opens the display,
 * checks for XTEST and searches the window tree. Any failure leaves a message in error_, and click
 * and press then return false at once. Each input call flushes the fake events with XSync, then
 * pumps SDL's queue until the release event is there or kDeliveryBound has passed.
 */
#include "tests/support/WindowInput.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>

namespace kd_test {

namespace {

// How long the X server and SDL may take to hand the input over; a bound for failing, never a
// pause: waiting ends as soon as the input is there.
constexpr std::chrono::seconds kDeliveryBound{20};

::Display* asDisplay(void* display) {
  return static_cast<::Display*>(display);
}

::Window windowTitled(::Display* display, ::Window parent, const std::string& title) {
  ::Window root = 0, up = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count))
    return 0;
  ::Window found = 0;
  // The search is depth-first: each child's own name is checked, then its subtree. The loop stops
  // at the first match, so a window earlier in XQueryTree's list wins.
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name)
        found = children[i];
      XFree(name);
    }
    if (!found)
      found = windowTitled(display, children[i], title);
  }
  if (children)
    XFree(children);
  return found;
}

// Runs SDL's event pump until an event of this type is queued.
bool delivered(Uint32 type) {
  const auto deadline = std::chrono::steady_clock::now() + kDeliveryBound;
  while (std::chrono::steady_clock::now() < deadline) {
    SDL_PumpEvents();
    // Peeking leaves the event in the queue for the shell's next frame to read; any queued event
    // of that type counts.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0)
      return true;
  }
  return false;
}

}  // namespace

WindowInput::WindowInput(const std::string& title) {
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) {
    error_ = "no X display";
    return;
  }
  // It is stored before the XTEST check, so the destructor also closes the connection when that
  // check fails.
  display_ = display;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    error_ = "the X server has no XTEST extension";
    return;
  }
  window_ = windowTitled(display, DefaultRootWindow(display), title);
  if (!window_)
    error_ = "no window titled \"" + title + "\"";
}

WindowInput::~WindowInput() {
  if (display_)
    XCloseDisplay(asDisplay(display_));
}

bool WindowInput::click(int x, int y) {
  if (!error_.empty())
    return false;
  ::Display* display = asDisplay(display_);
  int rootX = 0, rootY = 0;
  ::Window child = 0;
  // The point is given in window pixels, but XTest moves the pointer in root coordinates, so the
  // point is translated first.
  XTranslateCoordinates(display, window_, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display, Button1, True, CurrentTime);
  XTestFakeButtonEvent(display, Button1, False, CurrentTime);
  // Without the sync, the fake events could stay in Xlib's buffer and SDL would pump nothing.
  XSync(display, False);
  return delivered(SDL_MOUSEBUTTONUP);
}

bool WindowInput::press(unsigned long keysym) {
  if (!error_.empty())
    return false;
  ::Display* display = asDisplay(display_);
  const KeyCode code = XKeysymToKeycode(display, keysym);
  // A key symbol with no key in the current keymap gives 0, and then nothing is sent.
  if (!code)
    return false;
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
  return delivered(SDL_KEYUP);
}

}  // namespace kd_test
