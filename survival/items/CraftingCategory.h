#pragma once
/// A tab of the crafting menu: a pressable control naming the item categories it shows.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "survival/events/Message.h"

namespace Thornvale::GUISystem {

class CraftingCategory : public engine::Behaviour<CraftingCategory> {
 public:
  /// Sent with the category when it is pressed.
  Message<CraftingCategory*> Selected;
  std::string m_DisplayName;
  /// Item category names shown under this tab.
  std::vector<std::string> m_CorrespondingCategories;

  CraftingCategory() = default;
  CraftingCategory(const CraftingCategory& other);

  static void Describe(engine::TypeBuilder<CraftingCategory>& type) {
    type.Name("CraftingCategory")
        .Field("m_DisplayName", &CraftingCategory::m_DisplayName)
        .Operation("OnPress", &CraftingCategory::OnPress);
  }

  bool HasCategory(const std::string& name) const;
  /// Bound to the tab's button, after its own press handling: announces the selection.
  void OnPress() { Selected.Send(this); }
};

}  // namespace Thornvale::GUISystem
