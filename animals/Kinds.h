#pragma once
/// The eight animal kinds and what differs between them; each family of animal classes (the
/// controllers, health and contact-damage classes, the spawners) is one class template over a
/// kind and a copy number (1, 2, 3: class-name suffix none, "2", "3").

#include <string>

#include <glm/vec3.hpp>

namespace animals {

/// Class-name suffix of a copy: none, "2" or "3".
inline std::string CopySuffix(int copy) { return copy == 1 ? std::string() : std::to_string(copy); }

// Each kind, in one place: the name the levels file gives it, the stem of its class names, the
// stem of its weapon tags, the model it shows and whose clips its animator plays, its rank in
// the order explosions hurt the classes in, its body's width, height and length in metres
// (the hit shapes' size when its model cannot be read), and whether its attack points carry a
// contact class of its own (otherwise the general "Animal" one); its call (a clip of
// data/sounds) and the words a subtitle names it with.
struct Bear {
  static constexpr const char* kName = "Bear";
  static constexpr const char* kVoice = "BearGrowl";
  static constexpr const char* kCallWords = "growls";
  static constexpr const char* kStem = "Bear";
  static constexpr const char* kTag = "Bear";
  static constexpr const char* kModel = "Bear";
  static constexpr int kBlastRank = 4;
  static constexpr glm::vec3 kBody{1.2f, 1.4f, 2.2f};
  static constexpr bool kOwnContact = true;
};
struct Cow {
  static constexpr const char* kName = "Cow";
  static constexpr const char* kVoice = "CowMoo";
  static constexpr const char* kCallWords = "moos";
  static constexpr const char* kStem = "Cow";
  static constexpr const char* kTag = "Cow";
  static constexpr const char* kModel = "Cow";
  static constexpr int kBlastRank = 3;
  static constexpr glm::vec3 kBody{1.0f, 1.4f, 2.2f};
  static constexpr bool kOwnContact = true;
};
struct Elephant {
  static constexpr const char* kName = "Elephant";
  static constexpr const char* kVoice = "ElephantTrumpet";
  static constexpr const char* kCallWords = "trumpets";
  static constexpr const char* kStem = "Elephant";
  static constexpr const char* kTag = "Elephant";
  static constexpr const char* kModel = "Elephant";
  static constexpr int kBlastRank = 1;
  static constexpr glm::vec3 kBody{2.2f, 3.0f, 4.0f};
  static constexpr bool kOwnContact = true;
};
/// The boar's classes are the "Enemy" ones, its tags "Boarenemy".
struct Boar {
  static constexpr const char* kName = "Boar";
  static constexpr const char* kVoice = "BoarGrunt";
  static constexpr const char* kCallWords = "grunts";
  static constexpr const char* kStem = "Enemy";
  static constexpr const char* kTag = "Boarenemy";
  static constexpr const char* kModel = "Boar";
  static constexpr int kBlastRank = 6;
  static constexpr glm::vec3 kBody{0.7f, 0.9f, 1.5f};
  static constexpr bool kOwnContact = false;
};
struct Lion {
  static constexpr const char* kName = "Lion";
  static constexpr const char* kVoice = "LionRoar";
  static constexpr const char* kCallWords = "roars";
  static constexpr const char* kStem = "Lion";
  static constexpr const char* kTag = "Lion";
  static constexpr const char* kModel = "Lion";
  static constexpr int kBlastRank = 0;
  static constexpr glm::vec3 kBody{0.9f, 1.2f, 2.2f};
  static constexpr bool kOwnContact = true;
};
struct Rhino {
  static constexpr const char* kName = "Rhino";
  static constexpr const char* kVoice = "RhinoSnort";
  static constexpr const char* kCallWords = "snorts";
  static constexpr const char* kStem = "Rhino";
  static constexpr const char* kTag = "Rhino";
  static constexpr const char* kModel = "Rhino";
  static constexpr int kBlastRank = 2;
  static constexpr glm::vec3 kBody{1.5f, 1.8f, 3.4f};
  static constexpr bool kOwnContact = true;
};
struct Stag {
  static constexpr const char* kName = "Stag";
  static constexpr const char* kVoice = "StagBellow";
  static constexpr const char* kCallWords = "bellows";
  static constexpr const char* kStem = "Stag";
  static constexpr const char* kTag = "Stag";
  static constexpr const char* kModel = "Stag";
  static constexpr int kBlastRank = 7;
  static constexpr glm::vec3 kBody{0.8f, 1.6f, 1.9f};
  static constexpr bool kOwnContact = true;
};
struct Wolf {
  static constexpr const char* kName = "Wolf";
  static constexpr const char* kVoice = "WolfHowl";
  static constexpr const char* kCallWords = "howls";
  static constexpr const char* kStem = "Wolf";
  static constexpr const char* kTag = "Wolf";
  static constexpr const char* kModel = "Wolf";
  static constexpr int kBlastRank = 5;
  static constexpr glm::vec3 kBody{0.6f, 0.9f, 1.4f};
  static constexpr bool kOwnContact = true;
};
/// Only the contact-damage family has it: the attack point of any animal.
struct AnyAnimal {
  static constexpr const char* kStem = "Animal";
};

/// How a kind's health classes differ; the defaults hold for most.
template <class Kind>
struct HealthTraits {
  /// Seconds of game time from death until the animator freezes.
  static constexpr float FreezeDelay(int) { return 2.5f; }
  /// Switches the animator off before anything else at death.
  static constexpr bool AnimatorOffFirst(int) { return false; }
  /// The first copy belongs to the kind's wave spawner when it says so (IsRandomEnemy).
  static constexpr bool kHasSpawner = false;
};
template <>
struct HealthTraits<Boar> {
  static constexpr float FreezeDelay(int copy) { return copy == 3 ? 2.5f : 1.5f; }
  static constexpr bool AnimatorOffFirst(int) { return false; }
  static constexpr bool kHasSpawner = false;
};
template <>
struct HealthTraits<Bear> {
  static constexpr float FreezeDelay(int) { return 2.5f; }
  static constexpr bool AnimatorOffFirst(int copy) { return copy == 1; }
  static constexpr bool kHasSpawner = false;
};
template <>
struct HealthTraits<Elephant> : HealthTraits<Cow> {
  static constexpr bool kHasSpawner = true;
};
template <>
struct HealthTraits<Lion> : HealthTraits<Cow> {
  static constexpr bool kHasSpawner = true;
};
template <>
struct HealthTraits<Rhino> : HealthTraits<Cow> {
  static constexpr bool kHasSpawner = true;
};

}  // namespace animals
