/*
 * Gathers the category tabs under the menu, subscribes to their presses and turns each press into
 * a moved highlight, a new label text and a new SelectedCategory. Awake must come before Start,
 * which needs the first tab to place the highlight. Start sends the first selection through the
 * same handler as a press.
 */
#include "survival/items/CraftingMenu.h"

#include "engine/core/Engine.h"
#include "survival/events/FrameworkLog.h"

namespace Thornvale::GUISystem {

// The tabs found, the highlight made and the current selection are not copied; the copy gathers
// its own in Awake and Start.
CraftingMenu::CraftingMenu(const CraftingMenu& other)
    : Behaviour(other),
      m_FirstSelected(other.m_FirstSelected),
      m_SelectionHighlight(other.m_SelectionHighlight),
      m_CategoryName(other.m_CategoryName) {}

void CraftingMenu::Awake() {
  for (CraftingCategory* category : GetObject().GetComponentsInChildren<CraftingCategory>()) {
    m_Categories.emplace_back(category);
  }
  if (m_Categories.empty()) {
    LogWarning(GetEngine().GetLog(), "CraftingMenu",
               "No categories were found as children, this menu is useless!");
    return;
  }
  for (const auto& category : m_Categories) {
    category->Selected.AddListener(this, &CraftingMenu::On_CategorySelected);
  }
}

void CraftingMenu::Start() {
  // Without categories there is no first category to hold the highlight: none is made.
  if (m_SelectionHighlight && !m_Categories.empty() && m_Categories.front()) {
    // Made a sibling of the first tab so that its sibling index can put it behind; it stays
    // inactive until a category is selected.
    engine::Object& highlight =
        GetEngine().Instantiate(*m_SelectionHighlight, m_Categories.front()->GetObject().Parent());
    highlight.GetTransform().SetLocalScale(glm::vec3(1.0f));
    highlight.SetActive(false);
    m_SpawnedBackground = highlight;
  }
  if (m_FirstSelected) {
    SelectedCategory.Set(m_FirstSelected);
    On_CategorySelected(m_FirstSelected.Get());
  }
}

void CraftingMenu::On_CategorySelected(CraftingCategory* category) {
  if (m_SelectionHighlight && m_SpawnedBackground) {
    engine::Object& highlight = *m_SpawnedBackground;
    if (!highlight.ActiveSelf()) {
      highlight.SetActive(true);
    }
    const engine::Object* parent = highlight.Parent();
    if (parent && !parent->Children().empty() && parent->Children().front() != &highlight) {
      highlight.SetSiblingIndex(0);  // drawn behind the categories
    }
    highlight.GetTransform().SetPosition(category->GetTransform().Position());
  }
  if (m_CategoryName) {
    m_CategoryName->text = category->m_DisplayName;
  }
  // Published last, so listeners called from here find the highlight and label updated.
  SelectedCategory.Set(category);
}

}  // namespace Thornvale::GUISystem
