#include "survival/items/CharacterEquipment.h"

#include "engine/core/Engine.h"
#include "survival/items/InventoryController.h"

namespace Thornvale {

void CharacterEquipment::Start() {
  if (auto* inventory = InventoryController::Instance(GetEngine())) {
    inventory->EquipmentChanged.AddListener(this, &CharacterEquipment::On_EquipmentChanged);
  }
}

bool CharacterEquipment::Forbids(const ItemHolder* holder) const {
  return holder && holder->HasItem() &&
         holder->CurrentItem()->HasProperty(kDisableUnderwear, GetEngine().GetLog());
}

void CharacterEquipment::On_EquipmentChanged(ItemHolder* holder) {
  for (EquipmentPiece& piece : m_EquipmentPieces) {
    if (holder->HasItem() && piece.m_ItemName == holder->CurrentItem()->Name()) {
      piece.CorrespondingHolder = holder;
      if (piece.m_Object) {
        piece.m_Object->SetActive(true);
      }
      if (m_Underwear && Forbids(holder)) {
        m_Underwear->SetActive(false);
      }
    } else if (piece.CorrespondingHolder == holder) {
      // Swapping item A for B in one holder reaches both branches: B's piece is shown and A's is
      // hidden here.
      piece.CorrespondingHolder = nullptr;
      if (piece.m_Object) {
        piece.m_Object->SetActive(false);
      }
    }
  }
  HandleUnderwear();
}

void CharacterEquipment::HandleUnderwear() {
  if (!m_Underwear || m_Underwear->ActiveSelf()) {
    return;
  }
  for (const EquipmentPiece& piece : m_EquipmentPieces) {
    if (Forbids(piece.CorrespondingHolder.Get())) {
      return;
    }
  }
  m_Underwear->SetActive(true);
}

}  // namespace Thornvale
