// Screenshots of the menus and of level 1, drawn by the real renderer in a window (Xvfb on a
// machine without a display), checked for what a player would see. The pictures are written
// next to the test binary for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "PictureChecks.h"
#include "WindowedGame.h"
#include "engine/host/ObjectFinder.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/Sky.h"
#include "engine/services/BusyIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/StoreKeys.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "menus/PlayerSettings.h"
#include "scenes/AnimalTemplates.h"

namespace scenes::test {
namespace {

// Plays the game's real scenes in a window, reads drawn frames back as pixels and judges them by
// mean colours, shares of matching pixels and differences between two frames, with no stored
// pictures to compare to. The fixture opens the window, adds the renderer and registers the
// scenes; a test then loads a scene, steps frames, finds objects by path and measures parts of the
// picture. To isolate one object, a test stops time, switches the object off and steps a frame
// before reading again. This size is shared by window, screen layout and renderer, so one widget
// unit is one pixel.
constexpr glm::ivec2 kSize{1280, 720};

// The screen rect (from the bottom) of a widget, shrunk by `inset` pixels, in picture rows.
Area AreaOf(const engine::Rect& rect, int inset = 4) { return PictureArea(rect, kSize.y, inset); }

// Looks at every second pixel both ways, a quarter of the picture. Skipped pixels can only lower
// the count, which suits the tests, as they ask for a minimum.
std::size_t DistinctColours(const engine::Picture& picture) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < picture.height; y += 2) {
    for (int x = 0; x < picture.width; x += 2) {
      colours.insert(picture.At(x, y));
    }
  }
  return colours.size();
}

// The colour covering most of a mesh's surface.
glm::vec3 MainColour(const engine::MeshData& mesh) {
  // Keyed by the exact colour, so two nearly equal shades are added up separately.
  std::map<std::tuple<float, float, float>, float> areas;
  // Written as i + 2 < size rather than i < size - 2, which would wrap around for an empty list of
  // unsigned size.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const engine::Vertex& a = mesh.vertices[mesh.indices[i]];
    const engine::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const engine::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    // The cross product's length is twice the triangle's area. The factor is the same for all
    // triangles, so the ranking is unaffected.
    const float area = glm::length(glm::cross(b.position - a.position, c.position - a.position));
    // A triangle counts wholly towards the colour of its first corner.
    areas[{a.colour.r, a.colour.g, a.colour.b}] += area;
  }
  // The mesh needs at least one triangle, because the entry found is read without a check for an
  // empty map.
  const auto most = std::max_element(
      areas.begin(), areas.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
  const auto [r, g, b] = most->first;
  return {r, g, b};
}

// Every picture on both contexts the game draws with: desktop OpenGL and the phone's OpenGL ES.
class ScreenshotTest : public ::testing::TestWithParam<engine::GlContext>, protected WindowedGame {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenWindow("Tallgrass screenshots", kSize, GetParam()));
  }

  engine::Rect RectOf(const std::string& path) {
    return Find(path).GetComponent<engine::RectTransform>()->ScreenRect();
  }
  engine::Picture Shoot(const std::string& name) {
    const char* context = GetParam() == engine::GlContext::Es30 ? "-gles" : "";
    return ShootAs(name + context + ".png");
  }
  // The menu, past its first-launch privacy notice.
  void OpenMainMenu() {
    game_.Engine().LoadScene("MainMenu");
    game_.Frames(2);
    Click("AcceptPrivacyPolicy");
  }

  // Level 1 in play with the controls out of sight (the play panel itself stays up, so the hunt
  // still hears the player), facing `kind`'s copy 1 from `metres`.
  engine::Object& FaceAnimal(const std::string& kind, float metres) {
    game_.Store().SetInt(game::keys::kLevel, 1);
    game_.Engine().LoadScene("GamePlay");
    game_.Seconds(0.5);
    const std::string path = "Level1/" + AnimalTag(kind, 1);
    Command("teleport " + path + " " + std::to_string(metres));
    Command("aim " + path);
    for (engine::Object* part : Find("Canvas").Children()) {
      for (engine::Object* hidden :
           part->Name() == "pnGamePlay" ? part->Children() : std::vector{part}) {
        hidden->SetActive(false);
      }
    }
    game_.Frames(2);
    return Find(path);
  }
};

