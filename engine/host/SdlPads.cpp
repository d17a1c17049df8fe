#include "engine/host/SdlPads.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/touch/Gamepad.h"

namespace engine {
namespace {

using touch::Gamepad;
using touch::PadAxis;
using touch::PadButton;

// SDL numbers the standard pad's buttons and axes in the engine's order.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 == touch::kPadButtonCount);
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT + 1 == touch::kPadAxisCount);

float AxisValue(std::uint8_t axis, std::int16_t raw) {
  const float value =
      std::max(static_cast<float>(raw) / std::numeric_limits<std::int16_t>::max(), -1.0f);
  // SDL's sticks count down as positive; the game's count up.
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
  return vertical ? -value : value;
}

}  // namespace

SdlPads::SdlPads(Engine& engine) : engine_(engine) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine_.GetLog().Info(std::string("No gamepads: ") + SDL_GetError());
    return;
  }
  started_ = true;
  // Pads plugged in before the start also arrive as plugged-in events; opening the first here
  // lets it play from the first frame.
  OpenFirstPad();
}

SdlPads::~SdlPads() {
  if (pad_) {
    SDL_GameControllerClose(pad_);
  }
  if (started_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

void SdlPads::OpenFirstPad() {
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
    if (SDL_IsGameController(i) == SDL_TRUE) {
      Open(i);
    }
  }
}

void SdlPads::Open(int deviceIndex) {
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad_) {
    return;
  }
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
  const char* name = SDL_GameControllerName(pad_);
  const bool rumbles = SDL_GameControllerHasRumble(pad_) == SDL_TRUE;
  if (auto* pad = engine_.Find<Gamepad>()) {
    pad->Connect(name ? name : "Gamepad", rumbles);
  }
  engine_.GetLog().Info(std::string("Gamepad: ") + (name ? name : "Gamepad"));
}

bool SdlPads::Handle(const SDL_Event& event) {
  Gamepad* pad = engine_.Find<Gamepad>();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) {
        Open(event.cdevice.which);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && event.cdevice.which == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
        if (pad) {
          pad->Disconnect();
        }
        OpenFirstPad();
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pad && event.cbutton.which == padId_ && event.cbutton.button < touch::kPadButtonCount) {
        const auto button = static_cast<PadButton>(event.cbutton.button);
        event.type == SDL_CONTROLLERBUTTONDOWN ? pad->Press(button) : pad->Release(button);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (pad && event.caxis.which == padId_ && event.caxis.axis < touch::kPadAxisCount) {
        pad->SetAxis(static_cast<PadAxis>(event.caxis.axis),
                     AxisValue(event.caxis.axis, event.caxis.value));
      }
      return true;
    default:
      return false;
  }
}

void SdlPads::Rumble() {
  auto* pad = engine_.Find<Gamepad>();
  if (!pad) {
    return;
  }
  const std::optional<Gamepad::RumbleRequest> asked = pad->TakeRumble();
  if (!asked || !pad_) {
    return;
  }
  const auto strength = static_cast<std::uint16_t>(asked->strength * 0xFFFF);
  SDL_GameControllerRumble(pad_, strength, strength,
                           static_cast<std::uint32_t>(asked->seconds * 1000.0f));
}

}  // namespace engine
