/*
 * Searches a sphere around the object each frame and, on any hit, lowers the hit points of the
 * player in FPSPlayer's slot.
 */
#include "animals/ContactDamageCore.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "kit/FPSPlayer.h"

namespace animals {

void ContactDamageCore::Describe(engine::TypeBuilder<ContactDamageCore>& type) {
  type.Name("ContactDamageCore")
      .Field("damage", &ContactDamageCore::damage)
      .Field("radius", &ContactDamageCore::radius)
      .Field("layermask", &ContactDamageCore::layermask);
}

void ContactDamageCore::Update() {
  if (layermask == 0) {
    return;
  }
  const auto found = GetEngine().Get<engine::Physics>().OverlapSphere(
      GetTransform().Position(), radius, static_cast<engine::LayerMask>(layermask));
  if (found.empty()) {
    return;
  }
  GetEngine().GetLog().Info("Player Detected");
  if (kit::FPSPlayer* player = kit::FPSPlayer::instance.Get()) {
    // The loss follows the frame rate: with damage 2, one second of contact at 60 frames per
    // second takes 120 hit points.
    player->hitPoints -= damage;
  }
}

}  // namespace animals
