#pragma once
/// The menu's trophy page: each animal kind with its first kill's date and its longest kill,
/// or "locked" until it is first hunted; read from the store each time the page opens.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class TrophyPage : public engine::Behaviour<TrophyPage> {
 public:
  engine::Ref<engine::Object> panel;
  /// One row per kind, in the order of `kinds`.
  std::vector<std::string> kinds;
  std::vector<engine::Ref<engine::Text>> rows;

  static void Describe(engine::TypeBuilder<TrophyPage>& type);

  void OpenTrophies();
  void CloseTrophies();
};

}  // namespace game
