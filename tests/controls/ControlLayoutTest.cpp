// The movable controls: a drag stores where the control went (its four keys and no others), the
// gameplay screen holds its control there, "true" is the only text that counts, and the reset
// control sends every control back to its place in the layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "GameTestEngine.h"
#include "controls/ControlComponents.h"
#include "controls/ControlDrag.h"
#include "controls/ControlDrop.h"
#include "controls/ControlLayout.h"
#include "controls/LayoutReset.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/StoreKeys.h"

namespace controls {
namespace {

using game::keys::kControlButtons;
constexpr std::size_t kCount = kControlButtons.size();

// Where the layout puts control `index`: a row along the bottom of the screen.
glm::vec3 LayoutPosition(std::size_t index) {
  // Control 0 is at x 60 and control 10 at 60 + 110 * 10 = 1160. With controls 80 wide, the step
  // of 110 leaves a gap of 30, so a press on one control's position does not land on its
  // neighbour.
  return {60.0f + 110.0f * static_cast<float>(index), 80.0f, 0.0f};
}

// The gameplay screen's eleven controls, and over them a customisation panel with a draggable
// copy of each, placed as the layout says.
class ControlLayoutTest : public testing::Test {
 protected:
  // Only registers the scene. The objects are built when Enter loads it, which lets a test fill
  // the store first and see what the controls make of it on arrival.
  ControlLayoutTest() {
    run_.Engine().RegisterScene("Screen", [this](engine::Engine& engine) {
      engine::Object& play = engine.CreateObject("pnGamePlay");
      engine::Object& panel = engine.CreateObject("customizationPanel");
      panel.AddComponent<LayoutReset>();
      for (std::size_t i = 0; i < kCount; ++i) {
        const std::string name(kControlButtons[i].name);
        // Both copies of a control start at the same place, but only the panel's copy is a raycast
        // target, so a press there goes to the draggable one.
        drops_.push_back(&AddDropComponent(Control(engine, name, play, i, false), i));
        drags_.push_back(&AddDragComponent(Control(engine, name, panel, i, true), i));
      }
      reset_ = panel.GetComponent<LayoutReset>();
    });
  }

  static engine::Object& Control(engine::Engine& engine, const std::string& name,
                                 engine::Object& parent, std::size_t index, bool touchable) {
    engine::Object& control = engine.CreateObject(name, &parent);
    control.AddComponent<engine::RectTransform>().size = {80.0f, 80.0f, 0.0f};
    control.AddComponent<engine::Image>().raycastTarget = touchable;
    control.GetTransform().SetPosition(LayoutPosition(index));
    return control;
  }

  void Enter() {
    // The scene appends to these lists as it is built. Emptying them first keeps position i equal
    // to control i if a test enters more than once.
    drags_.clear();
    drops_.clear();
    run_.Engine().LoadScene("Screen");
    run_.Frames(1);
  }

  /// Drags control `index` of the panel to `to` in three moves, a frame each.
  void Drag(std::size_t index, glm::vec2 to) {
    auto& events = run_.Engine().Get<engine::EventSystem>();
    // The press is made at the layout position, so this works only for a control that has not been
    // moved yet.
    const glm::vec2 from = LayoutPosition(index);
    events.PointerDown(1, from);
    run_.Frames(1);
    // The steps are fractions of the whole way, not of what remains: from (60, 80) to (700, 500)
    // the first move is to (220, 185), and the last one lands exactly on `to`.
    for (float step : {0.25f, 0.5f, 1.0f}) {
      events.PointerMove(1, from + (to - from) * step);
      run_.Frames(1);
    }
    events.PointerUp(1, to);
    run_.Frames(1);
  }

  glm::vec3 DragAt(std::size_t i) { return drags_[i]->GetTransform().Position(); }
  glm::vec3 DropAt(std::size_t i) { return drops_[i]->GetTransform().Position(); }

  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : run_.Store().Entries()) {
      keys.push_back(entry.key);
    }
    return keys;
  }

  game::test::GameTestEngine run_;
  // Borrowed pointers into the loaded scene, in the order of kControlButtons. Both lists are empty
  // until Enter has run, so DragAt and DropAt must not be called before it.
  std::vector<engine::Component*> drags_;
  std::vector<engine::Component*> drops_;
  LayoutReset* reset_ = nullptr;
};

