#include "tools/spritegen/Catalogue.h"

#include <string>
#include <utility>

#include "tools/spritegen/PngFile.h"
#include "tools/spritegen/Recipes.h"

namespace spritegen {

std::vector<tools::GeneratedFile> MakeAllSprites() {
  const std::vector<std::pair<std::string, Canvas (*)()>> sprites{
      {"Lock", Lock},
      {"Coin", Coin},
      {"HealthPack", HealthPack},
      {"Grenade", Grenade},
      {"Cog", Cog},
      {"Chest", Chest},
      {"Pistol", Pistol},
      {"Ak47", Ak47},
      {"M416", M416},
      {"Mp5", Mp5},
      {"Sniper", Sniper},
      {"PanelFrame", PanelFrame},
      {"ButtonFrame", ButtonFrame},
      {"MenuBackdrop", MenuBackdrop},
      {"ControlFace", ControlFace},
      {"ControlFacePressed", ControlFacePressed},
      {"StickBase", StickBase},
      {"StickKnob", StickKnob},
      {"FireGlyph", FireGlyph},
      {"ZoomGlyph", ZoomGlyph},
      {"ReloadGlyph", ReloadGlyph},
      {"GrenadeGlyph", GrenadeGlyph},
      {"SwapGlyph", SwapGlyph},
      {"JumpGlyph", JumpGlyph},
      {"CrouchGlyph", CrouchGlyph},
      {"RunGlyph", RunGlyph},
      {"PickUpGlyph", PickUpGlyph},
      {"DropGlyph", DropGlyph},
      {"PauseGlyph", PauseGlyph},
      {"wood", Wood},
      {"stone", Stone},
      {"rope", Rope},
      {"stone_axe", StoneAxe},
      {"bandage", Bandage},
      {"tunic", Tunic},
      {"hat", Hat},
  };
  std::vector<tools::GeneratedFile> files;
  files.reserve(sprites.size());
  for (const auto& [name, make] : sprites) {
    files.push_back({name + ".png", WritePng(make())});
  }
  return files;
}

}  // namespace spritegen
