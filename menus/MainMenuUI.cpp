#include "menus/MainMenuUI.h"

#include <cstdint>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Cursor.h"
#include "game/GameStore.h"
#include "game/Preferences.h"

namespace menus {

void MainMenuUI::Describe(engine::TypeBuilder<MainMenuUI>& type) {
  type.Name("MainMenuUI")
      .Field("BtnClickClip", &MainMenuUI::BtnClickClip)
      .Field("srcBtnClick", &MainMenuUI::srcBtnClick)
      .Operation("btn_Play", &MainMenuUI::btn_Play)
      .Operation("PlaySound", &MainMenuUI::PlaySound);
}

void MainMenuUI::Awake() {
  instance = this;
  engine::Engine& engine = GetEngine();
  engine.Get<engine::Cursor>().SetLocked(false);
  srcBtnClick = &GetObject().AddComponent<engine::AudioSource>();
  // Play may have left the game paused on its way out.
  engine.Get<engine::Audio>().SetPaused(false);
  engine.Time().SetTimeScale(1);
  CountVisit();
}

void MainMenuUI::CountVisit() {
  engine::KeyValueStore& store = game::StoreOf(*this);
  game::Preferences preferences = game::Preferences::Instance(store);
  // Wraps past the largest count instead of overflowing: the counter only ever feeds the log.
  const auto raised = static_cast<std::uint32_t>(preferences.RateUs()) + 1u;
  preferences.SetRateUs(static_cast<std::int32_t>(raised));
  const std::int32_t visits = game::Preferences::Instance(store).RateUs();
  engine::Log& log = GetEngine().GetLog();
  log.Info(std::to_string(visits));
  if ((visits & 7) == 0) {
    log.Info("in rateus");
  }
}

void MainMenuUI::btn_Play() {
  PlaySound();
  GetEngine().LoadScene("LevelSelection");
}

void MainMenuUI::PlaySound() {
  engine::AudioSource* source = srcBtnClick.Get();
  if (!source) {
    return;
  }
  source->clip = BtnClickClip;
  source->Play();
}

}  // namespace menus