// The parameter is an index into kControlButtons, giving one separately reported test per control.
class EachControl : public ControlLayoutTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(EachControl, ADragStoresItsFourKeysAndTheGameplayControlFollowsThem) {
  const std::size_t i = GetParam();
  const game::keys::ControlButtonKeys& keys = kControlButtons[i];
  Enter();
  // Taken after Enter, so keys that the scene might write on arrival are not counted as the
  // drag's.
  const std::vector<std::string> before = Keys();
  const glm::vec2 to{700.0f, 500.0f};
  Drag(i, to);

  EXPECT_EQ(DragAt(i), glm::vec3(to, 0.0f)) << "the control follows the pointer without offset";
  EXPECT_EQ(run_.Store().GetString(std::string(keys.customizedKey)), "true");
  EXPECT_EQ(run_.Store().GetFloat(PositionKey(keys, 'X')), to.x);
  EXPECT_EQ(run_.Store().GetFloat(PositionKey(keys, 'Y')), to.y);
  // A zero read back could also be a default for a missing key, so the presence of the key is
  // checked on its own.
  EXPECT_TRUE(run_.Store().HasKey(PositionKey(keys, 'Z')));
  EXPECT_EQ(run_.Store().GetFloat(PositionKey(keys, 'Z')), 0.0f);
  std::vector<std::string> written = Keys();
  // Leaves only the names that are new since the drag. A changed value under an older key would
  // not show up here.
  std::erase_if(written, [&](const std::string& key) {
    return std::find(before.begin(), before.end(), key) != before.end();
  });
  std::sort(written.begin(), written.end());
  std::vector<std::string> four = {std::string(keys.customizedKey), PositionKey(keys, 'X'),
                                   PositionKey(keys, 'Y'), PositionKey(keys, 'Z')};
  std::sort(four.begin(), four.end());
  EXPECT_EQ(written, four) << "a drag changes only its own control's keys";

  // The pointer never touched the gameplay copy; it reaches the new place through the stored keys.
  // The loop then checks that the other controls did not follow.
  EXPECT_EQ(DropAt(i), glm::vec3(to, 0.0f));
  for (std::size_t other = 0; other < kCount; ++other) {
    if (other != i) {
      EXPECT_EQ(DropAt(other), LayoutPosition(other)) << kControlButtons[other].name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, EachControl, testing::Range<std::size_t>(0, kCount),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           // gtest accepts only letters, digits and underscores in these names and
                           // wants them unique, so the control names must keep to that.
                           return std::string(kControlButtons[info.param].name);
                         });

TEST_F(ControlLayoutTest, AStoredPlaceIsTakenOnArrivalAndHeldEveryFrame) {
  // Index 6 has to be the Movement control, because the cast further down expects a Movement_Drop.
  // The negative x must come back unchanged, not clamped to the screen.
  StorePosition(run_.Store(), kControlButtons[6], {-40.0f, 900.0f, 0.0f});  // partly off screen
  Enter();
  EXPECT_EQ(DropAt(6), glm::vec3(-40.0f, 900.0f, 0.0f));
  EXPECT_EQ(DragAt(6), glm::vec3(-40.0f, 900.0f, 0.0f));
  // Kept as a baseline: the count has to grow again in the next frame.
  const int logged = run_.Log().Count("true");
  EXPECT_GE(logged, 1) << "each application logs the flag";

  // Moves the object behind the component's back. One frame later it must be back, which shows
  // that the stored place is applied repeatedly and not just on arrival.
  drops_[6]->GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
  run_.Frames(1);
  EXPECT_EQ(DropAt(6), glm::vec3(-40.0f, 900.0f, 0.0f));
  EXPECT_GT(run_.Log().Count("true"), logged);
  // The list holds base pointers, so a cast is needed to reach ButtonPosition, which must hold the
  // place last applied.
  auto* drop = dynamic_cast<Movement_Drop*>(drops_[6]);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->ButtonPosition, glm::vec3(-40.0f, 900.0f, 0.0f));
}

class NotCustomised : public ControlLayoutTest, public testing::WithParamInterface<const char*> {};

