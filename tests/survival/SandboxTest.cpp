// The survival sandbox as a window shows it: the field, the agents and the eye are drawn, the
// hit indicator sits on its circle towards the hit, queued crafting rows stand one under
// another, and no label lies on a button or another label at the sizes a window takes.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "scenes/survival/SandboxControls.h"
#include "scenes/survival/SurvivalSandbox.h"
#include "survival/events/AIEventHandler.h"
#include "survival/items/QueueElement.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const engine::Component& component) {
  const engine::Rect r = component.GetComponent<engine::RectTransform>()->ScreenRect();
  return component.GetObject().Path() + " at " + std::to_string(r.x) + "," + std::to_string(r.y) +
         " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

class SandboxTest : public testing::Test {
 protected:
  SandboxTest() : engine(game.Engine()) {
    if (engine::Result<void> registered = scenes::RegisterAll(engine); !registered) {
      throw std::runtime_error(registered.Error());
    }
    engine.LoadScene(scenes::kSurvivalSandboxScene);
    game.Frames(2);
  }

  engine::Object& Find(std::string_view path) {
    engine::Result<engine::Object*> found = engine::FindObject(engine, path, engine::Scope::Active);
    if (!found) {
      throw std::runtime_error(found.Error());
    }
    return **found;
  }
  scenes::SandboxControls& Controls() {
    return *Find("Canvas").GetComponent<scenes::SandboxControls>();
  }
  std::vector<Thornvale::AIEventHandler*> Agents() {
    return Find("CannibalCamp").GetComponentsInChildren<Thornvale::AIEventHandler>();
  }
  // The rects as the frame before drawing lays them out, in a window of `size` pixels.
  void LayOut(glm::vec2 size) {
    engine.Get<engine::EventSystem>().SetScreenSize(size);
    engine.Get<engine::EventSystem>().LayOut();
  }
  engine::Rect ScreenRect(const engine::Object& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
  }

  game::test::GameTestEngine game;
  engine::Engine& engine;
};

TEST_F(SandboxTest, TheFieldTheAgentsAndTheEyeAreDrawn) {
  const auto* ground = Find("Ground").GetComponent<engine::MeshRenderer>();
  ASSERT_NE(ground, nullptr);
  EXPECT_GT(ground->mesh->TriangleCount(), 0u);
  EXPECT_NE(Find("Player/Camera").GetComponent<engine::Camera>(), nullptr);
  EXPECT_NE(Find("Sun").GetComponent<engine::Light>(), nullptr);
  ASSERT_EQ(Agents().size(), 2u);
  for (const Thornvale::AIEventHandler* agent : Agents()) {
    const auto* body = agent->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr) << agent->GetObject().Path();
    ASSERT_NE(body->mesh, nullptr);
    EXPECT_GT(body->mesh->TriangleCount(), 0u);
  }
}

TEST_F(SandboxTest, TheIndicatorSitsOnItsCircleTowardsTheAgentThatHit) {
  game.Seconds(3.0);  // the agents are on their way
  Controls().btnHurt();
  game.Frames(2);
  LayOut({1280.0f, 720.0f});

  const glm::vec3 player = Find("Player").GetTransform().Position();
  glm::vec3 toHit = Agents()[0]->GetTransform().Position() - player;
  for (const Thornvale::AIEventHandler* agent : Agents()) {
    const glm::vec3 to = agent->GetTransform().Position() - player;
    if (glm::length(to) < glm::length(toHit)) {
      toHit = to;
    }
  }
  // Facing +Z: a hit on the left (-X) turns the indicator anticlockwise.
  const float expected = glm::degrees(std::atan2(-toHit.x, toHit.z));
  const engine::Object& indicator = Find("Canvas/DamageGUI/HitIndicator");
  float turned = indicator.GetTransform().LocalEulerAngles().z;
  turned = std::remainder(turned, 360.0f);
  EXPECT_NEAR(turned, expected, 0.5f);

  const glm::vec2 offset =
      ScreenRect(indicator).Centre() - ScreenRect(Find("Canvas/DamageGUI")).Centre();
  EXPECT_NEAR(glm::length(offset), 128.0f, 0.5f);
  const float radians = glm::radians(expected);
  EXPECT_NEAR(offset.x, -128.0f * std::sin(radians), 0.5f);
  EXPECT_NEAR(offset.y, 128.0f * std::cos(radians), 0.5f);
}

TEST_F(SandboxTest, QueuedRowsStandOneUnderAnotherNewestOnTop) {
  for (int i = 0; i < 3; ++i) {
    Controls().btnCraftAxe();
  }
  game.Frames(1);
  LayOut({1280.0f, 720.0f});
  const std::vector<engine::Object*>& rows = Find("Canvas/Crafting/Rows").Children();
  ASSERT_EQ(rows.size(), 3u);
  const engine::Rect area = ScreenRect(Find("Canvas/Crafting"));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const engine::Rect row = ScreenRect(*rows[i]);
    EXPECT_GE(row.y, area.y);
    EXPECT_LE(row.y + row.height, area.y + area.height);
    if (i > 0) {
      EXPECT_LE(row.y + row.height, ScreenRect(*rows[i - 1]).y) << "row " << i;
    }
  }
  // The newest is on top; the oldest, at the bottom, runs.
  auto progress = [](const engine::Object* row) {
    return row->GetComponent<Thornvale::GUISystem::QueueElement>()->m_ProgressBar->fillAmount;
  };
  EXPECT_EQ(progress(rows.front()), 0.0f);
  EXPECT_GT(progress(rows.back()), 0.0f);
}

TEST_F(SandboxTest, NoLabelLiesOnAButtonOrAnotherLabel) {
  Controls().btnHurt();
  for (int i = 0; i < 8; ++i) {
    Controls().btnCraftAxe();  // a full queue
  }
  game.Frames(2);
  for (glm::vec2 size : {glm::vec2(1280.0f, 720.0f), glm::vec2(960.0f, 540.0f)}) {
    LayOut(size);
    std::vector<const engine::Text*> labels;
    for (const engine::Text* text : Find("Canvas").GetComponentsInChildren<engine::Text>()) {
      if (!text->text.empty() && !text->GetObject().GetComponentInParent<engine::Button>()) {
        labels.push_back(text);
      }
    }
    const auto buttons = Find("Canvas").GetComponentsInChildren<engine::Button>();
    ASSERT_FALSE(buttons.empty());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const engine::Rect label = ScreenRect(labels[i]->GetObject());
      for (const engine::Button* button : buttons) {
        EXPECT_FALSE(Overlap(label, ScreenRect(button->GetObject())))
            << Describe(*labels[i]) << " on " << Describe(*button) << " in " << size.x << "x"
            << size.y;
      }
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(Overlap(label, ScreenRect(labels[j]->GetObject())))
            << Describe(*labels[i]) << " on " << Describe(*labels[j]) << " in " << size.x << "x"
            << size.y;
      }
    }
  }
}

}  // namespace
