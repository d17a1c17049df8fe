#pragma once
/// Every item kind of the game, by category, read from a data asset of type "ItemDatabase".

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "survival/events/ScriptableSingleton.h"
#include "survival/items/ItemData.h"

namespace Thornvale {

class ItemDatabase : public ScriptableSingleton<ItemDatabase> {
 public:
  static constexpr const char* kAssetType = "ItemDatabase";

  struct Category {
    std::string m_Name;
    std::vector<std::shared_ptr<const ItemData>> m_Items;
  };

  std::vector<Category> m_Categories;

  /// The first item called `name` (categories in order, items in order), or null.
  std::shared_ptr<const ItemData> FindItemByName(const std::string& name) const;

  /// Reads {"type": "ItemDatabase", "categories": [{"name", "items": [...]}]}; an item has
  /// "name", "id", "stackSize" and optionally "displayName", "icon", "descriptions",
  /// "properties" (names), "craftable" and "recipe" {"duration", "requires": [{"name",
  /// "amount"}]}. Throws engine::DataError naming the file, the place and the field.
  static std::shared_ptr<ItemDatabase> FromJson(const nlohmann::json& json,
                                                const std::string& fileName);
};

}  // namespace Thornvale
