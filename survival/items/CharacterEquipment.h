#pragma once
/// Shows and hides the character's equipment models as the equipment holders change, and the
/// underwear when no worn piece forbids it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/items/ItemHolder.h"

namespace Thornvale {

class CharacterEquipment : public engine::Behaviour<CharacterEquipment> {
 public:
  /// Worn items with this property hide the underwear.
  static constexpr const char* kDisableUnderwear = "Disable Underwear";

  struct EquipmentPiece {
    /// The equipment holder that shows this piece now, or null (also once the holder is gone
    /// with its inventory controller).
    engine::Ref<ItemHolder> CorrespondingHolder;
    /// Name of the item this piece shows.
    std::string m_ItemName;
    /// The piece's model.
    engine::Ref<engine::Object> m_Object;
  };

  std::vector<EquipmentPiece> m_EquipmentPieces;
  /// Shown unless a worn piece forbids it; may be absent.
  engine::Ref<engine::Object> m_Underwear;

  static void Describe(engine::TypeBuilder<CharacterEquipment>& type) {
    type.Name("CharacterEquipment").Field("m_Underwear", &CharacterEquipment::m_Underwear);
  }

  /// Listens to the inventory controller's equipment changes.
  void Start() override;
  /// Shows the piece that the holder's item names, hides the one it showed before.
  void On_EquipmentChanged(ItemHolder* holder);

 private:
  void HandleUnderwear();
  bool Forbids(const ItemHolder* holder) const;
};

}  // namespace Thornvale
