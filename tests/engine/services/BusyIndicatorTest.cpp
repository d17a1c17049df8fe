// The busy spinner as an object of the current scene.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/BusyIndicator.h"

namespace engine {
namespace {

class BusyIndicatorTest : public testing::Test {
 protected:
  BusyIndicatorTest() {
    engine_.RegisterScene("MainMenu", [](Engine& e) { e.CreateObject("Canvas"); });
    engine_.RegisterScene("LoadingScene", [](Engine& e) { e.CreateObject("Canvas"); });
    engine_.LoadScene("MainMenu");
    // The engine owns the module; this pointer is borrowed and stays good while engine_ keeps it.
    busy_ = &engine_.AddModule(std::make_unique<BusyIndicator>(engine_));
  }

  // Collects each match instead of stopping at the first, so that a duplicate overlay would be
  // noticed.
  std::vector<Object*> Overlays() const {
    std::vector<Object*> found;
    for (Object* root : engine_.RootObjects()) {
      if (root->Name() == BusyIndicator::kObjectName) {
        found.push_back(root);
      }
    }
    return found;
  }

  Engine engine_;
  BusyIndicator* busy_ = nullptr;
};

TEST_F(BusyIndicatorTest, ShowCreatesOneOverlayThatDeclaresItsStyle) {
  EXPECT_FALSE(busy_->IsShown());
  busy_->Show(BusyStyle::Small);
  // The second call must restyle the overlay already there, not add another.
  busy_->Show(BusyStyle::Large);
  EXPECT_TRUE(busy_->IsShown());
  const auto overlays = Overlays();
  ASSERT_EQ(overlays.size(), 1u);
  const auto* marker = overlays[0]->GetComponent<BusyOverlay>();
  ASSERT_NE(marker, nullptr);
  // The style is read through the type's field description, as text, so the field must stay
  // registered under this name.
  EXPECT_EQ(marker->Type().FindField("style")->toText(*marker), "Large");
}

TEST_F(BusyIndicatorTest, HideEndsItAtOnceAndRemovesTheObjectAtFrameEnd) {
  busy_->Show(BusyStyle::Large);
  busy_->Hide();
  EXPECT_FALSE(busy_->IsShown());
  // Hiding takes effect at once, but the object itself is gone only after a step.
  engine_.Step(0.1);
  EXPECT_TRUE(Overlays().empty());
  busy_->Hide();  // hiding again is harmless
  busy_->Show(BusyStyle::Large);
  EXPECT_EQ(Overlays().size(), 1u);
}

TEST_F(BusyIndicatorTest, TheFollowingSceneChangeRemovesIt) {
  busy_->Show(BusyStyle::Large);
  // No step follows: outside a frame the scene changes immediately and takes the overlay with it.
  engine_.LoadScene("LoadingScene");
  EXPECT_FALSE(busy_->IsShown());
  EXPECT_TRUE(Overlays().empty());
}

TEST_F(BusyIndicatorTest, ShownDuringAFrameThatLoadsASceneIsGoneAfterIt) {
  // The posted call runs inside the step below, so the overlay is made and the scene change
  // requested within one frame.
  engine_.Post([this] {
    busy_->Show(BusyStyle::Large);
    engine_.LoadScene("LoadingScene");
  });
  engine_.Step(0.1);
  EXPECT_FALSE(busy_->IsShown());
  EXPECT_TRUE(Overlays().empty());
  EXPECT_EQ(engine_.ActiveScene(), "LoadingScene");
}

}  // namespace
}  // namespace engine
