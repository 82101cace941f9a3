#pragma once

// Turns a level definition (read by LevelFile, whose header describes the file format) into the
// level's scene objects under one inactive root placed at the world origin, so that every
// child's local position is its world position (the intro flight relies on it).
//
// The root is built with the scene: LevelInfo, LevelData and the finish. Everything else is
// built by the root's LevelContent when the race controller first activates the level, so a
// race pays only for the one level it runs:
// - the terrain: one edge chain listed left to right, and its ground art;
// - the backdrop, scattered and placed scenery, the start flag and the finish gate;
// - ramps (static), loose obstacles (dynamic), hazards tagged "Path" (spikes and saws solid,
//   water and lava trigger zones), camera zones tagged "FarView" / "CloseUpView" (triggers);
// - LevelData (finishPoint, skybox), LevelInfo, and the finish line: a trigger zone carrying
//   LevelCompleteTrigger with finishCamPos and its confetti effects.

#include <memory>

#include "content/levels/LevelDefinition.h"
#include "platform/core/Engine.h"
#include "platform/render/SkyMaterial.h"

namespace game {

class LevelBuilder {
 public:
  static constexpr float kFinishPointHeight = 3.0f;  // the intro flight's start above the ground
  // Tall: a bike flying over the gate high after a last jump still crosses the line.
  static constexpr float kFinishZoneHeight = 40.0f;

  static platform::Ref<platform::GameObject> Build(platform::Engine& engine,
                                                   const std::shared_ptr<const LevelDefinition>& level, int number);
  // The ground, the things on the track and the scenery of a level root made by Build.
  static void BuildContent(platform::GameObject& levelRoot);
  // The sky look of skybox 1 ... 9 (the race controller's skybox_1 ... skybox_9).
  static platform::SkyLook SkyOf(int skybox);
};

}  // namespace game
