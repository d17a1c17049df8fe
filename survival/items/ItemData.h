#pragma once
/// An item kind as the item database defines it; read-only while the game runs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "survival/items/ItemProperty.h"
#include "survival/items/Recipe.h"

namespace engine {
class Object;
}

namespace Thornvale {

struct ItemData {
  /// Key of lookups by name (the first match wins).
  std::string m_Name;
  std::string m_DisplayName;
  /// Tells item kinds apart.
  std::int32_t m_Id = 0;
  std::string m_Category;
  /// Sprite name.
  std::string m_Icon;
  /// Template of the dropped item, if any.
  engine::Ref<engine::Object> m_WorldObject;
  std::vector<std::string> m_Descriptions;
  /// Most items one holder keeps, >= 1.
  std::int32_t m_StackSize = 1;
  /// Default property values of a new stack.
  std::vector<ItemProperty::Value> m_PropertyValues;
  bool m_IsBuildable = false;
  bool m_IsCraftable = false;
  Recipe m_Recipe;
};

}  // namespace Thornvale
