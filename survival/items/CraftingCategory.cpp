/*
 * Looks up item category names in a tab's list and copies tabs.
 */
#include "survival/items/CraftingCategory.h"

#include <algorithm>

namespace Thornvale::GUISystem {

// Selected is left out, so listeners of the original do not hear the copy.
CraftingCategory::CraftingCategory(const CraftingCategory& other)
    : Behaviour(other),
      m_DisplayName(other.m_DisplayName),
      m_CorrespondingCategories(other.m_CorrespondingCategories) {}

bool CraftingCategory::HasCategory(const std::string& name) const {
  return std::find(m_CorrespondingCategories.begin(), m_CorrespondingCategories.end(), name) !=
         m_CorrespondingCategories.end();
}

}  // namespace Thornvale::GUISystem
