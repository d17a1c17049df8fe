#include "kit/PlayerCommands.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerMotor.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace kit {
namespace {

using engine::Failure;
using engine::Result;
using engine::ScriptLine;

// The player's parts, or why a command cannot play.
struct Player {
  FPSPlayer* fps = nullptr;
  PlayerInput* input = nullptr;
  PlayerMotor* motor = nullptr;
  PlayerWeapons* weapons = nullptr;
};

// Starts from the published FPSPlayer and takes the other parts from the same object. Success
// means that all four pointers are set, so callers use them without further checks.
Result<Player> FindPlayer() {
  FPSPlayer* fps = FPSPlayer::instance.Get();
  if (!fps) {
    return Failure{"no player in this scene (is a level being played?)"};
  }
  const engine::Object& object = fps->GetObject();
  Player player{fps, object.GetComponent<PlayerInput>(), object.GetComponent<PlayerMotor>(),
                object.GetComponent<PlayerWeapons>()};
  if (!player.input || !player.motor || !player.weapons) {
    return Failure{"the player '" + object.Path() + "' has no input, motor or weapons"};
  }
  return player;
}

// Takes one word off the line; `what` names the missing or malformed value in the message.
Result<float> Number(ScriptLine& line, const std::string& what) {
  const std::optional<std::string_view> word = line.Next();
  if (!word) {
    return Failure{"missing " + what};
  }
  const auto value = engine::ParseFieldValue(engine::FieldKind::Float, *word);
  if (!value) {
    return Failure{what + " must be a number, not '" + std::string(*word) + "'"};
  }
  return std::get<float>(*value);
}

// Commands call this after their last argument, so `reload now` is refused and nothing is
// reloaded.
Result<void> NoMore(ScriptLine& line) {
  if (!line.AtEnd()) {
    return Failure{"unexpected '" + std::string(line.Rest()) + "' at the end of the line"};
  }
  return {};
}

Result<engine::Object*> Target(engine::Engine& engine, std::string_view path) {
  return engine::FindObject(engine, path, engine::Scope::Active);
}

// The centre of what a shot would hit on `object`: the centre of its first solid collider, its
// own or one of its parts' (an animal's body).
glm::vec3 HitCentre(const engine::Object& object) {
  for (const engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>()) {
    if (!collider->isTrigger && collider->IsActiveAndEnabled()) {
      return collider->GetObject().GetTransform().TransformPoint(collider->center);
    }
  }
  return object.GetTransform().Position();
}

// The first thing a ray from `eye` to `centre` meets is `object` (or a part of it).
bool InSight(engine::Physics& physics, const engine::Object& player, glm::vec3 eye,
             glm::vec3 centre, const engine::Object& object) {
  // The ray starts at the player's eye, so the player's own layer is masked out to keep its
  // collider from blocking the view: a player on layer 8 clears bit 8.
  const engine::LayerMask mask = engine::kDefaultRaycastLayers & ~(1u << player.Layer());
  const glm::vec3 towards = centre - eye;
  // Reaches 1 m past the centre: a centre 10 m away is searched for up to 11 m.
  const auto hit = physics.Raycast(eye, towards, glm::length(towards) + 1.0f, mask,
                                   engine::TriggerQuery::Ignore);
  return hit && hit->collider->GetObject().IsDescendantOf(object);
}

Result<void> Teleport(engine::Engine& engine, ScriptLine& line) {
  const std::optional<std::string_view> first = line.Next();
  if (!first) {
    return Failure{"teleport takes X Z or PATH METRES"};
  }
  Result<Player> player = FindPlayer();
  if (!player) {
    return std::move(player).TakeFailure();
  }
  PlayerMotor& motor = *player->motor;
  // The first word decides the form: `teleport 3 -5` goes to x 3, z -5, while a word that is no
  // number is taken as an object's path.
  if (const auto parsedX = engine::ParseFieldValue(engine::FieldKind::Float, *first)) {
    const float x = std::get<float>(*parsedX);
    Result<float> z = Number(line, "Z");
    if (!z) {
      return std::move(z).TakeFailure();
    }
    if (Result<void> end = NoMore(line); !end) {
      return end;
    }
    motor.Teleport({x, 0.0f, *z});
    return {};
  }
  Result<engine::Object*> target = Target(engine, *first);
  if (!target) {
    return std::move(target).TakeFailure();
  }
  Result<float> metres = Number(line, "METRES");
  if (!metres) {
    return std::move(metres).TakeFailure();
  }
  if (Result<void> end = NoMore(line); !end) {
    return end;
  }
  if (*metres <= 0.0f) {
    return Failure{"METRES must be more than 0"};
  }
  engine::Object& object = **target;
  const glm::vec3 centre = HitCentre(object);
  auto& physics = engine.Get<engine::Physics>();
  const engine::Object& body = motor.GetObject();
  // From where the player is first, then round the object.
  const glm::vec3 from = body.GetTransform().Position() - centre;
  // Angle of the player as seen from the object, so the first spot tried lies on the side the
  // player already stands on.
  const float start = std::atan2(from.z, from.x);
  constexpr int kTries = 36;
  for (int i = 0; i < kTries; ++i) {
    const int step = (i + 1) / 2;  // 0, 1, 1, 2, 2 ...: each step tried on both sides
    // Steps of 10 degrees alternate sides: offsets 0, -10, 10, -20, 20 and so on up to -180, so
    // the 36 tries cover the full circle once.
    const float angle =
        start + glm::radians(10.0f) * static_cast<float>(step) * (i % 2 == 0 ? 1.0f : -1.0f);
    const glm::vec3 spot = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * *metres;
    motor.Teleport(spot);
    // The eye is worked out from where the body stands after the move, not from `spot`, so any
    // change the motor makes to the position counts.
    const glm::vec3 eye = body.GetTransform().Position() + glm::vec3(0.0f, motor.eyeHeight, 0.0f);
    if (InSight(physics, body, eye, centre, object)) {
      motor.FaceTowards(centre);
      return {};
    }
  }
  return Failure{"found no spot " + engine::FormatFieldValue(*metres) + " m from '" +
                 object.Path() + "' with a clear line of sight to it"};
}

Result<void> Aim(engine::Engine& engine, ScriptLine& line) {
  const std::optional<std::string_view> path = line.Next();
  if (!path) {
    return Failure{"missing PATH"};
  }
  if (Result<void> end = NoMore(line); !end) {
    return end;
  }
  Result<engine::Object*> target = Target(engine, *path);
  if (!target) {
    return std::move(target).TakeFailure();
  }
  Result<Player> player = FindPlayer();
  if (!player) {
    return std::move(player).TakeFailure();
  }
  player->motor->FaceTowards(HitCentre(**target));
  return {};
}

// `out` is filled before the check for extra words, so callers must look at the returned result
// before using it.
Result<void> TwoNumbers(ScriptLine& line, const char* a, const char* b, glm::vec2& out) {
  Result<float> first = Number(line, a);
  if (!first) {
    return std::move(first).TakeFailure();
  }
  Result<float> second = Number(line, b);
  if (!second) {
    return std::move(second).TakeFailure();
  }
  out = {*first, *second};
  return NoMore(line);
}

Result<void> Move(engine::Engine&, ScriptLine& line) {
  glm::vec2 move(0.0f);
  if (Result<void> read = TwoNumbers(line, "X", "Y", move); !read) {
    return read;
  }
  // The same range the keyboard produces, where W gives Y 1 and A gives X -1.
  if (std::abs(move.x) > 1.0f || std::abs(move.y) > 1.0f) {
    return Failure{"X and Y must each be from -1 to 1"};
  }
  Result<Player> player = FindPlayer();
  if (!player) {
    return std::move(player).TakeFailure();
  }
  player->input->moveX = move.x;
  player->input->moveY = move.y;
  return {};
}

Result<void> Look(engine::Engine&, ScriptLine& line) {
  glm::vec2 turn(0.0f);
  if (Result<void> read = TwoNumbers(line, "DX", "DY", turn); !read) {
    return read;
  }
  Result<Player> player = FindPlayer();
  if (!player) {
    return std::move(player).TakeFailure();
  }
  // The same call the mouse control makes, with the turn in degrees.
  player->input->Look(turn);
  return {};
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kWeapons = {{
    {"ak47", "Ak47Gun"},
    {"pistol", "PistolGun"},
    {"m416", "M416Gun"},
    {"mp5", "Mp5Gun"},
    {"sniper", "SniperGun"},
    {"grenade", "Grenade"},
}};

Result<void> Select(engine::Engine&, ScriptLine& line) {
  const std::optional<std::string_view> name = line.Next();
  if (!name) {
    return Failure{"missing ak47, pistol, m416, mp5, sniper or grenade"};
  }
  if (Result<void> end = NoMore(line); !end) {
    return end;
  }
  std::string_view object;
  for (const auto& [known, objectName] : kWeapons) {
    if (known == *name) {
      object = objectName;
    }
  }
  if (object.empty()) {
    return Failure{"select takes ak47, pistol, m416, mp5, sniper or grenade, not '" +
                   std::string(*name) + "'"};
  }
  Result<Player> player = FindPlayer();
  if (!player) {
    return std::move(player).TakeFailure();
  }
  PlayerWeapons& hands = *player->weapons;
  for (std::size_t i = 0; i < hands.weapons.size(); ++i) {
    if (hands.weapons[i] && hands.weapons[i]->Name() == object) {
      const auto index = static_cast<std::int32_t>(i);
      if (std::string why = hands.WhyNotSelectable(index); !why.empty()) {
        return Failure{"cannot select " + std::string(*name) + ": " + why};
      }
      hands.Select(index);
      return {};
    }
  }
  return Failure{"the player carries no " + std::string(object)};
}

// Shared start of `fire` and `reload`: refuses extra words, then needs a player with a weapon in
// hand.
Result<WeaponBehavior*> InHand(ScriptLine& line) {
  if (Result<void> end = NoMore(line); !end) {
    return std::move(end).TakeFailure();
  }
  Result<Player> player = FindPlayer();
  if (!player) {
    return std::move(player).TakeFailure();
  }
  WeaponBehavior* weapon = player->weapons->Current();
  if (!weapon) {
    return Failure{"no weapon in hand (select one first)"};
  }
  return weapon;
}

Result<void> Fire(engine::Engine&, ScriptLine& line) {
  Result<WeaponBehavior*> weapon = InHand(line);
  if (!weapon) {
    return std::move(weapon).TakeFailure();
  }
  // Looked up again for its weapons; InHand has just found the player, so the result is not
  // tested.
  Result<Player> player = FindPlayer();
  // The grenade weapon in hand throws.
  if ((*weapon)->GetObject().Name() == "Grenade") {
    player->weapons->ThrowGrenade();
  } else {
    (*weapon)->Fire();
  }
  return {};
}

Result<void> Reload(engine::Engine&, ScriptLine& line) {
  Result<WeaponBehavior*> weapon = InHand(line);
  if (!weapon) {
    return std::move(weapon).TakeFailure();
  }
  (*weapon)->Reload();
  return {};
}

Result<void> Throw(engine::Engine&, ScriptLine& line) {
  if (Result<void> end = NoMore(line); !end) {
    return end;
  }
  Result<Player> player = FindPlayer();
  if (!player) {
    return std::move(player).TakeFailure();
  }
  if (!player->weapons->ThrowGrenade()) {
    return Failure{"no grenade thrown: none in stock"};
  }
  return {};
}

}  // namespace

// Hands over the command words with their functions; these share one signature, which is why some
// leave the engine parameter unnamed.
engine::ScriptCommandTable PlayerCommands() {
  return {
      {"teleport", Teleport}, {"aim", Aim},   {"move", Move},     {"look", Look},
      {"select", Select},     {"fire", Fire}, {"reload", Reload}, {"throw", Throw},
  };
}

}  // namespace kit
