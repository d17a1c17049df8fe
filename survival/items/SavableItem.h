#pragma once
/// One concrete stack of an item: its definition, how many it holds and its own property values.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "survival/events/Message.h"
#include "survival/items/ItemData.h"
#include "survival/items/ItemProperty.h"

namespace engine {
class Log;
}

namespace Thornvale {

class SavableItem {
 public:
  /// Re-sends the Changed of each of the stack's property values.
  Message<const ItemProperty::Value&> PropertyChanged;
  /// Sent after every write of the count, changed or not.
  Message<> StackChanged;
  /// False for a stack read back from storage and not yet set up.
  bool Initialized = false;
  std::shared_ptr<const Thornvale::ItemData> ItemData;

  /// A stack read back from storage, before it is set up.
  SavableItem() = default;
  /// A stack of `data` (not null) with `currentInStack` clamped to 1 … stack size, and copies of
  /// `customPropertyValues` (when given) or of the definition's defaults.
  SavableItem(std::shared_ptr<const Thornvale::ItemData> data, std::int32_t currentInStack,
              const std::vector<ItemProperty::Value>* customPropertyValues = nullptr);
  SavableItem(const SavableItem&) = delete;
  SavableItem& operator=(const SavableItem&) = delete;

  std::int32_t Id() const { return ItemData->m_Id; }
  const std::string& Name() const { return ItemData->m_Name; }

  std::int32_t CurrentInStack() const { return m_CurrentInStack; }
  /// Stores the count and sends StackChanged.
  void SetCurrentInStack(std::int32_t count);

  /// True when one of the stack's property values is called `name`. An item that is not
  /// initialised logs an error to `log` and answers false.
  bool HasProperty(const std::string& name, engine::Log& log) const;
  const std::vector<ItemProperty::Value>& PropertyValues() const { return m_CurrentPropertyValues; }
  /// The property value called `name`, or null.
  ItemProperty::Value* FindProperty(const std::string& name);

 private:
  void On_PropertyChanged(const ItemProperty::Value& value) { PropertyChanged.Send(value); }

  std::int32_t m_CurrentInStack = 0;
  // Built once in the constructor and never resized: the listeners point into it.
  std::vector<ItemProperty::Value> m_CurrentPropertyValues;
};

}  // namespace Thornvale
