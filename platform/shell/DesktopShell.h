#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform::shell {

// Runs an app in a desktop window (SDL2) the screen's size in points: the mouse acts as a finger,
// typed text and backspace go to the first responder, Escape is the accessibility escape, and
// the main loop runs in real time with a frame drawn 60 times a second.
class DesktopShell {
 public:
  // Absent (with a reason in `error`) without a display.
  static std::unique_ptr<DesktopShell> open(const std::string& title, std::string* error = nullptr);
  ~DesktopShell();
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  const std::shared_ptr<ui::Window>& window() const { return window_; }

  // Called with the number of a function key (1 for F1 … 12 for F12) when one is pressed; the
  // app's own keys, which never reach its views.
  void setFunctionKeyHandler(std::function<void(int)> handler) {
    functionKeys_ = std::move(handler);
  }

  // Handles the pending input and draws one frame; false once the window was closed.
  bool frame();
  // Runs the main loop until the window is closed.
  void run();

 private:
  DesktopShell(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
               std::unique_ptr<gfx::Canvas> canvas);
  void handle(const SDL_Event& event);
  void scheduleFrame();

  SDL_Window* sdlWindow_;
  SDL_Renderer* sdlRenderer_;
  SDL_Texture* texture_;
  std::unique_ptr<gfx::Canvas> canvas_;
  std::shared_ptr<ui::Window> window_;
  ui::render::Renderer renderer_;
  std::function<void(int)> functionKeys_;
  bool open_ = true;
  // Frames scheduled on the main loop check this, so none runs after the shell is gone.
  std::shared_ptr<DesktopShell*> self_ = std::make_shared<DesktopShell*>(this);
};

}  // namespace platform::shell
