#include "survival/items/ItemDatabase.h"

#include <limits>

#include "engine/services/DataReader.h"

namespace Thornvale {

namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

using Json = nlohmann::json;

std::shared_ptr<const ItemData> ReadItem(const engine::DataReader& reader,
                                         const std::string& category) {
  auto item = std::make_shared<ItemData>();
  item->m_Category = category;
  reader.OnlyFields({"name", "displayName", "id", "icon", "descriptions", "stackSize", "properties",
                     "buildable", "craftable", "recipe"});
  reader.Required("name");
  reader.Text("name", item->m_Name);
  reader.Text("displayName", item->m_DisplayName);
  reader.Required("id");
  reader.Integer("id", item->m_Id, 0, kMost);
  reader.Text("icon", item->m_Icon);
  reader.Texts("descriptions", item->m_Descriptions);
  reader.Integer("stackSize", item->m_StackSize, 1, kMost);
  std::vector<std::string> properties;
  reader.Texts("properties", properties);
  for (std::string& name : properties) {
    item->m_PropertyValues.emplace_back(std::move(name));
  }
  reader.Boolean("buildable", item->m_IsBuildable);
  reader.Boolean("craftable", item->m_IsCraftable);
  if (reader.Find("recipe")) {
    const engine::DataReader recipe = reader.Child("recipe");
    recipe.OnlyFields({"duration", "requires"});
    recipe.Integer("duration", item->m_Recipe.m_Duration, 0, kMost);
    recipe.List("requires");
    for (const engine::DataReader& ingredient : recipe.Objects("requires")) {
      ingredient.OnlyFields({"name", "amount"});
      RequiredItem entry;
      ingredient.Required("name");
      ingredient.Text("name", entry.m_Name);
      ingredient.Integer("amount", entry.m_Amount, 1, kMost);
      item->m_Recipe.m_RequiredItems.push_back(std::move(entry));
    }
  }
  return item;
}

}  // namespace

// Searches the categories in order, then the items in each: a name used in categories 0 and 1
// yields the one in category 0.
std::shared_ptr<const ItemData> ItemDatabase::FindItemByName(const std::string& name) const {
  for (const Category& category : m_Categories) {
    for (const auto& item : category.m_Items) {
      if (item->m_Name == name) {
        return item;
      }
    }
  }
  return nullptr;
}

std::shared_ptr<ItemDatabase> ItemDatabase::FromJson(const Json& json, const std::string& file) {
  auto database = std::make_shared<ItemDatabase>();
  const engine::DataReader reader = engine::DataReader::Of(json, file, "");
  reader.OnlyFields({"type", "categories"});
  reader.List("categories");
  for (const engine::DataReader& categoryReader : reader.Objects("categories")) {
    categoryReader.OnlyFields({"name", "items"});
    Category category;
    categoryReader.Required("name");
    categoryReader.Text("name", category.m_Name);
    categoryReader.List("items");
    for (const engine::DataReader& item : categoryReader.Objects("items")) {
      category.m_Items.push_back(ReadItem(item, category.m_Name));
    }
    database->m_Categories.push_back(std::move(category));
  }
  return database;
}

}  // namespace Thornvale
