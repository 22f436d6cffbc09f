/*
 * Ties an SDL2 window to the ui layer. open creates the window, renderer, streaming texture and
 * canvas, and undoes what exists if a later step fails. frame drains SDL events through handle,
 * then draws the screen into the canvas, uploads its bitmap to the texture and presents it.
 * scheduleFrame re-queues frame every sixtieth of a second until the window closes. run starts
 * that chain and blocks in the main run loop until the last frame stops it.
 */
#include "platform/shell/DesktopShell.h"

#include <SDL.h>

#include <cmath>

#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace platform::shell {

namespace {
constexpr dispatch::Duration kFrameInterval{1.0 / 60};
}  // namespace

std::unique_ptr<DesktopShell> DesktopShell::open(const std::string& title, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<DesktopShell> {
    // error is optional, and the message joins the failed step with SDL's own error text.
    if (error)
      *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail("no display");
  // The window, texture and canvas all take the main screen's size in points, rounded up, so the
  // bitmap fills the texture one to one.
  const gfx::Rect screen = ui::Screen::main().bounds();
  const int width = static_cast<int>(std::ceil(screen.width()));
  const int height = static_cast<int>(std::ceil(screen.height()));
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, 0);
  if (!window)
    return fail("no window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return fail("no renderer");
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
  auto canvas = gfx::Canvas::make(width, height, error);
  if (!texture || !canvas) {
    if (texture)
      SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // When only the canvas failed, no SDL text is added to error, which is left as Canvas::make
    // was given it.
    return texture ? nullptr : fail("no texture");
  }
  // Text input stays on until the destructor, so typed characters arrive as SDL_TEXTINPUT events.
  SDL_StartTextInput();
  return std::unique_ptr<DesktopShell>(
      new DesktopShell(window, renderer, texture, std::move(canvas)));
}

DesktopShell::DesktopShell(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                           std::unique_ptr<gfx::Canvas> canvas)
    : sdlWindow_(window), sdlRenderer_(renderer), texture_(texture), canvas_(std::move(canvas)) {
  window_ = ui::Window::make();
  window_->makeKeyAndVisible();
}

DesktopShell::~DesktopShell() {
  // Teardown runs in the reverse order of creation.
  SDL_StopTextInput();
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(sdlWindow_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopShell::handle(const SDL_Event& event) {
  auto& application = ui::Application::shared();
  auto firstResponder = [] {
    auto key = ui::Application::shared().keyWindow();
    return key ? key->firstResponder() : nullptr;
  };
  switch (event.type) {
    case SDL_QUIT:
      open_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        // Only the left button acts as a finger.
        application.touchBegan({double(event.button.x), double(event.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held, so hovering sends no touch.
      if (event.motion.state & SDL_BUTTON_LMASK) {
        application.touchMoved({double(event.motion.x), double(event.motion.y)});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        application.touchEnded({double(event.button.x), double(event.button.y)});
      }
      break;
    case SDL_TEXTINPUT:
      if (auto responder = firstResponder())
        responder->insertText(event.text.text);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_BACKSPACE) {
        if (auto responder = firstResponder())
          responder->deleteBackward();
      } else if (event.key.keysym.sym == SDLK_ESCAPE) {
        ui::Accessibility::performEscape();
      } else if (event.key.keysym.sym >= SDLK_F1 && event.key.keysym.sym <= SDLK_F12) {
        // A copy: the handler may set another one while it runs.
        if (const auto handler = functionKeys_)
          handler(static_cast<int>(event.key.keysym.sym - SDLK_F1) + 1);
      }
      break;
    default:
      break;
  }
}

bool DesktopShell::frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    handle(event);
  // The check comes after draining events, so a quit in this batch skips drawing.
  if (!open_)
    return false;
  renderer_.drawScreen(*canvas_, 1);
  auto bitmap = canvas_->makeBitmap();
  // Without a bitmap the texture keeps its old contents, and the previous frame is presented
  // again.
  if (bitmap) {
    SDL_UpdateTexture(texture_, nullptr, bitmap->bytes().data(),
                      static_cast<int>(bitmap->bytesPerRow()));
  }
  SDL_RenderClear(sdlRenderer_);
  SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(sdlRenderer_);
  return true;
}

void DesktopShell::scheduleFrame() {
  // Only a weak_ptr to self_ is captured; self_ dies with the shell, so a frame still queued after
  // destruction does nothing.
  dispatch::DispatchQueue::mainAfter(kFrameInterval, [weak = std::weak_ptr(self_)] {
    auto self = weak.lock();
    if (!self)
      return;
    if ((*self)->frame()) {
      (*self)->scheduleFrame();
    } else {
      // Stopping the main run loop lets run() return.
      dispatch::RunLoop::main().stop();
    }
  });
}

void DesktopShell::run() {
  scheduleFrame();
  dispatch::RunLoop::main().run();
}

}  // namespace platform::shell
