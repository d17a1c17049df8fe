#pragma once
/// The scene's time of day, as far as the rest of the framework reads it: day or night.

#include "engine/core/Component.h"
#include "survival/events/ET.h"
#include "survival/events/MonoSingleton.h"
#include "survival/events/Value.h"

namespace Thornvale {

class TimeOfDay : public engine::Behaviour<TimeOfDay, MonoSingleton<TimeOfDay>> {
 public:
  Value<ET::TimeOfDay> State{ET::TimeOfDay::Day};

  TimeOfDay() = default;
  TimeOfDay(const TimeOfDay& other) : Behaviour(other) {
    State.SetAndDontUpdate(other.State.Get());
  }

  static void Describe(engine::TypeBuilder<TimeOfDay>& type) {
    type.Name("TimeOfDay")
        .Operation("SetDay", &TimeOfDay::SetDay)
        .Operation("SetNight", &TimeOfDay::SetNight);
  }

  void SetDay() { State.Set(ET::TimeOfDay::Day); }
  void SetNight() { State.Set(ET::TimeOfDay::Night); }
};

}  // namespace Thornvale
