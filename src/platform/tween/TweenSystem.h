#pragma once

// Drives tween requests (iTween.h explains what they mean and how they combine) and graphic
// cross-fades (Graphic.h), once per frame in the engine's Animate pass. Times are kept in the
// clock's integer microseconds so that a tween ends on its exact frame.
//
// Cross-fades follow the same rules as tweens: a newer fade on a graphic replaces the running one,
// the request's own frame does not count, a fade pauses while the graphic's object is inactive
// in the hierarchy, and it ends quietly when the graphic's object is destroyed.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/tween/Graphic.h"
#include "platform/tween/iTween.h"

namespace platform {

enum class TweenKind { MoveTo, MoveFrom, ScaleTo, ScaleFrom, ScaleBy };

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine) : owner(engine) {}

  // Finds the engine's tween system or adds it.
  static TweenSystem& Of(Engine& engine);

  void Request(GameObject& target, TweenKind kind, const TweenArgs& args);
  void Stop(const GameObject& target);
  int Count(const GameObject& target) const;
  int tweenCount() const { return static_cast<int>(tweens.size()); }
  int fadeCount() const { return static_cast<int>(fades.size()); }

  // Called by Graphic::CrossFadeAlpha after it set the fade fields; 0 duration is not passed here.
  void StartFade(Graphic& graphic);
  void ForgetFade(const Graphic& graphic);

  void Animate(double gameDtS, double realDtS) override;
  void ObjectDestroyed(GameObject& object) override;

 private:
  enum class Property { Position, Scale };
  struct Tween {
    Ref<GameObject> target;
    TweenKind kind = TweenKind::MoveTo;
    Property property = Property::Position;
    bool isLocal = true;
    std::array<bool, 3> owns{};
    glm::vec3 given{0.0f};  // targets, start values (from-kinds) or factors (ScaleBy)
    glm::vec3 home{0.0f};   // from-kinds: where the object was at the request
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    std::int64_t delayUs = 0;
    std::int64_t durationUs = 0;
    std::int64_t elapsedUs = 0;  // since the request, paused time excluded
    std::uint64_t requestFrame = 0;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    bool isRealTime = false;
    bool hasBegun = false;
    bool isDone = false;
  };
  struct Fade {
    Ref<Graphic> graphic;
    std::int64_t elapsedUs = 0;
    std::int64_t durationUs = 0;
    std::uint64_t requestFrame = 0;
    bool isDone = false;
  };

  static glm::vec3 Read(const Tween& tween);
  static void Write(const Tween& tween, glm::vec3 value);
  static void Begin(Tween& tween);
  static void ApplyAt(const Tween& tween, double t01);
  // Advances by dtUs; true when the tween has ended.
  static bool Advance(Tween& tween, std::int64_t dtUs);
  static bool AdvanceFade(Fade& fade, std::int64_t dtUs);
  std::int64_t CheckedMicros(double seconds, const char* field, const GameObject& target) const;

  Engine& owner;
  std::vector<Tween> tweens;
  std::vector<Fade> fades;
};

}  // namespace platform
