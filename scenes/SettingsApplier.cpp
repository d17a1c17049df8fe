#include "scenes/SettingsApplier.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStore.h"
#include "kit/KeyboardMouseInput.h"
#include "kit/PadInput.h"
#include "kit/PlayerMotor.h"
#include "kit/TouchInput.h"
#include "scenes/HandVisuals.h"

namespace scenes {
namespace {

template <class T>
std::vector<T*> AllInScene(const engine::Engine& engine) {
  std::vector<T*> found;
  for (engine::Object* root : engine.RootObjects()) {
    for (T* item : root->GetComponentsInChildren<T>(true)) {
      found.push_back(item);
    }
  }
  return found;
}

// Mirrors an anchored rect left to right about the middle of its parent.
void MirrorRect(engine::RectTransform& rect) {
  const glm::vec3 anchorMin = rect.anchorMin;
  const glm::vec3 offsetMin = rect.offsetMin;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - anchorMin.x;
  rect.offsetMin.x = -rect.offsetMax.x;
  rect.offsetMax.x = -offsetMin.x;
}

}  // namespace

void SettingsApplier::Describe(engine::TypeBuilder<SettingsApplier>& type) {
  type.Name("SettingsApplier")
      .Field("player", &SettingsApplier::player)
      .Field("hud", &SettingsApplier::hud)
      .Field("touchControls", &SettingsApplier::touchControls);
}

template <class T>
float SettingsApplier::Baseline<T>::Of(T& item, float current) {
  std::erase_if(seen, [](const auto& entry) { return entry.first.Get() == nullptr; });
  for (const auto& [ref, base] : seen) {
    if (ref.Get() == &item) {
      return base;
    }
  }
  seen.emplace_back(item, current);
  return current;
}

void SettingsApplier::Update() {
  const menus::PlayerSettings settings = menus::PlayerSettings::Load(game::StoreOf(*this));
  if (applied_ != settings) {
    Apply(settings);
    applied_ = settings;
  }
}

void SettingsApplier::Apply(const menus::PlayerSettings& settings) {
  ApplySound(settings);
  ApplyPlayer(settings);
  ApplyPicture(settings);
  ApplyHud(settings);
  Mirror(settings.leftHanded);
  if (auto* touches = GetEngine().Find<engine::touch::TouchControls>()) {
    touches->SetMode(settings.showTouchControls);
  }
}

// The looping ambience is the music; every other sound is an effect.
void SettingsApplier::ApplySound(const menus::PlayerSettings& settings) {
  if (auto* audio = GetEngine().Find<engine::Audio>()) {
    audio->SetMasterVolume(settings.masterVolume);
  }
  for (engine::AudioSource* source : AllInScene<engine::AudioSource>(GetEngine())) {
    const float own = volumes_.Of(*source, source->volume);
    source->volume = own * (source->loop ? settings.musicVolume : settings.effectsVolume);
  }
}

void SettingsApplier::ApplyPlayer(const menus::PlayerSettings& settings) {
  engine::Object* body = player.Get();
  if (!body) {
    return;
  }
  auto* mouse = body->GetComponent<kit::KeyboardMouseInput>();
  auto* finger = body->GetComponent<kit::TouchInput>();
  auto* pad = body->GetComponent<kit::PadInput>();
  if (!lookRates_) {
    lookRates_ = {mouse ? mouse->degreesPerPixel : 0.0f, finger ? finger->degreesPerPixel : 0.0f,
                  pad ? pad->degreesPerSecond : 0.0f};
  }
  if (mouse) {
    mouse->degreesPerPixel = (*lookRates_)[0] * settings.mouseSensitivity;
  }
  if (finger) {
    finger->degreesPerPixel = (*lookRates_)[1] * settings.touchSensitivity;
  }
  if (pad) {
    pad->degreesPerSecond = (*lookRates_)[2] * settings.padSensitivity;
  }
  if (auto* motor = body->GetComponent<kit::PlayerMotor>()) {
    motor->invertLook = settings.invertLook;
  }
  for (ScopeView* scope : body->GetComponentsInChildren<ScopeView>(true)) {
    scope->normalFieldOfView = settings.fieldOfView;
  }
  for (engine::Camera* camera : body->GetComponentsInChildren<engine::Camera>(true)) {
    camera->fieldOfView = settings.fieldOfView;
  }
}

void SettingsApplier::ApplyPicture(const menus::PlayerSettings& settings) {
  const menus::QualityLevel level = menus::LevelOf(settings.quality);
  for (engine::Light* sun : AllInScene<engine::Light>(GetEngine())) {
    sun->shadowDistance = level.shadowDistance;
  }
  for (engine::Camera* camera : AllInScene<engine::Camera>(GetEngine())) {
    camera->farClip = level.drawDistance;
  }
  if (auto* renderer = GetEngine().Find<engine::Renderer>()) {
    renderer->SetDetail({level.fullDetailDistance, level.drawDistance});
  }
}

// Each control and button grows about its own centre, so everything keeps to its corner.
void SettingsApplier::ApplyHud(const menus::PlayerSettings& settings) {
  engine::Object* group = hud.Get();
  if (!group) {
    return;
  }
  const glm::vec3 scale{settings.hudScale, settings.hudScale, 1.0f};
  for (engine::Button* button : group->GetComponentsInChildren<engine::Button>(true)) {
    button->GetTransform().SetLocalScale(scale);
  }
  if (engine::Object* controls = touchControls.Get()) {
    for (engine::Object* control : controls->Children()) {
      if (control->GetComponent<engine::touch::TouchButton>() ||
          control->GetComponent<engine::touch::TouchStick>()) {
        control->GetTransform().SetLocalScale(scale);
      }
    }
  }
  for (engine::Image* image : group->GetComponentsInChildren<engine::Image>(true)) {
    image->alpha = alphas_.Of(*image, image->alpha) * settings.hudOpacity;
  }
}

// Controls the player moved stay where they were put; the others swap sides.
void SettingsApplier::Mirror(bool leftHanded) {
  engine::Object* controls = touchControls.Get();
  if (!controls || leftHanded == mirrored_) {
    return;
  }
  for (engine::Object* control : controls->Children()) {
    if (auto* rect = control->GetComponent<engine::RectTransform>()) {
      MirrorRect(*rect);
    }
  }
  mirrored_ = leftHanded;
}

}  // namespace scenes
