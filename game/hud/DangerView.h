#pragma once
/// Danger the hunter can read: an arrow at the screen's edge towards each animal chasing him
/// out of view, a warning while a strike winds up, the side a strike came from, and, when the
/// subtitles setting is on, a line naming what was heard and from where ("Bear growls, left").

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

/// What an animal was just heard doing.
enum class AnimalCall : std::int32_t { Notices, Charges, WindsUp, Strikes, Dies };

/// Where a sound or an animal lies from the hunter's view.
enum class Side : std::int32_t { Ahead, Right, Behind, Left };

class DangerView : public engine::Behaviour<DangerView> {
 public:
  /// Degrees either side of straight ahead that count as in view.
  static constexpr float kInViewDegrees = 40.0f;
  /// Seconds a subtitle stays up, and the struck side's mark.
  static constexpr float kSubtitleSeconds = 2.5f;
  static constexpr float kStruckSeconds = 0.8f;
  /// Seconds the strike warning stays up when no strike follows (the animal fell or backed off).
  static constexpr float kWarningSeconds = 1.5f;
  /// Reference pixels from the screen's middle to an arrow.
  static constexpr float kArrowReach = 250.0f;

  /// The live view, published before its first frame: animals report to it.
  static inline engine::Ref<DangerView> instance;

  /// The hunter's eyes.
  engine::Ref<engine::Object> view;
  /// Arrows towards out-of-view chasers, used in order.
  std::vector<engine::Ref<engine::Object>> arrows;
  /// Shown while a strike winds up.
  engine::Ref<engine::Object> strikeWarning;
  /// The struck side's marks, in Side's order.
  std::vector<engine::Ref<engine::Object>> struckSides;
  engine::Ref<engine::Text> subtitle;
  /// Chasers out of view now.
  std::int32_t arrowsShown = 0;

  static void Describe(engine::TypeBuilder<DangerView>& type);

  /// Which side of `view` the world point `where` lies.
  static Side SideOf(const engine::Object& view, glm::vec3 where);
  static std::string SideName(Side side);

  void Start() override;
  void Update() override;

  /// An animal of `kind` ("Bear") was heard making `call`, whose words are `words` ("growls").
  void Heard(const std::string& kind, const std::string& words, AnimalCall call, glm::vec3 where);
  /// An animal is chasing the hunter from `where` this frame.
  void Chasing(glm::vec3 where);

 private:
  void PlaceArrows();

  std::vector<glm::vec3> chasers_;
  double warningUntil_ = -1.0;
  double struckUntil_ = -1.0;
  Side struckSide_ = Side::Ahead;
  double subtitleUntil_ = -1.0;
};

}  // namespace game