TEST_P(ScreenshotTest, TheMainMenuShowsItsButtonsOnThePanel) {
  OpenMainMenu();
  const engine::Picture menu = Shoot("menu");
  EXPECT_GT(DistinctColours(menu), 20u) << "not one flat colour";
  const glm::vec3 button = Mean(menu, AreaOf(RectOf("btn_Play")));
  const glm::vec3 beside = Mean(menu, AreaOf(RectOf("btn_Play"), -40));
  const glm::vec3 face = Find("btn_Play").GetComponent<engine::Image>()->color;
  // The frame shades its face from light at the top to darker below, around the tint.
  EXPECT_LT(glm::length(button - face), 0.25f) << "the play button has its own colour";
  EXPECT_GT(HueLikeness(button, face), 0.99f);
  EXPECT_GT(glm::length(button - beside), 0.1f) << "and it stands out from what is around it";
  // The backdrop's sky reaches the screen's edges without fading at them.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kSize.x / 2, 0}, std::pair{0, 100}}) {
    EXPECT_LT(glm::length(Colour(menu.At(x, y)) - Colour(menu.At(x + 2, y + 2))), 0.05f)
        << "edge pixel " << x << "," << y;
  }
  // The caption is drawn on the face: dark pixels inside the button.
  EXPECT_GT(
      Share(menu, AreaOf(RectOf("btn_Play")), [](glm::vec3 c) { return c.r + c.g + c.b < 1.0f; }),
      0.01f);
}

TEST_P(ScreenshotTest, AButtonLooksPressedWhileHeldAndGreyedWhenItCannotBePressed) {
  OpenMainMenu();
  const engine::Rect play = RectOf("btn_Play");
  const glm::vec3 up = Mean(Shoot("button-up"), AreaOf(play));
  auto& events = game_.Engine().Get<engine::EventSystem>();
  events.PointerDown(0, play.Centre());
  game_.Frames(1);
  const glm::vec3 held = Mean(Shoot("button-held"), AreaOf(play));
  events.PointerUp(0, {0.0f, 0.0f});  // released off the button: no click
  game_.Frames(1);
  EXPECT_LT(held.r + held.g + held.b, (up.r + up.g + up.b) * 0.85f) << "held down, it darkens";
  EXPECT_GT(HueLikeness(held, up), 0.98f) << "in its own colour";

  Find("btn_Play").GetComponent<engine::Button>()->interactable = false;
  game_.Frames(1);
  const glm::vec3 greyed = Mean(Shoot("button-disabled"), AreaOf(play));
  const auto saturation = [](glm::vec3 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
  };
  EXPECT_LT(saturation(greyed), saturation(up) * 0.5f) << "greyed when it cannot be pressed";
}

TEST_P(ScreenshotTest, TheShopMarksTheOpenTab) {
  OpenMainMenu();
  Click("ShopPan");
  if (engine::Result<engine::Object*> advert =
          engine::FindObject(game_.Engine(), "HouseAdClose", engine::Scope::Active)) {
    (*advert)->GetComponent<engine::Button>()->Click();
    game_.Frames(2);
  }
  Click("ShopPanel/HealthPan");
  const engine::Picture shop = Shoot("shop");
  const glm::vec3 open = Mean(shop, AreaOf(RectOf("ShopPanel/HealthPan")));
  const glm::vec3 closed = Mean(shop, AreaOf(RectOf("ShopPanel/CoinPan")));
  EXPECT_GT(glm::length(open - closed), 0.15f) << "the open tab stands out";
}

