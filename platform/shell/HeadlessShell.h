#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/dispatch/Clock.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"

namespace platform::shell {

// Runs an app without a display: one key window of the screen's size, scripted touches and
// keys, time advanced by hand on the main loop's clock, and PNG snapshots.
class HeadlessShell {
 public:
  explicit HeadlessShell(gfx::Size screen = {390, 844}, double scale = 3);

  const std::shared_ptr<ui::Window>& window() const { return window_; }

  // A tap at a point in screen coordinates.
  void tap(gfx::Point point);
  // A tap at the centre of the frontmost visible view whose accessibility identifier (or, failing
  // that, accessibility label) is `name`; false when there is none.
  bool tap(std::string_view name);
  std::shared_ptr<ui::View> find(std::string_view name) const;
  // A touch that goes down at one point, moves to another in even steps and lifts there.
  void drag(gfx::Point from, gfx::Point to, int steps = 10);
  // Text typed into the first responder, character by character ('\b' deletes backward).
  void type(std::string_view text);
  // The accessibility escape gesture.
  bool escape();

  // Runs the main loop for a span of its clock.
  void advance(dispatch::Duration span);

  std::shared_ptr<const gfx::Bitmap> snapshot(std::string* error = nullptr);
  bool writeSnapshot(const std::string& path, std::string* error = nullptr);

 private:
  std::shared_ptr<ui::Window> window_;
  ui::render::Renderer renderer_;
};

}  // namespace platform::shell
