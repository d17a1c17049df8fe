// A button bound to a handler is named after the operation the handler is declared as, so a
// script reaches it by that name; its click reaches the component while the component lives.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/services/Assets.h"
#include "engine/ui/Button.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/Widgets.h"

namespace {

// Declares its handlers under names other than their own, so the test sees which one is used.
class Shooter : public engine::Behaviour<Shooter> {
 public:
  static void Describe(engine::TypeBuilder<Shooter>& type) {
    type.Name("Shooter").Operation("Fire", &Shooter::Shoot).Operation("Pick", &Shooter::PickGun);
  }
  void Shoot() { calls->emplace_back("shoot"); }
  void PickGun(std::int32_t gun) { calls->push_back("pick " + std::to_string(gun)); }
  void Undeclared() { calls->emplace_back("undeclared"); }

  std::vector<std::string>* calls = nullptr;
};

const scenes::ui::Placement kSomewhere{};

// An engine with the game's theme, which every widget builder draws with.
class ThemedEngine : public engine::Engine {
 public:
  ThemedEngine() {
    const engine::Assets assets(TALLGRASS_DATA_DIR);
    engine::Result<scenes::ui::Theme> theme = scenes::ui::LoadTheme(assets);
    if (!theme) {
      throw std::runtime_error(theme.Error());
    }
    AddModule(std::make_unique<scenes::ui::ThemeModule>(std::move(*theme)));
  }
};

TEST(BoundButton, IsNamedAfterTheDeclaredOperationAndCallsItsHandler) {
  ThemedEngine engine;
  std::vector<std::string> calls;
  auto& shooter = engine.CreateObject("Shooter").AddComponent<Shooter>();
  shooter.calls = &calls;
  engine::Button& fire =
      scenes::ui::AddButton(engine, nullptr, kSomewhere, "Shoot!", shooter, &Shooter::Shoot);
  engine::Button& pick =
      scenes::ui::AddButton(engine, nullptr, kSomewhere, "Rifle", shooter, &Shooter::PickGun, 3);
  EXPECT_EQ(fire.GetObject().Name(), "Fire");
  EXPECT_EQ(pick.GetObject().Name(), "Pick3");
  fire.Click();
  pick.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"shoot", "pick 3"}));
}

TEST(BoundButton, ClickedAfterItsComponentIsGoneDoesNothing) {
  ThemedEngine engine;
  std::vector<std::string> calls;
  engine::Object& holder = engine.CreateObject("Shooter");
  auto& shooter = holder.AddComponent<Shooter>();
  shooter.calls = &calls;
  engine::Button& fire =
      scenes::ui::AddButton(engine, nullptr, kSomewhere, "Shoot!", shooter, &Shooter::Shoot);
  fire.Click();
  engine.Destroy(holder);
  engine.Step(1.0f / 60.0f);
  fire.Click();
  EXPECT_EQ(calls, std::vector<std::string>{"shoot"});
}

TEST(BoundButton, AHandlerTheComponentDoesNotDeclareIsABrokenCheck) {
  std::string reported;
  const engine::AssertHandler previous =
      engine::SetAssertHandler([&](std::string_view message, const std::source_location&) {
        reported = message;
        throw std::logic_error(reported);
      });
  ThemedEngine engine;
  auto& shooter = engine.CreateObject("Shooter").AddComponent<Shooter>();
  EXPECT_THROW(
      scenes::ui::AddButton(engine, nullptr, kSomewhere, "?", shooter, &Shooter::Undeclared),
      std::logic_error);
  engine::SetAssertHandler(previous);
  EXPECT_NE(reported.find("Shooter"), std::string::npos) << reported;
}

}  // namespace
