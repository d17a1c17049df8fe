#include "engine/host/SdlWindow.h"

#include <memory>
#include <utility>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/host/SdlKeys.h"
#include "engine/host/SdlPads.h"
#include "engine/render/Renderer.h"
#include "engine/services/Cursor.h"
#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Owns whatever Open has made so far. Either pointer may still be null, so an early return from
// Open releases just what exists. The context goes before its window, and the video subsystem,
// started before this object is made, goes last.
struct SdlWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  ~Handles() {
    if (context) {
      SDL_GL_DeleteContext(context);
    }
    if (window) {
      SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const std::string& title, glm::ivec2 size,
                                                   GlContext context) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Failure{std::string("no display (") + SDL_GetError() + ")"};
  }
  auto handles = std::make_unique<Handles>();
  // Without a display SDL falls back to drawing nowhere; that is no window to play in, unless
  // someone asked for it by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    return Failure{"no display (only SDL's " + driver + " video driver)"};
  }
  const bool es = context == GlContext::Es30;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  handles->window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                       size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!handles->window) {
    return Failure{std::string("no window (") + SDL_GetError() + ")"};
  }
  handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    return Failure{std::string(es ? "no OpenGL ES 3.0 context (" : "no OpenGL 3.3 core context (") +
                   SDL_GetError() + ")"};
  }
  // Vsync where the driver offers it; without, frames simply come as fast as they are drawn.
  SDL_GL_SetSwapInterval(1);
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(handles)));
}

SdlWindow::SdlWindow(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Defaulted here, where Handles is a complete type; unique_ptr cannot delete an incomplete one.
SdlWindow::~SdlWindow() = default;

// Measured in pixels, which on a high-density display can outnumber the window units of
// WindowSize.
glm::ivec2 SdlWindow::DrawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(handles_->window, &size.x, &size.y);
  return glm::max(size, glm::ivec2(1));
}

// Handle divides by this size, so the floor of 1 keeps the scale finite.
glm::ivec2 SdlWindow::WindowSize() const {
  glm::ivec2 size;
  SDL_GetWindowSize(handles_->window, &size.x, &size.y);
  return glm::max(size, glm::ivec2(1));
}

void SdlWindow::Present(const Renderer& renderer) {
  // Framebuffer 0 is the window's own; the blit has to land there before the swap shows it.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  renderer.BlitTo(DrawableSize());
  SDL_GL_SwapWindow(handles_->window);
}

void SdlWindow::ToggleFullscreen() {
  // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts as
  // full and is switched off.
  const bool full = (SDL_GetWindowFlags(handles_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(handles_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::SetPointerLocked(bool locked) {
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

WindowEvents::WindowEvents(Engine& engine, SdlWindow& window, bool mouseIsFinger)
    : engine_(engine),
      window_(window),
      mouseIsFinger_(mouseIsFinger),
      pads_(std::make_unique<SdlPads>(engine)) {}

WindowEvents::~WindowEvents() = default;

void WindowEvents::RunPhase(Phase, const GameTime&) {
  Pump();
  pads_->Rumble();
  // A mouse played as a finger must stay free to touch the screen.
  if (const Cursor* cursor = engine_.Find<Cursor>();
      cursor && !mouseIsFinger_ && cursor->IsLocked() != pointerLocked_) {
    pointerLocked_ = cursor->IsLocked();
    window_.SetPointerLocked(pointerLocked_);
    // A button held as the pointer is freed (fire, zoom) must not stay held in the game.
    if (Mouse* mouse = engine_.Find<Mouse>(); mouse && !pointerLocked_) {
      mouse->ReleaseAll();
    }
  }
}

// Handles every waiting event without blocking, then tells whether the window has focus.
bool WindowEvents::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    Handle(&event);
  }
  return !unfocused_;
}

// Sleeps in SDL_WaitEvent instead of polling. It ends when focus returns, when a quit is
// requested, or when SDL reports an error by returning 0.
void WindowEvents::WaitForFocus() {
  SDL_Event event;
  while (unfocused_ && !engine_.QuitRequested() && SDL_WaitEvent(&event)) {
    Handle(&event);
  }
}

namespace {

// Finger 1 is the mouse played as a finger; a touch screen's fingers follow it.
constexpr std::int32_t kMouseFinger = 1;

bool IsMouse(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

// SDL also reports each touch as a mouse event; the touch itself is what counts.
bool FromTouch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION:
      return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL:
      return event.wheel.which == SDL_TOUCH_MOUSEID;
    default:
      return false;
  }
}

}  // namespace

void WindowEvents::HandleFinger(const void* raw) {
  const SDL_TouchFingerEvent& finger = static_cast<const SDL_Event*>(raw)->tfinger;
  auto* touches = engine_.Find<touch::TouchControls>();
  if (!touches) {
    return;
  }
  // SDL places fingers in 0..1 of the window from the top-left; the UI counts drawable pixels
  // from the bottom-left.
  const glm::vec2 size = glm::vec2(window_.DrawableSize());
  const glm::vec2 at{finger.x * size.x, (1.0f - finger.y) * size.y};
  if (finger.type == SDL_FINGERDOWN) {
    std::int32_t number = kMouseFinger + 1;
    for (const auto& [id, taken] : fingers_) {
      number = std::max(number, taken + 1);
    }
    fingers_[finger.fingerId] = number;
    touches->FingerDown(number, at);
    return;
  }
  const auto known = fingers_.find(finger.fingerId);
  if (known == fingers_.end()) {
    return;
  }
  if (finger.type == SDL_FINGERMOTION) {
    touches->FingerMove(known->second, at);
  } else {
    touches->FingerUp(known->second);
    fingers_.erase(known);
  }
}

void WindowEvents::HandleMouseFinger(const void* raw) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  auto* touches = engine_.Find<touch::TouchControls>();
  if (!touches) {
    return;
  }
  const glm::vec2 scale = glm::vec2(window_.DrawableSize()) / glm::vec2(window_.WindowSize());
  const float height = static_cast<float>(window_.DrawableSize().y);
  const auto toScreen = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * scale.x,
                     height - (static_cast<float>(y) + 0.5f) * scale.y);
  };
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    touches->FingerDown(kMouseFinger, toScreen(event.button.x, event.button.y));
  } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
    touches->FingerUp(kMouseFinger);
  } else if (event.type == SDL_MOUSEMOTION) {
    touches->FingerMove(kMouseFinger, toScreen(event.motion.x, event.motion.y));
  }
}

