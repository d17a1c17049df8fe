/*
 * The first Awake marks its object persistent and sets the shared flag; later ones destroy their
 * own object.
 */
#include "game/DontDestroyOnLoad.h"

#include "engine/core/Engine.h"

namespace game {

void DontDestroyOnLoad::Awake() {
  engine::Object& object = GetObject();
  GetEngine().GetLog().Info("Dont destroy : " + object.Name());
  if (created) {
    GetEngine().Destroy(object);
    return;
  }
  object.MarkPersistent();
  created = true;
}

}  // namespace game
