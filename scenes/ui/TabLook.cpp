#include "scenes/ui/TabLook.h"

#include "engine/core/Object.h"
#include "scenes/ui/Widgets.h"

namespace scenes::ui {

bool TabLook::IsSelected() const {
  const engine::Object* shown = page.Get();
  return shown && shown->ActiveInHierarchy();
}

void TabLook::Update() {
  if (engine::Image* image = face.Get()) {
    Paint(*image, IsSelected() ? selected : normal);
  }
}

}  // namespace scenes::ui
