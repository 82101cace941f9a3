#pragma once

// Plays a recorded run on a see-through bike (GhostArt): each frame the art is placed at the
// run's pose for the time since the bikes were released, interpolated between the recorded steps.
// Before the release it waits at the first pose; after the run's end it stays at the last. No
// physics: nothing it passes is touched. An optional label floats above it, upright.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ghosts/GhostRun.h"
#include "platform/core/Component.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Graphic.h"

namespace game {

// The pictures of a ghost, made by the content layer (GhostArt): the root placed at the bike
// root's pose, and the wheels that spin with the distance ridden.
struct GhostLook {
  platform::Ref<platform::GameObject> art;
  std::array<platform::Ref<platform::GameObject>, 2> wheels;
  std::array<float, 2> wheelRadii{};
};
// Makes the look of a bike (1-based, out-of-range numbers clamped) tinted by tint.
using GhostLookMaker = std::function<GhostLook(platform::Engine&, int bike, platform::Color tint)>;

class GhostRider : public platform::Component {
 public:
  std::shared_ptr<const GhostRun> run;
  platform::Ref<platform::GameObject> art;
  std::array<platform::Ref<platform::GameObject>, 2> wheels;
  std::array<float, 2> wheelRadii{};
  platform::Ref<platform::TextMesh> label;  // none for the player's own ghost

  // A rider object with the look made for run.bike and, when labelText is not empty, a label.
  static platform::Ref<GhostRider> Spawn(platform::Engine& engine, std::shared_ptr<const GhostRun> run,
                                         const GhostLookMaker& makeLook, platform::Color tint,
                                         const std::string& labelText);

  // Places the art for a time since the release (Update does this from the race's clock).
  void ShowAt(std::int64_t sinceStartUs);
  bool hasStarted() const { return startUs >= 0; }

 protected:
  void Update() override;

 private:
  std::int64_t startUs = -1;
};

}  // namespace game
