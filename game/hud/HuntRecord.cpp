#include "game/hud/HuntRecord.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/services/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameManager.h"
#include "game/GameStore.h"
#include "game/StoreKeys.h"
#include "kit/GrenadeThrower.h"
#include "kit/WeaponBehavior.h"

namespace game {
namespace keys {

std::string BestTime(std::int32_t level) { return "BestTime" + std::to_string(level); }
std::string BestAccuracy(std::int32_t level) { return "BestAccuracy" + std::to_string(level); }
std::string LongestShot(std::int32_t level) { return "LongestShot" + std::to_string(level); }
std::string TrophyFirstKill(const std::string& kind) { return "TrophyFirstKill" + kind; }
std::string TrophyDistance(const std::string& kind) { return "TrophyDistance" + kind; }

}  // namespace keys

namespace {

constexpr std::uint64_t kTicksPerDay = 864'000'000'000ULL;
// Days from 0001-01-01, where the clock's ticks start, to 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

std::string Clock(float seconds) {
  const auto whole = static_cast<std::int32_t>(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

std::string Metres(float metres) {
  return std::to_string(static_cast<std::int32_t>(std::lround(metres))) + " m";
}

std::string DateOf(std::uint64_t ticks) {
  const auto days = static_cast<std::int64_t>(ticks / kTicksPerDay) - kDaysToUnixEpoch;
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace

void HuntRecord::Describe(engine::TypeBuilder<HuntRecord>& type) {
  type.Name("HuntRecord")
      .Field("hands", &HuntRecord::hands)
      .Field("wonText", &HuntRecord::wonText)
      .Field("bestsText", &HuntRecord::bestsText)
      .Field("lostText", &HuntRecord::lostText)
      .Field("wonPanel", &HuntRecord::wonPanel)
      .Field("lostPanel", &HuntRecord::lostPanel)
      .Field("seconds", &HuntRecord::seconds)
      .Field("hits", &HuntRecord::hits)
      .Field("longestShot", &HuntRecord::longestShot)
      .Field("coins", &HuntRecord::coins)
      .Field("written", &HuntRecord::written);
}

std::int32_t HuntRecord::ShotsFired() const {
  std::int32_t shots = 0;
  if (hands) {
    for (const engine::Ref<engine::Object>& weapon : hands->weapons) {
      const auto* gun = weapon ? weapon->GetComponent<kit::WeaponBehavior>() : nullptr;
      if (gun && !weapon->GetComponent<kit::GrenadeThrower>()) {
        shots += gun->shotsFired;
      }
    }
  }
  return shots;
}

std::int32_t HuntRecord::Accuracy() const {
  const std::int32_t shots = ShotsFired();
  // A blast's hits count too, so the share is kept to 100.
  return shots > 0 ? std::min(100, hits * 100 / shots) : 0;
}

std::string HuntRecord::Text() const {
  std::string animals;
  for (const auto& [kind, count] : kills_) {
    animals += (animals.empty() ? "" : ", ") + kind + " " + std::to_string(count);
  }
  return "Time " + Clock(seconds) + "\nShots " + std::to_string(ShotsFired()) + ", hits " +
         std::to_string(hits) + " (" + std::to_string(Accuracy()) + "%)\nLongest shot " +
         Metres(longestShot) + "\nAnimals: " + (animals.empty() ? "none" : animals) +
         "\nCoins earned " + std::to_string(coins);
}

void HuntRecord::Update() {
  if (written) {
    return;
  }
  if (wonPanel && wonPanel->ActiveSelf()) {
    Write(true);
  } else if (lostPanel && lostPanel->ActiveSelf()) {
    Write(false);
  } else if (const GameManager* manager = GameManager::instance.Get();
             manager && manager->PlayIsLive()) {
    seconds += GetEngine().Time().DeltaTime();
  }
}

void HuntRecord::AnimalHit(const std::string& kind, float metres, bool killed) {
  ++hits;
  longestShot = std::max(longestShot, metres);
  if (!killed) {
    return;
  }
  auto taken = std::find_if(kills_.begin(), kills_.end(),
                            [&kind](const auto& entry) { return entry.first == kind; });
  if (taken == kills_.end()) {
    kills_.emplace_back(kind, 1);
  } else {
    ++taken->second;
  }
  engine::KeyValueStore& store = StoreOf(*this);
  if (!store.HasKey(keys::TrophyFirstKill(kind))) {
    store.SetString(keys::TrophyFirstKill(kind),
                    DateOf(GetEngine().Get<engine::WallClock>().NowTicks()));
  }
  if (metres > store.GetFloat(keys::TrophyDistance(kind))) {
    store.SetFloat(keys::TrophyDistance(kind), metres);
  }
}

void HuntRecord::CoinsEarned(std::int32_t earned) { coins += earned; }

void HuntRecord::Write(bool won) {
  written = true;
  const std::string text = Text();
  if (won) {
    if (wonText) {
      wonText->text = text;
    }
    engine::KeyValueStore& store = StoreOf(*this);
    const std::int32_t level = std::max(1, store.GetInt(keys::kLevel, 1));
    KeepBests(store, level);
    if (bestsText) {
      bestsText->text = "Bests of this level\nTime " +
                        Clock(static_cast<float>(store.GetInt(keys::BestTime(level)))) +
                        "\nAccuracy " + std::to_string(store.GetInt(keys::BestAccuracy(level))) +
                        "%\nLongest shot " + Metres(store.GetFloat(keys::LongestShot(level)));
    }
  } else if (lostText) {
    lostText->text = text;
  }
}

void HuntRecord::KeepBests(engine::KeyValueStore& store, std::int32_t level) {
  const auto time = static_cast<std::int32_t>(seconds);
  if (!store.HasKey(keys::BestTime(level)) || time < store.GetInt(keys::BestTime(level))) {
    store.SetInt(keys::BestTime(level), time);
  }
  if (Accuracy() > store.GetInt(keys::BestAccuracy(level))) {
    store.SetInt(keys::BestAccuracy(level), Accuracy());
  }
  if (longestShot > store.GetFloat(keys::LongestShot(level))) {
    store.SetFloat(keys::LongestShot(level), longestShot);
  }
}

}  // namespace game
