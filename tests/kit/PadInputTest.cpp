// The gamepad as the player's control: SDL's virtual joystick, seen through SDL's game
// controller mapping as the standard pad, plugged in, pushed, pulled and unplugged, and what
// reaches the player's input; the sticks' dead zone and response curve.

#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>
#include <vector>

#include "GameTestEngine.h"
#include "KitScene.h"
#include "engine/host/SdlPads.h"
#include "engine/touch/Gamepad.h"
#include "kit/LevelEnd.h"
#include "kit/PadInput.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerWeapons.h"

namespace kittest {
namespace {

using engine::touch::Gamepad;

constexpr std::int16_t kFull = std::numeric_limits<std::int16_t>::max();

// The level the hunt belongs to, live or covered by a panel as the test says.
class SwitchedLevel : public engine::Behaviour<SwitchedLevel>, public kit::LevelEnd {
 public:
  static void Describe(engine::TypeBuilder<SwitchedLevel>& type) { type.Name("SwitchedLevel"); }
  void Start() override { kit::LevelEnd::Register(*this); }
  void GameOver() override {}
  bool PlayIsLive() const override { return live; }
  bool live = true;
};

// A player with only the pad as its control, and the host's pad feed over SDL's virtual pad.
class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    engine::Object& player = game_.Engine().CreateObject("Player");
    input = &player.AddComponent<kit::PlayerInput>();
    player.AddComponent<kit::PadInput>();
    pads_ = std::make_unique<engine::SdlPads>(game_.Engine());
  }
  void TearDown() override {
    Unplug();
    pads_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void PlugIn() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    device_ = index;
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Frame();
  }
  void Unplug() {
    if (joystick_) {
      SDL_JoystickClose(joystick_);
      joystick_ = nullptr;
      SDL_JoystickDetachVirtual(device_);
      Frame();
    }
  }
  void Axis(SDL_GameControllerAxis axis, std::int16_t value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  // What the windowed host does each frame: SDL's events into the pad, then the frame.
  void Frame() {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      pads_->Handle(event);
    }
    game_.Frames(1);
  }
  Gamepad& Pad() { return game_.Engine().Get<Gamepad>(); }
  SwitchedLevel& AddLevel() {
    return game_.Engine().CreateObject("GameManager").AddComponent<SwitchedLevel>();
  }

  kit::PlayerInput* input = nullptr;

 private:
  game::test::GameTestEngine game_;
  std::unique_ptr<engine::SdlPads> pads_;
  SDL_Joystick* joystick_ = nullptr;
  int device_ = -1;
};

TEST_F(VirtualPad, PluggedInItWalksAndFiresAndUnpluggedItLetsGo) {
  EXPECT_FALSE(Pad().Connected());
  PlugIn();
  ASSERT_TRUE(Pad().Connected()) << "the virtual pad is mapped as a game controller";

  // Full forward on the left stick (SDL counts up as negative) and the right trigger pulled.
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -kFull);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull);
  Frame();
  EXPECT_NEAR(input->moveY, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(input->moveX, 0.0f);
  EXPECT_TRUE(input->fire);

  Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(input->TakeJump());
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  Frame();
  EXPECT_EQ(input->TakeWeaponChange(), 1);

  // The right stick turns the view right.
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, kFull);
  Frame();
  EXPECT_GT(input->TakeLook().x, 0.0f);

  // Unplugged mid-stride: the player stops and the trigger lets go.
  Unplug();
  Frame();
  EXPECT_FALSE(Pad().Connected());
  EXPECT_FLOAT_EQ(input->moveY, 0.0f);
  EXPECT_FALSE(input->fire);
}

TEST_F(VirtualPad, ARestingStickIsStill) {
  PlugIn();
  // A tenth of the way: inside the dead zone.
  Axis(SDL_CONTROLLER_AXIS_LEFTX, kFull / 10);
  Axis(SDL_CONTROLLER_AXIS_RIGHTY, -kFull / 10);
  Frame();
  EXPECT_FLOAT_EQ(input->moveX, 0.0f);
  EXPECT_EQ(input->TakeLook(), glm::vec2(0.0f));
}