TEST_P(NotCustomised, OnlyTheExactTextTrueCounts) {
  const game::keys::ControlButtonKeys& fire = kControlButtons[0];
  run_.Store().SetString(std::string(fire.customizedKey), GetParam());
  // Usable coordinates are stored on purpose: (300, 300) differs from the layout's (60, 80), so
  // the flag's text alone decides whether the control moves.
  run_.Store().SetFloat("FireX", 300.0f);
  run_.Store().SetFloat("FireY", 300.0f);
  Enter();
  EXPECT_EQ(DropAt(0), LayoutPosition(0));
  EXPECT_EQ(DragAt(0), LayoutPosition(0));
  // Still zero, so the stored coordinates were not copied into the field either.
  EXPECT_EQ(dynamic_cast<Fire_Drop*>(drops_[0])->ButtonPosition, glm::vec3(0.0f));
  EXPECT_EQ(run_.Log().Count("true"), 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, NotCustomised,
                         testing::Values("True", "TRUE", "true ", "1", "", "yes"));

TEST_F(ControlLayoutTest, ResetSendsEveryControlBackAndTouchesNothingElse) {
  // Two keys that have nothing to do with the layout, to catch a reset that clears the whole
  // store.
  run_.Store().SetInt(game::keys::kScore, 400);
  run_.Store().SetString(game::keys::kLastChestOpen, "123");
  Enter();
  // Only the first and last controls are dragged, so the reset also has to cope with nine controls
  // that have no stored keys.
  Drag(0, {500.0f, 400.0f});
  Drag(10, {900.0f, 300.0f});
  // Without this check the test could pass with a drag that never moved anything.
  ASSERT_EQ(DropAt(10), glm::vec3(900.0f, 300.0f, 0.0f));

  // The keys must be gone as soon as this returns. The positions are checked only after another
  // frame, which gives the controls time to move back.
  reset_->ResetLayout();
  for (const game::keys::ControlButtonKeys& keys : kControlButtons) {
    EXPECT_FALSE(run_.Store().HasKey(std::string(keys.customizedKey))) << keys.name;
    for (char axis : {'X', 'Y', 'Z'}) {
      EXPECT_FALSE(run_.Store().HasKey(PositionKey(keys, axis)));
    }
  }
  EXPECT_EQ(run_.Store().GetInt(game::keys::kScore), 400);
  EXPECT_EQ(run_.Store().GetString(game::keys::kLastChestOpen), "123");
  run_.Frames(1);
  for (std::size_t i = 0; i < kCount; ++i) {
    EXPECT_EQ(DragAt(i), LayoutPosition(i)) << kControlButtons[i].name;
    EXPECT_EQ(DropAt(i), LayoutPosition(i)) << kControlButtons[i].name;
  }
}

// Each alias is its own class, named after its control, with the control's own field.
template <class T>
class Aliases : public testing::Test {};

using AllAliases =
    testing::Types<Fire_Drag, Zoom_Drag, GunChange_Drag, GunPickup_Drag, GunDrop_Drag, Jump_Drag,
                   Movement_Drag, Reload_Drag, Run_Drag, Crouch_Drag, Gernade_Drag, Fire_Drop,
                   Zoom_Drop, GunChange_Drop, GunPickup_Drop, GunDrop_Drop, Jump_Drop,
                   Movement_Drop, Reload_Drop, Run_Drop, Crouch_Drop, Gernade_Drop>;
TYPED_TEST_SUITE(Aliases, AllAliases);

TYPED_TEST(Aliases, AreNamedAfterTheirControl) {
  // Built on its own, without an engine or an owning object, since only its type description is
  // examined.
  TypeParam component;
  const engine::TypeInfo& type = component.Type();
  const std::string name(TypeParam::kKeys.name);
  // The base class decides which half of each expectation applies. For a drag class whose keys are
  // named Fire, the type must be called Fire_Drag, have a field Fire and offer SetKey; a drop
  // class offers GetKey instead.
  const bool drag = std::is_base_of_v<engine::DragHandler, TypeParam>;
  EXPECT_EQ(type.name, name + (drag ? "_Drag" : "_Drop"));
  EXPECT_NE(type.FindField(name), nullptr);
  EXPECT_NE(type.FindField("ButtonPosition"), nullptr);
  EXPECT_NE(type.FindOperation(drag ? "SetKey" : "GetKey"), nullptr);
}

}  // namespace
}  // namespace controls
