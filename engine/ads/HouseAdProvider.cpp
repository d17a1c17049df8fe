/*
 * Serves ads built from the engine's own scene objects. Load waits on the callback thread and
 * reports success; a banner is then put up by a task posted to the main thread, while the
 * full-screen kinds wait for Show. Both paths first drop the slot's old overlay and then add an
 * entry to overlays_, the list OnFrame walks to notice closes, run countdowns and discard dead
 * entries. Queued work holds slots weakly, so an ad that has gone is skipped. Attach fills
 * context_ and must come before the other calls that use it.
 */
#include "engine/ads/HouseAdProvider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/ads/HouseAd.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr std::string_view kFullScreen = "FullScreen";
constexpr glm::vec3 kCloseSize{96.0f, 96.0f, 0.0f};
constexpr glm::vec3 kCountdownSize{480.0f, 64.0f, 0.0f};
constexpr float kMargin = 24.0f;

// The cast goes from fractional seconds to whole clock ticks and drops any remainder; on a
// nanosecond clock 0.5 becomes 500,000,000 ticks.
CallbackThread::Clock::duration RealSeconds(double seconds) {
  return std::chrono::duration_cast<CallbackThread::Clock::duration>(
      std::chrono::duration<double>(std::max(seconds, 0.0)));
}

// An object already queued for destruction counts as gone, so callers neither destroy it twice nor
// keep its ad alive.
bool IsOnScreen(const Object* object) { return object && !object->IsDestroyQueued(); }

glm::vec2 ScreenSize(const Engine& engine) {
  const auto* events = engine.Find<EventSystem>();
  return events ? events->ScreenSize() : kDefaultScreenSize;
}

// A rect of `size` whose centre sits at `centre` (screen pixels).
RectTransform& AddRect(Object& object, glm::vec3 size, glm::vec2 centre) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.size = size;
  object.GetTransform().SetPosition({centre, 0.0f});
  return rect;
}

// Rounds up, so 4.2 seconds left reads "5 s" and the last second reads "1 s"; "0 s" can appear
// only when the configured countdown is zero.
std::string CountdownText(double secondsLeft) {
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
}

}  // namespace

HouseAdProvider::HouseAdProvider(HouseAdSettings settings) : settings_(std::move(settings)) {
  settings_.loadingSeconds = std::max(settings_.loadingSeconds, 0.0);
  settings_.rewardSeconds = std::max(settings_.rewardSeconds, 0.0);
}

void HouseAdProvider::Attach(const AdProviderContext& context) { context_.emplace(context); }

AdProviderContext& HouseAdProvider::Context() {
  return *context_;  // NOLINT(bugprone-unchecked-optional-access): Attach comes first
}

void HouseAdProvider::Initialize(std::function<void()> ready) {
  Context().callbacks.Run(std::move(ready));
}

void HouseAdProvider::Created(const std::shared_ptr<AdSlot>& /*slot*/) {}

void HouseAdProvider::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& /*request*/) {
  // `this` is safe in both steps: the callback thread stops, and posted work is dropped,
  // before the provider goes.
  Context().callbacks.Run(
      [this, weak = std::weak_ptr<AdSlot>(slot)] {
        // The ad may be released during the delay; then no result is reported and no banner is
        // posted.
        const auto target = weak.lock();
        if (!target) {
          return;
        }
        // Must precede the post below: DisplayBanner gives up on a slot that is not loaded yet.
        target->LoadCompleted();
        if (target->Kind() == AdKind::Banner) {
          // Overlays are scene objects and overlays_ has no lock, so this thread must not touch
          // either; the main thread does the work.
          Context().postToMainThread([this, weak] { DisplayBanner(weak); });
        }
      },
      RealSeconds(settings_.loadingSeconds));
}

void HouseAdProvider::DisplayBanner(const std::weak_ptr<AdSlot>& weak) {
  const auto slot = weak.lock();
  // The slot may have been destroyed or lost its loaded ad between the post and this call, so its
  // state is checked again.
  if (!slot || slot->IsDestroyed() || !slot->IsLoaded()) {
    return;
  }
  // A reloaded banner replaces the one on display instead of stacking a second object on it.
  RemoveOverlays(slot);
  AddOverlay(slot);
}

Object& HouseAdProvider::AddOverlay(const std::shared_ptr<AdSlot>& slot) {
  // Like a phone SDK's ad view, the overlay sits above the game's scenes: an interstitial shown
  // just before a scene change stays up over the next scene.
  Object& object = Context().engine.CreateObject(std::string(kObjectName));
  object.MarkPersistent();
  auto& marker = object.AddComponent<HouseAd>();
  marker.kind = std::string(AdKindName(slot->Kind()));
  marker.adUnitId = slot->AdUnitId();
  Overlay overlay;
  overlay.slot = slot;
  overlay.object = object;
  if (slot->Kind() == AdKind::Banner) {
    marker.placement = std::string(AdPositionName(slot->Position()));
    marker.width = slot->Size().width;
    marker.height = slot->Size().height;
  } else {
    marker.placement = std::string(kFullScreen);
    const bool rewarded = slot->Kind() == AdKind::Rewarded;
    // Null for an interstitial, which has no label; KeepFullScreen never reads it there because
    // rewardDue stays false.
    overlay.countdown = AddFullScreenControls(object, rewarded);
    overlay.rewardDue = rewarded;
    // An absolute time: shown at 12.0 with a 5-second countdown, the reward falls due at 17.0.
    // Unscaled time keeps it running when the game slows or pauses its own clock.
    overlay.rewardAt = Context().engine.Time().UnscaledNow() + settings_.rewardSeconds;
  }
  overlays_.push_back(overlay);
  return object;
}

