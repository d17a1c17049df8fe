#pragma once
/// What every contact-damage class does: while its attack-point object is active, each frame
/// in which the player is inside its small sphere takes `damage` hit points straight from the
/// player, once per frame however many of the player's colliders are inside, never below 0 and
/// only while game time runs and the level is still being played.

#include <cstdint>

#include "engine/core/Component.h"

namespace animals {

class ContactDamageCore : public engine::Component {
 public:
  /// Hit points taken from the player per frame of contact (not scaled by frame time).
  float damage = 2.0f;
  /// Radius of the contact sphere around this object, metres.
  float radius = 1.0f;
  /// The layers that count as the player (bit n = layer n); empty finds nothing.
  std::int32_t layermask = 0;

  static void Describe(engine::TypeBuilder<ContactDamageCore>& type);

  void Update() override;

 protected:
  ContactDamageCore() = default;
  ContactDamageCore(const ContactDamageCore&) = default;
};

}  // namespace animals
