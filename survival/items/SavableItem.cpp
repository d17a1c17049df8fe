/*
 * Sets up a stack with its own property values and relays their changes. Each value's Changed
 * reaches PropertyChanged through a listener attached in the constructor, while count writes
 * announce themselves through StackChanged.
 */
#include "survival/items/SavableItem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "survival/events/FrameworkLog.h"

namespace Thornvale {

// The argument is moved from, so the defaults are read through the member ItemData, which is
// declared earlier and therefore initialised first.
SavableItem::SavableItem(std::shared_ptr<const Thornvale::ItemData> data,
                         std::int32_t currentInStack,
                         const std::vector<ItemProperty::Value>* customPropertyValues)
    : ItemData(std::move(data)),
      m_CurrentPropertyValues(customPropertyValues ? *customPropertyValues
                                                   : ItemData->m_PropertyValues) {
  // The inner max keeps the clamp's bounds in order when the stack size is below 1.
  SetCurrentInStack(std::clamp(currentInStack, 1, std::max(1, ItemData->m_StackSize)));
  Initialized = true;
  for (ItemProperty::Value& value : m_CurrentPropertyValues) {
    value.Changed.AddListener(this, &SavableItem::On_PropertyChanged);
  }
}

void SavableItem::SetCurrentInStack(std::int32_t count) {
  // No clamping here: ItemHolder relies on being able to store 0.
  m_CurrentInStack = count;
  StackChanged.Send();
}

bool SavableItem::HasProperty(const std::string& name, engine::Log& log) const {
  if (!Initialized) {
    LogError(log, "SavableItem",
             "This SavableItem is not initialized, probably it was loaded and not initialized! "
             "(call OnLoad() after loading / deserializing).");
    return false;
  }
  return std::any_of(m_CurrentPropertyValues.begin(), m_CurrentPropertyValues.end(),
                     [&name](const ItemProperty::Value& value) { return value.m_Name == name; });
}

ItemProperty::Value* SavableItem::FindProperty(const std::string& name) {
  for (ItemProperty::Value& value : m_CurrentPropertyValues) {
    if (value.m_Name == name) {
      return &value;
    }
  }
  return nullptr;
}

}  // namespace Thornvale