// The ad covers the screen and catches every touch; only its close button answers.
Text* HouseAdProvider::AddFullScreenControls(Object& object, bool rewarded) {
  Engine& engine = Context().engine;
  const glm::vec2 screen = ScreenSize(engine);
  AddRect(object, {screen, 0.0f}, screen * 0.5f);
  object.AddComponent<Image>().color = {0.02f, 0.02f, 0.02f};

  Object& close = engine.CreateObject(std::string(kCloseName), &object);
  // Keeps the margin on both axes. On a 1920x1080 screen the centre is (1920 - 24 - 48, 1080 - 24
  // - 48) = (1848, 1008), so the button ends at 1896 and 1056.
  AddRect(close, kCloseSize,
          {screen.x - kMargin - kCloseSize.x * 0.5f, screen.y - kMargin - kCloseSize.y * 0.5f});
  close.AddComponent<Image>().color = {0.8f, 0.8f, 0.8f};
  close.AddComponent<Button>().onClick.Add(
      [marker = Ref<HouseAd>(*object.GetComponent<HouseAd>())] {
        if (HouseAd* live = marker.Get()) {
          live->Close();
        }
      });

  if (!rewarded) {
    return nullptr;
  }
  Object& countdown = engine.CreateObject(std::string(kCountdownName), &object);
  // On 1920x1080 the centre is (960, 992), so the label spans 720 to 1200 across and stays clear
  // of the close button, which starts at 1800.
  AddRect(countdown, kCountdownSize, {screen.x * 0.5f, screen.y - kMargin - kCountdownSize.y});
  auto& label = countdown.AddComponent<Text>();
  label.fontSize = 36;
  label.text = CountdownText(settings_.rewardSeconds);
  return &label;
}

void HouseAdProvider::Show(const std::shared_ptr<AdSlot>& slot) {
  // Banners go up by themselves after a load, through DisplayBanner, so there is nothing to do
  // here.
  if (slot->Kind() == AdKind::Banner) {
    return;
  }
  RemoveOverlays(slot);
  AddOverlay(slot);
  Context().callbacks.Run([weak = std::weak_ptr<AdSlot>(slot)] {
    if (const auto target = weak.lock()) {
      target->Opening();
    }
  });
}

// Tells the slot from the callback thread that the reward was earned, or, with `earned` false,
// that the ad closed. The reward is copied into the task, so that thread never reads settings_.
void HouseAdProvider::Raise(const std::weak_ptr<AdSlot>& weak, bool earned) {
  Context().callbacks.Run([weak, earned, reward = settings_.reward] {
    const auto target = weak.lock();
    if (!target) {
      return;
    }
    if (earned) {
      target->RewardEarned(reward);
    } else {
      target->Closed();
    }
  });
}

void HouseAdProvider::Destroyed(const std::shared_ptr<AdSlot>& slot) { RemoveOverlays(slot); }

// Entries leave the list here without a closed event, since OnFrame no longer sees them. An entry
// whose slot has expired locks to null, does not match a live slot, and is left for OnFrame to
// clear.
void HouseAdProvider::RemoveOverlays(const std::shared_ptr<AdSlot>& slot) {
  std::erase_if(overlays_, [&](const Overlay& overlay) {
    if (overlay.slot.lock() != slot) {
      return false;
    }
    if (Object* object = overlay.object.Get(); IsOnScreen(object)) {
      Context().engine.Destroy(*object);
    }
    return true;
  });
}

bool HouseAdProvider::KeepFullScreen(Overlay& overlay, double now) {
  Object* object = overlay.object.Get();
  const bool shown = IsOnScreen(object);
  const HouseAd* marker = shown ? object->GetComponent<HouseAd>() : nullptr;
  // A full-screen ad also ends when something else removed it: the game must still hear that
  // it closed.
  if (!shown || (marker && marker->closeRequested)) {
    // When something else removed the object there is nothing left to destroy, but the closed
    // event below is still raised.
    if (shown) {
      Context().engine.Destroy(*object);
    }
    Raise(overlay.slot, false);
    return false;
  }
  // Reached only after the close check, so a close seen in the same frame the countdown ends wins
  // and no reward is raised.
  if (!overlay.rewardDue) {
    return true;
  }
  Text* label = overlay.countdown.Get();
  if (now < overlay.rewardAt) {
    if (label) {
      label->text = CountdownText(overlay.rewardAt - now);
    }
    return true;
  }
  // Cleared before raising, so the reward is granted once even though the overlay stays up until
  // the player closes it.
  overlay.rewardDue = false;
  if (label) {
    label->text = "Reward earned";
  }
  Raise(overlay.slot, true);
  return true;
}

void HouseAdProvider::OnFrame() {
  const double now = Context().engine.Time().UnscaledNow();
  std::erase_if(overlays_, [&](Overlay& overlay) {
    Object* object = overlay.object.Get();
    const bool shown = IsOnScreen(object);
    const auto slot = overlay.slot.lock();
    // With the slot gone nobody is left to hear a closed event, so the overlay is just removed.
    if (!slot) {
      if (shown) {
        Context().engine.Destroy(*object);
      }
      return true;
    }
    if (slot->Kind() == AdKind::Banner) {
      // Something other than the ad removed the banner; the game reloads it when it wants one.
      return !shown;
    }
    return !KeepFullScreen(overlay, now);
  });
}

}  // namespace engine
