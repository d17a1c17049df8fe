#pragma once
/// How an item is crafted: seconds per item and the ingredients each item takes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Thornvale {

struct ItemData;

/// One ingredient: an item name and how many of it one crafted item needs.
struct RequiredItem {
  std::string m_Name;
  std::int32_t m_Amount = 1;
};

struct Recipe {
  /// Seconds per item, >= 0.
  std::int32_t m_Duration = 0;
  std::vector<RequiredItem> m_RequiredItems;
};

/// A crafting request: make `Amount` of `Result`.
struct CraftData {
  std::shared_ptr<const ItemData> Result;
  std::int32_t Amount = 1;
};

}  // namespace Thornvale