TEST(PadResponse, DeadZoneAndCurve) {
  struct Case {
    glm::vec2 stick;
    float expectedLength;
  };
  // Dead zone 0.2, curve 2: (d - 0.2) / 0.8, squared.
  const std::vector<Case> cases = {
      {{0.0f, 0.0f}, 0.0f},  {{0.2f, 0.0f}, 0.0f}, {{0.6f, 0.0f}, 0.25f},
      {{0.0f, -1.0f}, 1.0f}, {{1.0f, 1.0f}, 1.0f},  // a corner is no faster than full
  };
  for (const Case& c : cases) {
    const glm::vec2 shaped = kit::Shaped(c.stick, 0.2f, 2.0f);
    EXPECT_NEAR(glm::length(shaped), c.expectedLength, 1e-5f) << c.stick.x << ", " << c.stick.y;
    if (c.expectedLength > 0.0f) {
      EXPECT_NEAR(glm::dot(glm::normalize(shaped), glm::normalize(c.stick)), 1.0f, 1e-5f);
    }
  }
}

TEST(PadRumble, OnlyAPadWithMotorsIsAskedAndTheStrongerRequestWins) {
  Gamepad pad;
  pad.Rumble(0.5f, 0.2f);
  EXPECT_FALSE(pad.TakeRumble()) << "no pad plugged in";
  pad.Connect("Quiet pad", false);
  pad.Rumble(0.5f, 0.2f);
  EXPECT_FALSE(pad.TakeRumble());
  pad.Connect("Rumble pad", true);
  pad.Rumble(0.3f, 0.5f);
  pad.Rumble(0.8f, 0.1f);
  const auto asked = pad.TakeRumble();
  ASSERT_TRUE(asked);
  const Gamepad::RumbleRequest strongest = asked.value_or(Gamepad::RumbleRequest{});
  EXPECT_FLOAT_EQ(strongest.strength, 0.8f);
  EXPECT_FLOAT_EQ(strongest.seconds, 0.5f);
  EXPECT_FALSE(pad.TakeRumble()) << "taken once";
}

TEST(PadRumble, AHitTakenAndAShotRumbleThePad) {
  KitScene field;
  field.player->AddComponent<kit::PadInput>();
  auto& hands = field.player->AddComponent<kit::PlayerWeapons>();
  hands.weapons.emplace_back(field.gun->GetObject());
  hands.current = 0;
  auto& pad = field.Engine().Get<Gamepad>();
  pad.Connect("Rumble pad", true);
  field.Frames(2);
  EXPECT_FALSE(pad.TakeRumble()) << "standing still, nothing";

  field.fps->hitPoints -= 10.0f;
  field.Frames(1);
  const auto hit = pad.TakeRumble();
  ASSERT_TRUE(hit);
  field.gun->shotsFired += 1;
  field.Frames(1);
  const auto shot = pad.TakeRumble();
  ASSERT_TRUE(shot);
  EXPECT_GT(hit.value_or(Gamepad::RumbleRequest{}).strength,
            shot.value_or(Gamepad::RumbleRequest{}).strength)
      << "a hit shakes harder than a shot";
  field.Frames(1);
  EXPECT_FALSE(pad.TakeRumble());
}

TEST_F(VirtualPad, NothingReachesAHuntBehindAPanelAndHeldControlsTakeHoldAgainAfter) {
  SwitchedLevel& level = AddLevel();
  PlugIn();
  level.live = false;
  // A pressed on a focused button, the trigger pulled and both sticks pushed while paused.
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -kFull);
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, kFull);
  Frame();
  Frame();
  EXPECT_FALSE(input->TakeJump());
  EXPECT_FALSE(input->fire);
  EXPECT_FLOAT_EQ(input->moveY, 0.0f);
  EXPECT_EQ(input->TakeLook().x, 0.0f);

  // The panel closes with everything still held: the press that closed it is no jump, what is
  // held takes hold again.
  level.live = true;
  Frame();
  EXPECT_FALSE(input->TakeJump());
  EXPECT_TRUE(input->fire);
  EXPECT_NEAR(input->moveY, 1.0f, 1e-3f);
  EXPECT_GT(input->TakeLook().x, 0.0f);
}
}  // namespace
}  // namespace kittest
