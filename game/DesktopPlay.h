#pragma once
/// What play with keyboard and mouse needs of the gameplay screen: Escape (or a pad's Start)
/// pauses and resumes, and the pointer is locked to the view only while the hunt is live, so
/// every panel (pause, settings, briefing, the end panels, notices, a full-screen advert) gets a
/// free pointer.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager;

class DesktopPlay : public engine::Behaviour<DesktopPlay> {
 public:
  /// The gameplay manager whose panels and pause handlers this follows.
  engine::Ref<GameManager> manager;

  static void Describe(engine::TypeBuilder<DesktopPlay>& type);

  /// Escape, then the pointer lock for what is on screen now.
  void Update() override;
  /// Leaving the scene frees the pointer.
  void OnDestroy() override;
};

}  // namespace game
