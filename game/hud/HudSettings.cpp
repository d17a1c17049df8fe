#include "game/hud/HudSettings.h"

#include "engine/store/KeyValueStore.h"
#include "game/GameStore.h"
#include "game/hud/HudKeys.h"

namespace game {
namespace {

void Toggle(engine::KeyValueStore& store, const char* key) {
  store.SetInt(key, store.GetInt(key) == 1 ? 0 : 1);
}

}  // namespace

void HudSettings::Describe(engine::TypeBuilder<HudSettings>& type) {
  type.Name("HudSettings")
      .Field("subtitlesCaption", &HudSettings::subtitlesCaption)
      .Field("northUpCaption", &HudSettings::northUpCaption)
      .Operation("ToggleSubtitles", &HudSettings::ToggleSubtitles)
      .Operation("ToggleMinimapNorthUp", &HudSettings::ToggleMinimapNorthUp)
      .Operation("ReplayTutorial", &HudSettings::ReplayTutorial);
}

void HudSettings::ToggleSubtitles() {
  Toggle(StoreOf(*this), keys::kSubtitles);
  Update();
}

void HudSettings::ToggleMinimapNorthUp() {
  Toggle(StoreOf(*this), keys::kMinimapNorthUp);
  Update();
}

void HudSettings::ReplayTutorial() { StoreOf(*this).SetInt(keys::kTutorialDone, 0); }

void HudSettings::Update() {
  const engine::KeyValueStore& store = StoreOf(*this);
  if (subtitlesCaption) {
    subtitlesCaption->text =
        store.GetInt(keys::kSubtitles) == 1 ? "Subtitles: on" : "Subtitles: off";
  }
  if (northUpCaption) {
    northUpCaption->text =
        store.GetInt(keys::kMinimapNorthUp) == 1 ? "Map: north up" : "Map: turning";
  }
}

}  // namespace game
