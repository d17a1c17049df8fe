#include "scenes/TrophyScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/TrophyPage.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/ui/Widgets.h"

namespace scenes {

void AddTrophyPage(engine::Engine& engine, engine::Object& canvas, engine::Object& mainPanel) {
  engine::Object& page =
      ui::AddPanel(engine, "TrophyPanel", &canvas, ui::kFill, ui::Look::Page).GetObject();
  ui::AddLabel(engine, "Heading", &page, {{760.0f, 70.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}},
               "Trophies", ui::Type::Heading);
  auto& trophies = page.AddComponent<game::TrophyPage>();
  trophies.panel = page;
  float y = 170.0f;
  for (const std::string& kind : AnimalKindNames()) {
    trophies.kinds.push_back(kind);
    trophies.rows.emplace_back(ui::AddLabel(engine, "Trophy" + kind, &page,
                                            {{760.0f, 40.0f}, {0.5f, 0.5f}, {0.0f, y}}, kind,
                                            ui::Type::Button));
    y -= 48.0f;
  }
  ui::AddButton(engine, &page, {{170.0f, 56.0f}, {0.0f, 1.0f}, {110.0f, -60.0f}}, "Back", trophies,
                &game::TrophyPage::CloseTrophies);
  ui::AddButton(engine, &mainPanel, {{170.0f, 56.0f}, {1.0f, 0.0f}, {-300.0f, 50.0f}}, "Trophies",
                trophies, &game::TrophyPage::OpenTrophies);
  page.SetActive(false);
}

}  // namespace scenes
