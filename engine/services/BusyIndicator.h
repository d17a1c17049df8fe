#pragma once
/// The platform's busy spinner, shown while the game waits (ads, loading).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Module.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Object;

/// Spinner sizes.
enum class BusyStyle : std::uint8_t { Large, Small };

/// "Large" or "Small".
std::string_view BusyStyleName(BusyStyle style);

/// Marks the overlay object and says which spinner it stands for.
class BusyOverlay : public Behaviour<BusyOverlay> {
 public:
  /// BusyStyleName of the spinner shown.
  std::string style;

  static void Describe(TypeBuilder<BusyOverlay>& type) {
    type.Name("BusyOverlay").Field("style", &BusyOverlay::style);
  }
};

/// Shows the spinner as a root object of the current scene, so the scene change that follows
/// removes it. The engine must outlive the module (it does when the module is added to it).
class BusyIndicator final : public Module {
 public:
  /// Name of the overlay object.
  static constexpr std::string_view kObjectName = "BusyIndicator";

  /// Nothing shown yet.
  explicit BusyIndicator(Engine& engine) : engine_(engine) {}

  /// Creates the overlay object; when one is shown already it only takes the new style.
  void Show(BusyStyle style);
  /// True while the overlay object lives (Hide or a scene change ends it).
  bool IsShown() const;
  /// Removes the overlay object (gone at the end of the frame; IsShown is false at once).
  void Hide();

 private:
  Engine& engine_;
  Ref<Object> overlay_;
};

}  // namespace engine
