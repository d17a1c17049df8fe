#pragma once
/// What the player's death ends: the level, through the gameplay manager that the game
/// registers here before its first frame; and whether the hunt hears the player now. The kit
/// knows no more of the game's flow.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kit {

/// Implemented by the game's gameplay manager (a component).
class LevelEnd {
 public:
  /// Ends the level as lost; acts once however often it is called.
  virtual void GameOver() = 0;
  /// The hunt is live: the level has not ended and no panel or advert covers it. Otherwise the
  /// player's keys, buttons and touches do nothing to the hunt.
  virtual bool PlayIsLive() const = 0;

  /// Makes `manager` the one the player's death rule ends the level through (the last wins).
  template <class Manager>
  static void Register(Manager& manager) {
    registered_ = engine::Ref<engine::Component>(&manager);
  }
  /// The registered manager, or null when none is alive.
  static LevelEnd* Registered() { return dynamic_cast<LevelEnd*>(registered_.Get()); }
  /// True while the registered manager's hunt is live, or when none is registered (a scene
  /// without a level to end).
  static bool HearsPlayer() {
    const LevelEnd* level = Registered();
    return !level || level->PlayIsLive();
  }

 protected:
  LevelEnd() = default;
  LevelEnd(const LevelEnd&) = default;
  LevelEnd& operator=(const LevelEnd&) = default;
  ~LevelEnd() = default;

 private:
  static inline engine::Ref<engine::Component> registered_;
};

}  // namespace kit
