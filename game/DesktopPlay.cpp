#include "game/DesktopPlay.h"

#include "ads/GoogleAllAds.h"
#include "engine/core/Engine.h"
#include "engine/services/Cursor.h"
#include "engine/services/Keyboard.h"
#include "engine/touch/Gamepad.h"
#include "game/GameManager.h"

namespace game {
namespace {

bool Shown(const engine::Ref<engine::Object>& object) {
  return object && object->ActiveInHierarchy();
}

bool FullScreenAdShown() {
  const ads::GoogleAllAds* ads = ads::GoogleAllAds::Instance.Get();
  return ads && ads->FullScreenAdShown();
}

}  // namespace

void DesktopPlay::Describe(engine::TypeBuilder<DesktopPlay>& type) {
  type.Name("DesktopPlay").Field("manager", &DesktopPlay::manager);
}

void DesktopPlay::Update() {
  engine::Engine& engine = GetEngine();
  const engine::Keyboard* keys = engine.Find<engine::Keyboard>();
  const auto* pad = engine.Find<engine::touch::Gamepad>();
  // The pad's Start is its Escape.
  const bool pausePressed = (keys && keys->GetKeyDown(engine::Key::Escape)) ||
                            (pad && pad->GetButtonDown(engine::touch::PadButton::Start));
  if (manager && pausePressed) {
    // The pause panel closes with Escape only when nothing was opened over it.
    if (manager->PlayIsLive()) {
      manager->btn_pause();
    } else if (Shown(manager->pnPause) && !Shown(manager->settingPanel) &&
               !Shown(manager->customizationPanel) && !FullScreenAdShown()) {
      manager->btn_resume();
    }
  }
  if (auto* cursor = engine.Find<engine::Cursor>()) {
    cursor->SetLocked(manager && manager->PlayIsLive());
  }
}

void DesktopPlay::OnDestroy() {
  if (auto* cursor = GetEngine().Find<engine::Cursor>()) {
    cursor->SetLocked(false);
  }
}

}  // namespace game
