#include "menus/DailyReward.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/services/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameStore.h"
#include "game/StoreKeys.h"
#include "menus/DeductionMoney.h"
#include "menus/MainMenuUI.h"

namespace menus {
namespace {

constexpr std::uint64_t kTicksPerMillisecond = 10'000;
constexpr const char* kReady = "Ready!";
constexpr std::int32_t kCoins = 100;

// Digits only, the whole text, within 64 bits; anything else reads as never opened.
std::uint64_t ParseTicks(const std::string& text) {
  std::uint64_t ticks = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, ticks);
  if (text.empty() || error != std::errc() || at != end) {
    return 0;
  }
  return ticks;
}

}  // namespace

std::string ChestCountdownText(float remainingSeconds) {
  // Whole seconds gone by count, as on a clock: a day's wait starts at 23h 59m 59s.
  const long total = remainingSeconds > 0.0f ? static_cast<long>(remainingSeconds) : 0;
  char text[48];
  std::snprintf(text, sizeof text, "%ldh %02ldm %02lds", total / 3600, total % 3600 / 60,
                total % 60);
  return text;
}

void DailyReward::Describe(engine::TypeBuilder<DailyReward>& type) {
  type.Name("DailyReward")
      .Field("MsToWait", &DailyReward::MsToWait)
      .Field("ChestTimer", &DailyReward::ChestTimer)
      .Field("ChestButton", &DailyReward::ChestButton)
      .Operation("ChestClick", &DailyReward::ChestClick);
}

void DailyReward::Awake() {
  ChestButton = GetComponent<engine::Button>();
  lastchestopen = ParseTicks(game::StoreOf(*this).GetString(game::keys::kLastChestOpen));
  // A chest that is ready keeps the interactable state the scene gave its button.
  if (!isChestReady() && ChestButton) {
    ChestButton->interactable = false;
  }
}

void DailyReward::Update() {
  engine::Button* button = ChestButton.Get();
  // An unlocked button has nothing to count down, so the clock is not read again until ChestClick
  // locks it.
  if (!button || button->interactable) {
    return;
  }
  if (isChestReady()) {
    button->interactable = true;
  } else if (ChestTimer) {
    ChestTimer->text = ChestCountdownText(RemainingSeconds());
  }
}

float DailyReward::RemainingSeconds() const {
  const std::uint64_t now = GetEngine().Get<engine::WallClock>().NowTicks();
  // Unsigned on purpose: a clock set back before the last opening makes the chest ready at once.
  const std::uint64_t wholeMs = (now - lastchestopen) / kTicksPerMillisecond;
  // With MsToWait at 5000 and 20'000'000 ticks gone by, wholeMs is 2000 and 3 seconds remain. A
  // lastchestopen of 0 makes the elapsed time span all ticks since the year 1, so a chest never
  // opened is ready.
  const auto elapsedMs = static_cast<float>(wholeMs);
  return (MsToWait - elapsedMs) / 1000.0f;
}

bool DailyReward::isChestReady() {
  if (RemainingSeconds() >= 0.0f) {
    return false;
  }
  if (ChestTimer) {
    ChestTimer->text = kReady;
  }
  return true;
}

void DailyReward::ChestClick() {
  lastchestopen = GetEngine().Get<engine::WallClock>().NowTicks();
  // Stored as decimal text, the form ParseTicks reads back, so the next Awake resumes the same
  // period.
  game::StoreOf(*this).SetString(game::keys::kLastChestOpen, std::to_string(lastchestopen));
  if (ChestButton) {
    ChestButton->interactable = false;
  }
  if (DeductionMoney* wallet = DeductionMoney::instance.Get()) {
    wallet->GiveCoin(kCoins);
    wallet->TransferHealth(1);
    wallet->GiveGrenade(1);
  }
  if (MainMenuUI* menu = MainMenuUI::instance.Get()) {
    menu->BacktoMainMenuPan();
  }
}

}  // namespace menus
