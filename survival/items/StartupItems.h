#pragma once
/// Fills the inventory and the hotbar with configured items when the scene starts.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Thornvale::Debugging {

class StartupItems : public engine::Behaviour<StartupItems> {
 public:
  struct ItemToAdd {
    std::string m_Name;
    std::int32_t m_Count = 1;
    const std::string& Name() const { return m_Name; }
    std::int32_t Count() const { return m_Count; }
  };

  std::vector<ItemToAdd> m_InventoryItems;
  std::vector<ItemToAdd> m_HotbarItems;

  static void Describe(engine::TypeBuilder<StartupItems>& type) { type.Name("StartupItems"); }

  /// Adds the inventory entries, then the hotbar entries, in order.
  void Start() override;
};

}  // namespace Thornvale::Debugging
