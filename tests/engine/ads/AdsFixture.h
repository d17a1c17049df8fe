#pragma once
// Shared pieces of the ads tests: an engine with the SDK on a chosen provider, and a
// thread-safe record of the events ads raise.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/ScriptedAdProvider.h"
#include "engine/core/Engine.h"

namespace engine::test {

inline constexpr const char* kInterstitialId = "ca-app-pub-0000000000000000/1111111111";
inline constexpr const char* kRewardedId = "ca-app-pub-0000000000000000/2222222222";
inline constexpr const char* kBannerId = "ca-app-pub-0000000000000000/3333333333";

// Long enough that only a broken build ever reaches it.
inline constexpr std::chrono::seconds kPatience{20};

/// One event as a handler saw it.
struct SeenEvent {
  std::string name;
  std::string detail;  // error message, or "type amount" of a reward
  std::thread::id thread;
  AdSender sender;
};

/// Collects events from any thread; the test reads or waits on the main thread.
class EventLog {
 public:
  template <class Args>
  AdHandler<Args> Handler(std::string name) {
    return [this, name](const AdSender& sender, const Args& args) {
      Add({name, Detail(args), std::this_thread::get_id(), sender});
    };
  }

  /// Every handler of a rewarded ad, each recording under its event's name.
  void SubscribeAll(RewardedAd& ad) {
    ad.OnAdLoaded(Handler<AdEventArgs>("loaded"));
    ad.OnAdFailedToLoad(Handler<AdError>("failed to load"));
    ad.OnAdOpening(Handler<AdEventArgs>("opening"));
    ad.OnAdFailedToShow(Handler<AdError>("failed to show"));
    ad.OnUserEarnedReward(Handler<Reward>("earned reward"));
    ad.OnAdClosed(Handler<AdEventArgs>("closed"));
  }

  void Add(SeenEvent event) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
    }
    changed_.notify_all();
  }

  /// Waits (bounded) until at least `count` events were seen.
  bool WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return events_.size() >= count; });
  }

  std::vector<SeenEvent> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const SeenEvent& event : Events()) {
      names.push_back(event.name);
    }
    return names;
  }

 private:
  template <class Args>
  static std::string Detail(const Args& args) {
    if constexpr (std::is_same_v<Args, AdError>) {
      return args.message;
    } else if constexpr (std::is_same_v<Args, Reward>) {
      std::ostringstream text;
      text << args.type << " " << args.amount;
      return text.str();
    } else {
      return {};
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<SeenEvent> events_;
};

/// An engine with the ads SDK on the scripted provider.
class ScriptedAdsTest : public testing::Test {
 protected:
  ScriptedAdsTest() {
    auto provider = std::make_unique<ScriptedAdProvider>();
    scripted = provider.get();
    sdk = &engine.AddModule(std::make_unique<AdsSdk>(engine, std::move(provider)));
  }

  /// Lets every callback due so far run on the callback thread.
  void Settle() { sdk->WaitForCallbacks(); }

  Engine engine;
  ScriptedAdProvider* scripted = nullptr;
  AdsSdk* sdk = nullptr;
};

/// Root objects named like house-ad overlays that are still on screen.
inline std::vector<Object*> HouseAdOverlays(Engine& engine) {
  std::vector<Object*> found;
  for (Object* root : engine.RootObjects()) {
    if (root->Name() == HouseAdProvider::kObjectName && !root->IsDestroyQueued()) {
      found.push_back(root);
    }
  }
  return found;
}

}  // namespace engine::test
