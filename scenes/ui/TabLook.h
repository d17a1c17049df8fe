#pragma once
/// Marks the tab whose page is open: its face takes the selected look while the page is shown.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "scenes/ui/Theme.h"

namespace scenes::ui {

class TabLook : public engine::Behaviour<TabLook> {
 public:
  /// The page this tab opens.
  engine::Ref<engine::Object> page;
  /// The tab's face.
  engine::Ref<engine::Image> face;
  Surface normal;
  Surface selected;

  static void Describe(engine::TypeBuilder<TabLook>& type) {
    type.Name("TabLook").Field("page", &TabLook::page).Field("face", &TabLook::face);
  }

  /// True while the page is shown.
  bool IsSelected() const;
  void Update() override;
};

}  // namespace scenes::ui
