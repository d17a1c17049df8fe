#pragma once
/// The row of category tabs above the recipe list: tracks the selected category and moves a
/// highlight behind it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "survival/events/Value.h"
#include "survival/items/CraftingCategory.h"

namespace Thornvale::GUISystem {

class CraftingMenu : public engine::Behaviour<CraftingMenu> {
 public:
  /// The recipe list listens to it.
  Value<engine::Ref<CraftingCategory>> SelectedCategory{nullptr};
  /// Selected at start; optional.
  engine::Ref<CraftingCategory> m_FirstSelected;
  /// Template of the highlight; optional.
  engine::Ref<engine::Object> m_SelectionHighlight;
  /// Shows the selected category's name; optional.
  engine::Ref<engine::Text> m_CategoryName;

  CraftingMenu() = default;
  CraftingMenu(const CraftingMenu& other);

  static void Describe(engine::TypeBuilder<CraftingMenu>& type) {
    type.Name("CraftingMenu")
        .Field("m_FirstSelected", &CraftingMenu::m_FirstSelected)
        .Field("m_SelectionHighlight", &CraftingMenu::m_SelectionHighlight)
        .Field("m_CategoryName", &CraftingMenu::m_CategoryName);
  }

  /// Finds the categories below the menu and listens to them.
  void Awake() override;
  /// Makes the highlight and selects the first category.
  void Start() override;

  /// The highlight made at start, or null.
  engine::Object* SpawnedBackground() const { return m_SpawnedBackground.Get(); }

 private:
  void On_CategorySelected(CraftingCategory* category);

  std::vector<engine::Ref<CraftingCategory>> m_Categories;
  engine::Ref<engine::Object> m_SpawnedBackground;
};

}  // namespace Thornvale::GUISystem
