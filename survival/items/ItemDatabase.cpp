#include "survival/items/ItemDatabase.h"

#include <limits>

#include "engine/services/DataReader.h"

namespace Thornvale {

namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

using Json = nlohmann::json;

const Json& Object(const Json& json, const std::string& file, const std::string& place) {
  if (!json.is_object()) {
    throw engine::DataError(file + ": " + place + ": must be an object");
  }
  return json;
}

std::shared_ptr<const ItemData> ReadItem(const Json& json, const std::string& file,
                                         const std::string& place, const std::string& category) {
  auto item = std::make_shared<ItemData>();
  item->m_Category = category;
  const engine::DataReader reader(Object(json, file, place), file, place);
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
  if (const Json* recipe = reader.Find("recipe")) {
    const std::string recipePlace = place + ".recipe";
    const engine::DataReader recipeReader(Object(*recipe, file, recipePlace), file, recipePlace);
    recipeReader.OnlyFields({"duration", "requires"});
    recipeReader.Integer("duration", item->m_Recipe.m_Duration, 0, kMost);
    const Json& required = recipeReader.List("requires");
    for (std::size_t i = 0; i < required.size(); ++i) {
      const std::string at = recipePlace + ".requires[" + std::to_string(i) + "]";
      const engine::DataReader ingredient(Object(required[i], file, at), file, at);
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
  const engine::DataReader reader(json, file, "database");
  reader.OnlyFields({"type", "categories"});
  const Json& categories = reader.List("categories");
  for (std::size_t c = 0; c < categories.size(); ++c) {
    const std::string place = "categories[" + std::to_string(c) + "]";
    const engine::DataReader categoryReader(Object(categories[c], file, place), file, place);
    categoryReader.OnlyFields({"name", "items"});
    Category category;
    categoryReader.Required("name");
    categoryReader.Text("name", category.m_Name);
    const Json& items = categoryReader.List("items");
    for (std::size_t i = 0; i < items.size(); ++i) {
      category.m_Items.push_back(
          ReadItem(items[i], file, place + ".items[" + std::to_string(i) + "]", category.m_Name));
    }
    database->m_Categories.push_back(std::move(category));
  }
  return database;
}

}  // namespace Thornvale
