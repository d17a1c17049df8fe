#include "animals/ContactDamageCore.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/GameManager.h"
#include "kit/FPSPlayer.h"

namespace animals {

void ContactDamageCore::Describe(engine::TypeBuilder<ContactDamageCore>& type) {
  type.Name("ContactDamageCore")
      .Field("damage", &ContactDamageCore::damage)
      .Field("radius", &ContactDamageCore::radius)
      .Field("layermask", &ContactDamageCore::layermask);
}

void ContactDamageCore::Update() {
  // Nothing strikes while time stands still (pause, panels, adverts) or once the level is over.
  const game::GameManager* manager = game::GameManager::instance.Get();
  if (layermask == 0 || GetEngine().Time().TimeScale() <= 0.0f ||
      (manager && (manager->isOver || manager->isCompleted))) {
    return;
  }
  const auto found = GetEngine().Get<engine::Physics>().OverlapSphere(
      GetTransform().Position(), radius, static_cast<engine::LayerMask>(layermask));
  if (found.empty()) {
    return;
  }
  GetEngine().GetLog().Info("Player Detected");
  if (kit::FPSPlayer* player = kit::FPSPlayer::instance.Get()) {
    player->hitPoints = std::max(0.0f, player->hitPoints - damage);
  }
}

}  // namespace animals
