/*
 * Turns a control's row, known only at run time, into a component type that takes the row as a
 * template argument. Two tables built at compile time hold one function pointer per row, and the
 * public functions look up the row and call its entry.
 */
#include "controls/ControlComponents.h"

#include <array>
#include <utility>

#include "controls/ControlDrag.h"
#include "controls/ControlDrop.h"
#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace controls {
namespace {

using Adder = engine::Component& (*)(engine::Object&);
constexpr std::size_t kControls = game::keys::kControlButtons.size();

template <class C>
engine::Component& AddPlacing(engine::Object& object) {
  auto& component = object.AddComponent<C>();
  component.button = object;
  return component;
}

// Expands the row numbers into one adder each: with ControlDrag, entry 3 is
// AddPlacing<ControlDrag<3>>, so an entry's place in the table equals its control's row.
template <template <std::size_t> class C, std::size_t... I>
constexpr std::array<Adder, kControls> Adders(std::index_sequence<I...> /*rows*/) {
  return {&AddPlacing<C<I>>...};
}

constexpr auto kDragAdders = Adders<ControlDrag>(std::make_index_sequence<kControls>{});
constexpr auto kDropAdders = Adders<ControlDrop>(std::make_index_sequence<kControls>{});

}  // namespace

engine::Component& AddDragComponent(engine::Object& object, std::size_t index) {
  TG_ASSERT(index < kControls, "a movable control's row is 0 to 10");
  return kDragAdders.at(index)(object);
}

engine::Component& AddDropComponent(engine::Object& object, std::size_t index) {
  TG_ASSERT(index < kControls, "a movable control's row is 0 to 10");
  return kDropAdders.at(index)(object);
}

}  // namespace controls
