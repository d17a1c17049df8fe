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
// The card's cream frame round its green face, and the face's ink.
constexpr glm::vec3 kFrameColour{0.93f, 0.89f, 0.78f};
constexpr glm::vec3 kFaceColour{0.16f, 0.33f, 0.18f};
constexpr glm::vec3 kInk{1.0f, 0.97f, 0.88f};
constexpr glm::vec3 kCloseColour{0.1f, 0.1f, 0.1f};
constexpr float kFrameWidth = 6.0f;
// Share of the screen's height a full-screen card leaves free above and below it, and to
// each side.
constexpr float kCardMargin = 0.15f;
constexpr float kCloseSide = 56.0f;
constexpr int kTitleFont = 58;
constexpr int kLineFont = 29;

// The cast goes from fractional seconds to whole clock ticks and drops any remainder; on a
// nanosecond clock 0.5 becomes 500,000,000 ticks.
CallbackThread::Clock::duration RealSeconds(double seconds) {
  return std::chrono::duration_cast<CallbackThread::Clock::duration>(
      std::chrono::duration<double>(std::max(seconds, 0.0)));
}

// An object already queued for destruction counts as gone, so callers neither destroy it twice nor
// keep its ad alive.
bool IsOnScreen(const Object* object) { return object && !object->IsDestroyQueued(); }

// A child of `parent` anchored to it (see RectTransform::SetAnchors), so it keeps its place in
// the ad when the window changes size.
Object& AddAnchored(Engine& engine, std::string_view name, Object& parent, glm::vec2 min,
                    glm::vec2 max, glm::vec2 lowerLeftOffset, glm::vec2 upperRightOffset) {
  Object& object = engine.CreateObject(std::string(name), &parent);
  object.AddComponent<RectTransform>().SetAnchors(min, max, lowerLeftOffset, upperRightOffset);
  return object;
}

Text& AddLabel(Object& object, std::string text, int fontSize) {
  auto& label = object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = kInk;
  return label;
}

// The ad's picture: a framed card with the word "Advertisement" on it; returns its face.
Object& AddCard(Engine& engine, Object& parent, glm::vec2 min, glm::vec2 max) {
  Object& card = AddAnchored(engine, HouseAdProvider::kCardName, parent, min, max, {}, {});
  card.AddComponent<Image>().color = kFrameColour;
  Object& face = AddAnchored(engine, "HouseAdFace", card, {0.0f, 0.0f}, {1.0f, 1.0f},
                             glm::vec2(kFrameWidth), glm::vec2(-kFrameWidth));
  face.AddComponent<Image>().color = kFaceColour;
  return face;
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
  Engine& engine = Context().engine;
  Object& object = engine.CreateObject(std::string(kObjectName));
  object.MarkPersistent();
  auto& marker = object.AddComponent<HouseAd>();
  marker.kind = std::string(AdKindName(slot->Kind()));
  marker.adUnitId = slot->AdUnitId();
  auto& rect = object.AddComponent<RectTransform>();
  Overlay overlay;
  overlay.slot = slot;
  overlay.object = object;
  if (slot->Kind() == AdKind::Banner) {
    marker.placement = std::string(AdPositionName(slot->Position()));
    marker.width = slot->Size().width;
    marker.height = slot->Size().height;
    AddBanner(object, rect, slot->Position() == AdPosition::Top);
  } else {
    marker.placement = std::string(kFullScreen);
    const bool rewarded = slot->Kind() == AdKind::Rewarded;
    overlay.countdown = AddFullScreenControls(object, rect, rewarded);
    overlay.rewardDue = rewarded;
    overlay.rewardAt = engine.Time().UnscaledNow() + settings_.rewardSeconds;
  }
  overlays_.push_back(overlay);
  return object;
}

// A banner of its density-independent size (one per pixel of the reference screen, so it
// grows with the UI scale) centred on its edge; it takes the touches that land on it.
void HouseAdProvider::AddBanner(Object& object, RectTransform& rect, bool top) {
  Engine& engine = Context().engine;
  const HouseAd& marker = *object.GetComponent<HouseAd>();
  const glm::vec2 size = glm::min(glm::vec2(marker.width, marker.height), kReferenceScreenSize);
  const float edge = top ? 1.0f : 0.0f;
  const float inward = top ? -size.y : size.y;
  rect.SetAnchors({0.5f, edge}, {0.5f, edge}, {-size.x * 0.5f, std::min(inward, 0.0f)},
                  {size.x * 0.5f, std::max(inward, 0.0f)});
  Object& face = AddCard(engine, object, {0.0f, 0.0f}, {1.0f, 1.0f});
  Object& title = AddAnchored(engine, kTitleName, face, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
  AddLabel(title, "Advertisement", std::max(12, static_cast<int>(size.y * 0.4f)));
}

// The ad covers the screen and catches every touch; only its close button, the "X" drawn in
// the card's corner, answers.
Text* HouseAdProvider::AddFullScreenControls(Object& object, RectTransform& rect, bool rewarded) {
  Engine& engine = Context().engine;
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
  auto& shade = object.AddComponent<Image>();
  shade.color = glm::vec3(0.0f);
  shade.alpha = 0.8f;

  Object& face = AddCard(engine, object, glm::vec2(kCardMargin), glm::vec2(1.0f - kCardMargin));
  // Sizes are in reference pixels, which the UI scale turns into the screen's.
  Object& title = AddAnchored(engine, kTitleName, face, {0.0f, 0.55f}, {1.0f, 0.85f}, {}, {});
  AddLabel(title, "Advertisement", kTitleFont);
  const int small = kLineFont;
  Object& line = AddAnchored(engine, "HouseAdLine", face, {0.0f, 0.25f}, {1.0f, 0.5f}, {}, {});
  AddLabel(line, rewarded ? "Watch to the end for your reward" : "Thanks for playing", small);

  Text* countdown = nullptr;
  if (rewarded) {
    Object& label = AddAnchored(engine, kCountdownName, face, {0.0f, 0.05f}, {1.0f, 0.22f}, {}, {});
    countdown = &AddLabel(label, CountdownText(settings_.rewardSeconds), small);
  }

  // Made last, so drawn over the rest of the card.
  const float side = kCloseSide;
  Object& close = AddAnchored(engine, kCloseName, face, {1.0f, 1.0f}, {1.0f, 1.0f},
                              {-side - 4.0f, -side - 4.0f}, {-4.0f, -4.0f});
  auto& square = close.AddComponent<Image>();
  square.color = kCloseColour;
  square.alpha = 0.9f;
  AddLabel(close, "X", static_cast<int>(side * 0.6f));
  close.AddComponent<Button>().onClick.Add(
      [marker = Ref<HouseAd>(*object.GetComponent<HouseAd>())] {
        if (HouseAd* live = marker.Get()) {
          live->Close();
        }
      });

  return countdown;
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
