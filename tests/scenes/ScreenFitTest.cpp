// Every screen fits every screen: each panel of each scene, at window sizes from 800 x 480 to
// 3840 x 2160 and aspects from 4:3 to 21:9 (with a phone's safe-area insets), is checked on the
// frame's draw list. No interactive widget (buttons, and the on-screen play controls) lies
// outside the safe area or overlaps another one or a label, and no text is wider or taller than
// its box. The play controls, under either hand, also keep clear of the minimap and the
// crosshair and are at least a thumb wide.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameTestEngine.h"
#include "engine/render/Font.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"
#include "menus/PlayerSettings.h"
#include "scenes/Scenes.h"
#include "scenes/survival/SurvivalSandbox.h"

namespace scenes::test {
namespace {

struct Screen {
  const char* name;
  glm::vec2 size;
  engine::SafeAreaInsets insets;
};

const Screen kScreens[] = {
    {"800x480", {800, 480}, {}},
    {"800x600 (4:3)", {800, 600}, {}},
    {"1024x768 (4:3)", {1024, 768}, {}},
    {"1280x720", {1280, 720}, {}},
    {"1920x1080", {1920, 1080}, {}},
    {"2340x1080 with a notch", {2340, 1080}, {110, 40, 110, 0}},
    {"2520x1080 (21:9)", {2520, 1080}, {}},
    {"3840x2160", {3840, 2160}, {}},
};

const char* const kScenes[] = {
    game::scene::kSplash,  game::scene::kMainMenu, game::scene::kLevelSelection,
    game::scene::kLoading, game::scene::kGamePlay, kSurvivalSandboxScene,
};

// A thumb is about 9 mm across: 48 px on an 800 x 480 phone, in reference pixels of the UI scale.
constexpr float kThumb = 77.0f;
// What the play controls must not cover: the minimap and the crosshair.
const char* const kKeptClear[] = {"MinimapFrame", "Crosshair"};

std::string PathOf(const engine::Object& object) {
  return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

bool IsWithin(const engine::Object& object, const engine::Object& ancestor) {
  for (const engine::Object* at = &object; at; at = at->Parent()) {
    if (at == &ancestor) {
      return true;
    }
  }
  return false;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kTouching = 0.5f;  // rects laid edge to edge only touch
  return a.x + kTouching < b.x + b.width && b.x + kTouching < a.x + a.width &&
         a.y + kTouching < b.y + b.height && b.y + kTouching < a.y + a.height;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::unique_ptr<engine::Font> LoadFont() {
  std::ifstream file(std::string(TALLGRASS_DATA_DIR) + "/fonts/DejaVuSans.ttf", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  engine::Result<std::unique_ptr<engine::Font>> font =
      engine::Font::LoadForMeasuring(bytes.str(), "DejaVuSans.ttf");
  if (!font) {
    throw std::runtime_error(font.Error());
  }
  return std::move(*font);
}

bool IsPlayControl(const engine::Object& object) {
  return object.GetComponent<engine::touch::TouchButton>() ||
         object.GetComponent<engine::touch::TouchStick>();
}

// Checks the rules on what the screen shows now; one line per fault.
class FitCheck {
 public:
  FitCheck(engine::Engine& engine, engine::Font& font)
      : engine_(engine), events_(engine.Get<engine::EventSystem>()), font_(font) {}

  std::vector<std::string> Faults() {
    const engine::UiDrawList& list = events_.BuildDrawList();
    faults_.clear();
    std::vector<const engine::UiDrawItem*> buttons;
    std::vector<const engine::UiDrawItem*> labels;
    const std::vector<engine::UiDrawItem>& items = list.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const engine::UiDrawItem& item = items[i];
      const engine::Object& object = *item.object.Get();
      if (HiddenByALaterPanel(items, i)) {
        continue;
      }
      if (item.kind == engine::UiDrawItem::Kind::Image && item.raycastTarget &&
          (object.GetComponent<engine::Button>() || IsPlayControl(object))) {
        buttons.push_back(&item);
        if (IsPlayControl(object)) {
          CheckPlayControl(item);
        }
      } else if (item.kind == engine::UiDrawItem::Kind::Text && !item.text.empty()) {
        CheckText(item);
        labels.push_back(&item);
      }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const engine::Object& button = *buttons[i]->object.Get();
      if (!Inside(buttons[i]->rect, events_.SafeFrame())) {
        Fault(PathOf(button) + " lies outside the screen's safe area");
      }
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const engine::Object& other = *buttons[j]->object.Get();
        if (!IsWithin(button, other) && !IsWithin(other, button) &&
            Overlap(buttons[i]->rect, buttons[j]->rect)) {
          Fault(PathOf(button) + " overlaps the button " + PathOf(other));
        }
      }
      for (const engine::UiDrawItem* label : labels) {
        const engine::Object& owner = *label->object.Get();
        if (!IsWithin(owner, button) && Overlap(buttons[i]->rect, label->rect)) {
          Fault(PathOf(button) + " overlaps the label " + PathOf(owner));
        }
      }
    }
    return faults_;
  }

 private:
  void Fault(const std::string& what) { faults_.push_back(what); }

  void CheckPlayControl(const engine::UiDrawItem& item) {
    const engine::Object& control = *item.object.Get();
    const float thumb = kThumb * events_.UiScale();
    if (std::min(item.rect.width, item.rect.height) + 0.5f < thumb) {
      std::ostringstream what;
      what << PathOf(control) << " is " << item.rect.width << " x " << item.rect.height
           << " px, narrower than a thumb (" << thumb << " px)";
      Fault(what.str());
    }
    for (const engine::Object* object : engine_.AllObjects()) {
      const auto* rect = object->GetComponent<engine::RectTransform>();
      const bool kept = std::any_of(std::begin(kKeptClear), std::end(kKeptClear),
                                    [object](const char* name) { return object->Name() == name; });
      // Wherever it is switched on: the read-outs show in play whatever panel the check opened.
      if (kept && rect && Overlap(item.rect, rect->ScreenRect())) {
        Fault(PathOf(control) + " covers " + PathOf(*object));
      }
    }
  }

  // Under a panel drawn later that covers it whole and catches pointers (a screen opened over
  // another): neither seen nor touched.
  static bool HiddenByALaterPanel(const std::vector<engine::UiDrawItem>& items, std::size_t at) {
    const engine::UiDrawItem& item = items[at];
    const engine::Object& object = *item.object.Get();
    for (std::size_t i = at + 1; i < items.size(); ++i) {
      const engine::UiDrawItem& later = items[i];
      const engine::Object& cover = *later.object.Get();
      if (later.kind == engine::UiDrawItem::Kind::Image && later.raycastTarget &&
          !cover.GetComponentInParent<engine::Button>() && !IsWithin(object, cover) &&
          Inside(item.rect, later.rect)) {
        return true;
      }
    }
    return false;
  }

  void CheckText(const engine::UiDrawItem& item) {
    constexpr float kSlack = 1.0f;
    const std::vector<std::u32string> lines =
        font_.WrapLines(item.text, item.rect.width, item.fontSize);
    float widest = 0.0f;
    for (const std::u32string& line : lines) {
      widest = std::max(widest, font_.LineWidth(line, item.fontSize));
    }
    const float height = font_.BlockHeight(lines.size(), item.fontSize);
    if (widest > item.rect.width + kSlack || height > item.rect.height + kSlack) {
      std::ostringstream what;
      what << PathOf(*item.object.Get()) << ": \"" << item.text << "\" needs " << widest << " x "
           << height << " px in a box of " << item.rect.width << " x " << item.rect.height;
      Fault(what.str());
    }
  }

  engine::Engine& engine_;
  engine::EventSystem& events_;
  engine::Font& font_;
  std::vector<std::string> faults_;
};

// The objects the game switches on and off: every object with a rect that starts inactive.
void CollectPanels(engine::Object& object, std::vector<engine::Object*>& panels) {
  if (object.GetComponent<engine::RectTransform>() && !object.ActiveSelf()) {
    panels.push_back(&object);
  }
  for (engine::Object* child : object.Children()) {
    CollectPanels(*child, panels);
  }
}

// A panel that covers its whole parent and catches every pointer: the game closes it before it
// opens another panel (the first launch's privacy notice, a message).
bool IsModal(const engine::Object& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  const auto* image = object.GetComponent<engine::Image>();
  if (!rect || !image || !image->Enabled() || !image->raycastTarget) {
    return false;
  }
  const engine::Rect own = rect->ScreenRect();
  const engine::Rect frame = rect->ParentFrame();
  return Inside(frame, own);
}

// Two panels in the same place are alternatives the game shows one at a time (the shop's tabs,
// a weapon's "Equipped" and its price).
bool SamePlace(const engine::Object& a, const engine::Object& b) {
  const auto* first = a.GetComponent<engine::RectTransform>();
  const auto* second = b.GetComponent<engine::RectTransform>();
  if (!first || !second) {
    return false;
  }
  const engine::Rect x = first->ScreenRect();
  const engine::Rect y = second->ScreenRect();
  return Inside(x, y) && Inside(y, x);
}

// Shows `panel` as the game would: switches it and the inactive objects above it on, and the
// modal panels drawn over it and the panels it takes the place of off; puts everything back
// when done.
class Shown {
 public:
  explicit Shown(engine::Object& panel) {
    for (engine::Object* at = &panel; at; at = at->Parent()) {
      if (!at->ActiveSelf()) {
        Switch(*at, true);
      }
      const std::vector<engine::Object*>& siblings =
          at->Parent() ? at->Parent()->Children() : std::vector<engine::Object*>{};
      bool later = false;
      for (engine::Object* sibling : siblings) {
        if (sibling != at && sibling->ActiveSelf() &&
            ((later && IsModal(*sibling)) || SamePlace(*sibling, *at))) {
          Switch(*sibling, false);
        }
        later = later || sibling == at;
      }
    }
  }
  ~Shown() {
    for (auto it = switched_.rbegin(); it != switched_.rend(); ++it) {
      it->first->SetActive(!it->second);
    }
  }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;

 private:
  void Switch(engine::Object& object, bool on) {
    switched_.emplace_back(&object, on);
    object.SetActive(on);
  }

  std::vector<std::pair<engine::Object*, bool>> switched_;
};

class ScreenFitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenFitTest, EveryPanelFitsEveryScreen) {
  const std::unique_ptr<engine::Font> font = LoadFont();
  // The play controls swap sides for the left hand: the hunt is checked with both layouts.
  const bool hunt = std::string(GetParam()) == game::scene::kGamePlay;
  for (const bool leftHanded : hunt ? std::vector{false, true} : std::vector{false}) {
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(screen.name);
      SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
      game::test::GameTestEngine game;
      engine::Engine& engine = game.Engine();
      ASSERT_TRUE(RegisterAll(engine));
      game.Store().SetInt(game::keys::kLevel, 1);
      menus::PlayerSettings settings;
      settings.leftHanded = leftHanded;
      settings.Save(game.Store());
      auto& events = engine.Get<engine::EventSystem>();
      events.SetScreenSize(screen.size);
      events.SetSafeArea(screen.insets);
      engine.LoadScene(GetParam());
      ASSERT_EQ(engine.ActiveScene(), GetParam());
      // The loading screen goes on to its level at its first frame; the others settle first.
      if (std::string(GetParam()) != game::scene::kLoading) {
        game.Frames(3);
      }

      FitCheck check(engine, *font);
      for (const std::string& fault : check.Faults()) {
        ADD_FAILURE() << "as loaded: " << fault;
      }
      std::vector<engine::Object*> panels;
      for (engine::Object* root : engine.RootObjects()) {
        if (!root->IsPersistent()) {
          CollectPanels(*root, panels);
        }
      }
      for (engine::Object* panel : panels) {
        const Shown shown(*panel);
        for (const std::string& fault : check.Faults()) {
          ADD_FAILURE() << "with " << PathOf(*panel) << " shown: " << fault;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenFitTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace scenes::test