void WindowEvents::Handle(const void* raw) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  if (pads_->Handle(event) || FromTouch(event)) {
    return;
  }
  if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
      event.type == SDL_FINGERUP) {
    HandleFinger(raw);
    return;
  }
  if (mouseIsFinger_ && IsMouse(event)) {
    HandleMouseFinger(raw);
    return;
  }
  EventSystem* events = engine_.Find<EventSystem>();
  // The UI counts pixels of the drawable from the bottom; SDL counts window units from the top.
  const auto toScreen = [this](int x, int y) {
    const glm::vec2 scale = glm::vec2(window_.DrawableSize()) / glm::vec2(window_.WindowSize());
    const glm::vec2 drawable = glm::vec2(window_.DrawableSize());
    return glm::vec2(static_cast<float>(x) * scale.x,
                     drawable.y - (static_cast<float>(y) + 0.5f) * scale.y);
  };
  switch (event.type) {
    case SDL_QUIT:
      engine_.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        const glm::ivec2 size = window_.DrawableSize();
        if (Renderer* renderer = engine_.Find<Renderer>()) {
          renderer->Resize(size);
        }
        if (events) {
          events->SetScreenSize(glm::vec2(size));
        }
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !unfocused_) {
        unfocused_ = true;
        engine_.Suspend();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        unfocused_ = false;
      }
      break;
    // With the pointer locked the mouse is a game control; free, it works the UI as a finger.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (pointerLocked_) {
        const std::optional<MouseButton> button = MouseButtonFromSdl(event.button.button);
        if (Mouse* mouse = engine_.Find<Mouse>(); mouse && button) {
          down ? mouse->Press(*button) : mouse->Release(*button);
        }
      } else if (events && event.button.button == SDL_BUTTON_LEFT) {
        const glm::vec2 at = toScreen(event.button.x, event.button.y);
        down ? events->PointerDown(kMousePointer, at) : events->PointerUp(kMousePointer, at);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (pointerLocked_) {
        if (Mouse* mouse = engine_.Find<Mouse>()) {
          mouse->MoveBy(
              {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
        }
      } else if (events) {
        events->PointerMove(kMousePointer, toScreen(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEWHEEL:
      if (Mouse* mouse = engine_.Find<Mouse>(); mouse && pointerLocked_) {
        const bool flipped = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        mouse->Scroll(flipped ? -event.wheel.y : event.wheel.y);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.type == SDL_KEYDOWN && event.key.repeat) {
        break;
      }
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11) {
        window_.ToggleFullscreen();
      }
      const std::optional<Key> key = KeyFromScancode(event.key.keysym.scancode);
      Keyboard* keyboard = engine_.Find<Keyboard>();
      if (key && keyboard) {
        if (event.type == SDL_KEYDOWN) {
          keyboard->Press(*key);
        } else {
          keyboard->Release(*key);
        }
      }
      break;
    }
    default:
      break;
  }
}

Result<WindowModules> AddWindowModules(Engine& engine, SdlWindow& window, bool stats,
                                       bool mouseIsFinger) {
  const glm::ivec2 size = window.DrawableSize();
  engine.Get<EventSystem>().SetScreenSize(glm::vec2(size));
  Result<std::unique_ptr<Renderer>> made = Renderer::Create(
      engine, size, [&window, &engine] { window.Present(engine.Get<Renderer>()); });
  if (!made) {
    return Failure{made.Error()};
  }
  WindowModules modules;
  modules.renderer = &engine.AddModule(std::move(*made));
  modules.renderer->SetStatsShown(stats);
  modules.events = &engine.AddModule(std::make_unique<WindowEvents>(engine, window, mouseIsFinger));
  return modules;
}

}  // namespace engine
