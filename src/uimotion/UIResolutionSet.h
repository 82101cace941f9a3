#pragma once

// Fits a layout made for one design resolution to the screen's width-to-height ratio when it
// wakes: measures its orthographic camera, sets the program-wide Multiplier (current ratio over
// design ratio, each rounded to 3 decimals) and, unless the ratios match, adjusts every listed
// object's chosen transform components by v' = (M - k) v, k being the entry's Multiply. When the
// ratio changes later (a window resized while the game runs) it fits again, from the values the
// objects were laid out with.
// Multiplier keeps its value across scene loads; 0 means no UIResolutionSet has measured yet,
// and the helpers below then count it as 1, leaving objects in place.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace game {

enum class TransformProperty { POSITION = 0, ROTATION = 1, SCALE = 2 };         // NOLINT(readability-identifier-naming)
enum class Direction { X = 0, Y = 1, Z = 2, XY = 3, YZ = 4, XZ = 5, XYZ = 6 };  // NOLINT(readability-identifier-naming)

struct ObjectCustom {
  platform::Ref<platform::GameObject> MainObject;                    // NOLINT(readability-identifier-naming)
  TransformProperty transformPropery = TransformProperty::POSITION;  // NOLINT(readability-identifier-naming)
  Direction direction = Direction::X;
  float Multiply = 0.0f;  // NOLINT(readability-identifier-naming): the entry's damping factor k
};

class UIResolutionSet : public platform::Component {
 public:
  inline static float Multiplier = 0.0f;           // NOLINT(readability-identifier-naming)
  inline static bool isDefaultResolution = false;  // NOLINT(readability-identifier-naming)

  platform::Ref<platform::Camera> UICamera;  // NOLINT(readability-identifier-naming): empty finds "MainCamera"
  glm::vec2 DefaultRes{1280.0f, 720.0f};     // NOLINT(readability-identifier-naming)
  std::vector<ObjectCustom> UIObjects;       // NOLINT(readability-identifier-naming)
  float defaultAspectRatio = 0.0f;
  float currentAspectRatio = 0.0f;

  // Multiplier, or 1 while no UIResolutionSet has measured a camera.
  static float multiplier() { return Multiplier == 0.0f ? 1.0f : Multiplier; }
  static float newPosX(float posX) { return multiplier() * posX; }
  static float newScaleValue(float scaleValue) { return multiplier() * scaleValue; }
  static glm::vec3 checkScale(glm::vec3 scale) { return {multiplier() * scale.x, multiplier() * scale.y, scale.z}; }
  static glm::vec3 checkPosition(glm::vec3 position) { return position; }
  // A single-precision round to 3 decimals, a tie to the even digit (1280 / 720 gives 1.778).
  static float Round3(float value);
  // One value of an entry: M v + (-1 / M)(k (M v)), evaluated in this order in single precision.
  static float Adjust(float value, float k);

  void checkResolution(const ObjectCustom& entry);
  void checkPosition(const ObjectCustom& entry);
  void checkPosition(const ObjectCustom& entry, Direction axis);
  void checkRotation(const ObjectCustom& entry);
  void checkRotation(const ObjectCustom& entry, Direction axis);
  void checkScale(const ObjectCustom& entry);
  void checkScale(const ObjectCustom& entry, Direction axis);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The fitted component of each listed object as laid out (before any fit), by UIObjects index.
  glm::vec3 LaidOut(const ObjectCustom& entry) const;
  void Restore(const ObjectCustom& entry, glm::vec3 value);
  void Fit();
  std::vector<glm::vec3> laidOut;
};

}  // namespace game