TEST_P(ScreenshotTest, AWidgetTurnedAboutItsPivotIsDrawnTurned) {
  engine::Engine& engine = game_.Engine();
  engine::Object& canvas = engine.CreateObject("TurnCanvas");
  canvas.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
  engine::Object& bar = engine.CreateObject("Bar", &canvas);
  bar.AddComponent<engine::RectTransform>().size = {400, 40, 0};
  bar.GetTransform().SetPosition({640, 360, 0});
  bar.GetTransform().SetEulerAngles({0, 0, 90});
  bar.AddComponent<engine::Image>().color = {1.0f, 0.0f, 0.0f};
  game_.Frames(1);
  const engine::Picture turned = Shoot("turned-bar");
  const auto red = [](glm::vec3 c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
  const Area upright{630, 180, 650, 540};  // along the screen's y, as the bar now lies
  const Area across{460, 350, 820, 370};   // where it lay before it was turned
  EXPECT_GT(Share(turned, upright, red), 0.95f);
  EXPECT_LT(Share(turned, across, red), 0.2f);
}

TEST_P(ScreenshotTest, NothingIsPaintedOverAnAdvert) {
  // An advert's view covering the screen, made before the level selection's busy indicator.
  engine::Engine& engine = game_.Engine();
  engine::Object& advert = engine.CreateObject("Advert");
  advert.MarkPersistent();
  advert.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
  advert.AddComponent<engine::Image>().color = {0.0f, 0.0f, 1.0f};
  OpenMainMenu();
  engine.Get<engine::BusyIndicator>().Show(engine::BusyStyle::Large);
  game_.Frames(1);
  const engine::Picture picture = Shoot("advert-over-busy");
  const auto blue = [](glm::vec3 c) { return c.b > 0.95f && c.r < 0.05f && c.g < 0.05f; };
  EXPECT_EQ(Share(picture, {0, 0, kSize.x, kSize.y}, blue), 1.0f);
}

TEST_P(ScreenshotTest, TheLevelSelectionShowsOpenAndLockedLevels) {
  OpenMainMenu();
  Click("btn_Play");
  const engine::Picture levels = Shoot("levels");
  const glm::vec3 open = Mean(levels, AreaOf(RectOf("btnSelectLevel1"), 10));
  const glm::vec3 locked = Mean(levels, AreaOf(RectOf("btnSelectLevel2"), 10));
  const glm::vec3 panel = Find("LevelPanel").GetComponent<engine::Image>()->color;
  EXPECT_GT(glm::length(open - panel), 0.2f) << "level 1's button stands out from the panel";
  EXPECT_GT(glm::length(open - locked), 0.15f) << "a locked level looks disabled";
}

TEST_P(ScreenshotTest, LevelOneShowsSkyAboveTheHorizonGroundBelowAndTheTally) {
  game_.Store().SetInt(game::keys::kLevel, 1);
  game_.Engine().LoadScene("GamePlay");
  game_.Seconds(1.0);
  const engine::Picture play = Shoot("level1");
  EXPECT_GT(DistinctColours(play), 200u);

  // The world alone, without the screen's controls over it.
  engine::Object& canvas = Find("Canvas");
  canvas.SetActive(false);
  game_.Frames(1);
  const engine::Picture world = Shoot("level1-world");
  canvas.SetActive(true);
  const auto skyish = [](glm::vec3 c) { return c.b > c.r + 0.05f && c.b > 0.5f; };
  const auto groundish = [](glm::vec3 c) { return c.g > c.b + 0.05f; };
  const Area top{0, 0, kSize.x, kSize.y / 6};
  const Area bottom{0, kSize.y * 5 / 6, kSize.x, kSize.y};
  EXPECT_GT(Share(world, top, skyish), 0.3f) << "sky above the horizon";
  EXPECT_LT(Share(world, bottom, skyish), 0.05f);
  EXPECT_GT(Share(world, bottom, groundish), 0.8f) << "ground below it";
  // The sky is drawn, not only cleared to its horizon colour: high up it turns to the zenith's.
  const engine::Sky& sky = *Find("World/Sky").GetComponent<engine::Sky>();
  const glm::vec3 high = Mean(world, Area{kSize.x / 3, 0, kSize.x * 2 / 3, 8});
  EXPECT_LT(glm::distance(high, sky.zenithColour), glm::distance(high, sky.horizonColour));

  // The tally text is drawn: its rect holds light text pixels, and none once it is switched
  // off (the tally writes its text every frame).
  const Area tally = AreaOf(RectOf("finalEnemyShowText"), 0);
  const auto light = [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
  EXPECT_EQ(Find("finalEnemyShowText").GetComponent<engine::Text>()->text, "3/3");
  EXPECT_GT(Share(play, tally, light), 0.02f);
  Find("finalEnemyShowText").GetComponent<engine::Text>()->SetEnabled(false);
  game_.Frames(1);
  EXPECT_LT(Share(renderer_->ReadFrame(), tally, light), 0.005f);
}

TEST_P(ScreenshotTest, AnAnimalInViewShowsItsModelInItsColours) {
  for (const char* kind : {"Boar", "Stag", "Cow"}) {
    SCOPED_TRACE(kind);
    engine::Object& animal = FaceAnimal(kind, 5.0f);
    auto* model = animal.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(model, nullptr) << "the animal shows a model";
    // Hold the world still to compare the pictures with and without the model (its shadow
    // left out of both, so that only the body itself differs).
    game_.Engine().Time().SetTimeScale(0.0f);
    model->material.castsShadows = false;
    game_.Frames(1);
    const engine::Picture with = Shoot(std::string("level1-") + kind);
    model->SetEnabled(false);
    game_.Frames(1);
    const engine::Picture without = renderer_->ReadFrame();
    model->SetEnabled(true);
    model->material.castsShadows = true;
    game_.Engine().Time().SetTimeScale(1.0f);

    const std::vector<glm::ivec2> changed = Changed(with, without);
    EXPECT_GT(changed.size(), static_cast<std::size_t>(kSize.x * kSize.y / 300))
        << "the animal covers a good part of the view";
    glm::vec3 covered{0.0f};
    glm::vec3 behind{0.0f};
    glm::vec2 middle{0.0f};
    for (const glm::ivec2 at : changed) {
      covered += Colour(with.At(at.x, at.y));
      behind += Colour(without.At(at.x, at.y));
      middle += glm::vec2(at);
    }
    const float count = static_cast<float>(std::max<std::size_t>(changed.size(), 1));
    covered /= count;
    behind /= count;
    middle /= count;
    EXPECT_LT(glm::distance(middle, glm::vec2(kSize) * 0.5f), kSize.y * 0.25f)
        << "in the middle of the view, where the player aims";
    const glm::vec3 own = MainColour(*model->mesh);
    EXPECT_GT(HueLikeness(covered, own), HueLikeness(behind, own))
        << "the covered pixels take the model's colour";
    EXPECT_GT(HueLikeness(covered, own), 0.95f);
  }
}

TEST_P(ScreenshotTest, TheWeaponInHandIsDrawnAndFlashesWhenItFires) {
  FaceAnimal("Cow", 12.0f);
  engine::Object& player = Find("Player");
  auto& hands = *player.GetComponent<kit::PlayerWeapons>();
  hands.weapons[1]->GetComponent<kit::WeaponBehavior>()->haveWeapon = true;
  ASSERT_TRUE(hands.Select(1));
  game_.Frames(2);
  engine::Object& pistol = Find("Player/mainCamTransform/PistolGun");
  engine::Object& model = Find("Player/mainCamTransform/PistolGun/PistolGunModel");
  game_.Engine().Time().SetTimeScale(0.0f);
  game_.Frames(1);
  const engine::Picture held = Shoot("level1-pistol");
  model.SetActive(false);
  game_.Frames(1);
  const engine::Picture bare = renderer_->ReadFrame();
  model.SetActive(true);
  game_.Engine().Time().SetTimeScale(1.0f);
  const std::vector<glm::ivec2> gun = Changed(held, bare);
  EXPECT_GT(gun.size(), static_cast<std::size_t>(kSize.x * kSize.y / 100)) << "the gun is drawn";
  const auto lowerRight = std::count_if(gun.begin(), gun.end(), [](glm::ivec2 at) {
    return at.x > kSize.x / 2 && at.y > kSize.y / 2;
  });
  EXPECT_GT(static_cast<float>(lowerRight), 0.9f * static_cast<float>(gun.size()))
      << "held low on the right";

  // A shot: the muzzle flash glows for a few frames, then is gone.
  game_.Frames(1);
  const engine::Picture before = renderer_->ReadFrame();
  ASSERT_TRUE(pistol.GetComponent<kit::WeaponBehavior>()->Fire());
  game_.Frames(1);
  const engine::Picture firing = Shoot("level1-pistol-fire");
  const auto bright = [](glm::vec3 c) { return c.r > 0.95f && c.g > 0.7f; };
  const Area all{0, 0, kSize.x, kSize.y};
  EXPECT_GT(Share(firing, all, bright), Share(before, all, bright) + 0.0005f) << "a muzzle flash";
  game_.Frames(6);
  EXPECT_LT(Share(renderer_->ReadFrame(), all, bright), Share(before, all, bright) + 0.0002f)
      << "gone a few frames later";
}

TEST_P(ScreenshotTest, TheSniperScopeNarrowsTheViewInsideABlackRing) {
  FaceAnimal("Stag", 40.0f);
  engine::Object& player = Find("Player");
  auto& hands = *player.GetComponent<kit::PlayerWeapons>();
  hands.weapons[4]->GetComponent<kit::WeaponBehavior>()->haveWeapon = true;
  ASSERT_TRUE(hands.Select(4));
  game_.Frames(2);
  const auto& camera = *Find("Player/mainCamTransform").GetComponent<engine::Camera>();
  const float normal = camera.fieldOfView;
  const engine::Picture held = Shoot("level1-sniper");
  player.GetComponent<kit::PlayerInput>()->zoom = true;
  game_.Frames(2);
  const engine::Picture scoped = Shoot("level1-scope");
  EXPECT_LT(camera.fieldOfView, normal * 0.5f) << "zoomed in";
  const auto black = [](glm::vec3 c) { return glm::length(c) < 0.02f; };
  const Area corner{0, 0, kSize.x / 8, kSize.y / 8};
  const Area middle{kSize.x / 2 - 100, kSize.y / 2 - 100, kSize.x / 2 + 100, kSize.y / 2 + 100};
  EXPECT_GT(Share(scoped, corner, black), 0.99f) << "the ring covers the edges";
  EXPECT_LT(Share(scoped, middle, black), 0.05f) << "the view through the opening";
  EXPECT_LT(Share(held, corner, black), 0.01f);

  player.GetComponent<kit::PlayerInput>()->zoom = false;
  game_.Frames(2);
  EXPECT_EQ(camera.fieldOfView, normal) << "back to the normal view";
  EXPECT_LT(Share(renderer_->ReadFrame(), corner, black), 0.01f);
}

TEST_P(ScreenshotTest, AThrownGrenadeIsDrawnAndGoesOffInAFireball) {
  // Far enough that the grenade lands short of the cow, in plain view.
  FaceAnimal("Cow", 22.0f);
  game_.Store().SetInt(game::keys::kGrenade, 1);
  auto& hands = *Find("Player").GetComponent<kit::PlayerWeapons>();
  ASSERT_TRUE(hands.ThrowGrenade());
  game_.Frames(2);
  engine::Object& grenade = Find("ThrownGrenade");
  ASSERT_EQ(grenade.Children().size(), 1u) << "the grenade's look rides it";
  EXPECT_NE(grenade.Children().front()->GetComponent<engine::MeshRenderer>(), nullptr);

  const auto fiery = [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.4f && c.b < 0.6f; };
  const Area all{0, 0, kSize.x, kSize.y};
  const float before = Share(renderer_->ReadFrame(), all, fiery);
  // It goes off after its delay; the fireball is drawn, then fades away.
  game_.Seconds(3.1);
  const engine::Picture blast = Shoot("level1-blast");
  Find("BlastLook");
  EXPECT_GT(Share(blast, all, fiery), before + 0.01f) << "a fireball where it went off";
  game_.Seconds(1.0);
  EXPECT_FALSE(engine::FindObject(game_.Engine(), "BlastLook", engine::Scope::Active));
}

TEST_P(ScreenshotTest, TheSameRunGivesTheSamePicture) {
  const auto shoot = [this] {
    // The same seed for both runs: the animals' wanderings are drawn from it.
    game_.Engine().GetRandom().Seed(7);
    game_.Store().SetInt(game::keys::kLevel, 1);
    game_.Engine().LoadScene("GamePlay");
    game_.Seconds(0.5);
    return renderer_->ReadFrame().rgba;
  };
  EXPECT_EQ(shoot(), shoot());
}

// The picture quality sets how far trees and rocks keep their full meshes and how far anything
// is drawn: from the same place, a lower quality submits fewer triangles.
TEST_P(ScreenshotTest, ALowerQualityDrawsFewerTriangles) {
  game_.Engine().GetRandom().Seed(7);
  game_.Store().SetInt(game::keys::kLevel, 1);
  game_.Engine().LoadScene("GamePlay");
  game_.Seconds(0.5);
  std::vector<std::int64_t> triangles;
  for (const menus::Quality quality :
       {menus::Quality::Low, menus::Quality::Medium, menus::Quality::High}) {
    menus::PlayerSettings settings;
    settings.quality = quality;
    settings.Save(game_.Store());
    game_.Frames(2);
    const menus::QualityLevel level = menus::LevelOf(quality);
    SCOPED_TRACE(static_cast<int>(quality));
    EXPECT_FLOAT_EQ(renderer_->Detail().fullDetail, level.fullDetailDistance);
    EXPECT_FLOAT_EQ(renderer_->Detail().drawDistance, level.drawDistance);
    triangles.push_back(renderer_->LastFrame().triangles);
    Shoot("quality-" + std::to_string(static_cast<int>(quality)));
  }
  EXPECT_LT(triangles[0], triangles[1]) << "low below medium";
  EXPECT_LT(triangles[1], triangles[2]) << "medium below high";

  // The full-detail distance counts by itself, at the same draw distance.
  menus::PlayerSettings low;
  low.quality = menus::Quality::Low;
  low.Save(game_.Store());
  game_.Frames(2);
  const std::int64_t lowTriangles = renderer_->LastFrame().triangles;
  renderer_->SetDetail({menus::LevelOf(menus::Quality::High).fullDetailDistance,
                        menus::LevelOf(menus::Quality::Low).drawDistance});
  game_.Frames(1);
  EXPECT_LT(lowTriangles, renderer_->LastFrame().triangles)
      << "trees and rocks in full further out";
}

TEST_P(ScreenshotTest, AShaderTheDriverRefusesIsOneLineNamingItAndTheDriversLog) {
  const struct {
    const char* what;
    const char* vertex;
    const char* fragment;
    const char* says;
  } cases[] = {
      {"compile", engine::shaders::kScreenVertex, "void main() { undeclared = 1.0; }\n",
       "the broken fragment shader does not compile: "},
      {"link", engine::shaders::kScreenVertex,
       "out vec4 colour;\nvec4 Defined();\nvoid main() { colour = Defined(); }\n",
       "the broken shaders do not link: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      engine::GlProgram program("broken", c.vertex, c.fragment);
      ADD_FAILURE() << "the driver took it";
    } catch (const engine::ShaderError& error) {
      const std::string line = error.what();
      EXPECT_EQ(line.rfind(c.says, 0), 0u) << line;
      EXPECT_GT(line.size(), std::string(c.says).size()) << "the driver's log follows";
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ScreenshotTest,
                         ::testing::Values(engine::GlContext::Core33, engine::GlContext::Es30),
                         [](const ::testing::TestParamInfo<engine::GlContext>& info) {
                           return info.param == engine::GlContext::Es30 ? "OpenGlEs30"
                                                                        : "OpenGl33Core";
                         });

}  // namespace
}  // namespace scenes::test
