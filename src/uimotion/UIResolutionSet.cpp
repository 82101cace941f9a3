/*
 * Keeps three steps in order: Awake finds the camera and records each entry's starting value, Fit
 * measures the ratio and adjusts the entries, and Update repeats the fit after a ratio change.
 * Each fit multiplies whatever the transforms hold at that moment, so Update first puts the
 * recorded values back. Multiplier is static and shared: Fit writes it, then Adjust reads it for
 * each axis. A cleared UICamera switches the later fits off.
 */
#include "uimotion/UIResolutionSet.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {
namespace {

// The tolerance is relative: about 0.0000018 for ratios near 1.778. Ratios rounded to 3 decimals
// differ by about 0.001 or not at all, so 1.777 and 1.778 count as different.
bool Approximately(float a, float b) {
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

// Takes a single axis. A combined direction would also give 2, so callers split it with Passes
// first.
int AxisIndex(Direction axis) { return axis == Direction::X ? 0 : axis == Direction::Y ? 1 : 2; }

// The single-axis passes a combined direction is made of, in order.
std::vector<Direction> Passes(Direction direction) {
  switch (direction) {
    case Direction::X:
    case Direction::Y:
    case Direction::Z: return {direction};
    case Direction::XY: return {Direction::X, Direction::Y};
    case Direction::YZ: return {Direction::Y, Direction::Z};
    case Direction::XZ: return {Direction::X, Direction::Z};
    case Direction::XYZ: return {Direction::X, Direction::Y, Direction::Z};
  }
  return {};
}

}  // namespace

float UIResolutionSet::Round3(float value) {
  // The default rounding mode rounds a tie to the even neighbour.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0);
}

// Works out to (M - k) v. With M = 1.25, v = 100 and k = 0.5, scaled is 125 and the second term is
// -0.8 x 62.5 = -50, which gives 75. M must not be 0, so Fit sets Multiplier before it adjusts an
// entry.
float UIResolutionSet::Adjust(float value, float k) {
  const float m = Multiplier;
  const float scaled = m * value;
  return scaled + (-1.0f / m) * (k * scaled);
}

void UIResolutionSet::Awake() {
  defaultAspectRatio = Round3(DefaultRes.x / DefaultRes.y);
  if (!UICamera) {
    if (platform::GameObject* tagged = engine().FindWithTag("MainCamera")) {
      UICamera = tagged->GetComponent<platform::Camera>();
    }
  }
  if (!UICamera) {
    platform::Log::Warning("No Camera found with the tag MainCamera");
    return;
  }
  if (!UICamera->orthographic) {
    platform::Log::Warning("It works for only OrthoGraphic Cameras");
    UICamera = nullptr;  // and no re-fits
    return;
  }
  // Recorded before the first Fit, since afterwards the transforms hold adjusted values. An entry
  // without an object still gets a slot, which keeps the indices in step with UIObjects.
  laidOut.clear();
  for (const ObjectCustom& entry : UIObjects) laidOut.push_back(LaidOut(entry));
  Fit();
}

void UIResolutionSet::Fit() {
  currentAspectRatio = Round3(UICamera->aspect());
  isDefaultResolution = Approximately(currentAspectRatio, defaultAspectRatio);
  Multiplier = currentAspectRatio / defaultAspectRatio;
  // At the design ratio M is 1, yet an entry with k = 0.5 would still be halved, so the entries
  // are skipped altogether. Multiplier is already set by then for its other readers.
  if (isDefaultResolution) return;
  for (const ObjectCustom& entry : UIObjects) checkResolution(entry);
}

void UIResolutionSet::Update() {
  // Both sides come from Round3, so exact comparison works and a change lost in the rounding
  // causes no new fit.
  if (!UICamera || Round3(UICamera->aspect()) == currentAspectRatio) return;
  // Without this the factors would pile up: 100 fitted at 1.25 and then at 1.5 with k = 0 would
  // end at 187.5 instead of 150.
  for (std::size_t i = 0; i < UIObjects.size() && i < laidOut.size(); ++i) Restore(UIObjects[i], laidOut[i]);
  Fit();
}

// Position is read in world space, rotation and scale in local space. Restore and the check
// methods must use the same spaces.
glm::vec3 UIResolutionSet::LaidOut(const ObjectCustom& entry) const {
  if (!entry.MainObject) return glm::vec3(0.0f);
  const platform::Transform& t = entry.MainObject->transform();
  switch (entry.transformPropery) {
    case TransformProperty::POSITION: return t.position();
    case TransformProperty::ROTATION: return t.localEulerAngles();
    case TransformProperty::SCALE: return t.localScale();
  }
  return glm::vec3(0.0f);
}

// Puts back only the components the entry fits: the others may have moved since for other reasons.
void UIResolutionSet::Restore(const ObjectCustom& entry, glm::vec3 value) {
  if (!entry.MainObject) return;
  // Reads the live value here, not the recorded one, which arrives as the value parameter.
  glm::vec3 now = LaidOut(entry);
  for (Direction axis : Passes(entry.direction)) now[AxisIndex(axis)] = value[AxisIndex(axis)];
  platform::Transform& t = entry.MainObject->transform();
  switch (entry.transformPropery) {
    case TransformProperty::POSITION: t.SetPosition(now); break;
    case TransformProperty::ROTATION: t.SetLocalEulerAngles(now); break;
    case TransformProperty::SCALE: t.SetLocalScale(now); break;
  }
}

void UIResolutionSet::checkResolution(const ObjectCustom& entry) {
  switch (entry.transformPropery) {
    case TransformProperty::POSITION: checkPosition(entry); break;
    case TransformProperty::ROTATION: checkRotation(entry); break;
    case TransformProperty::SCALE: checkScale(entry); break;
  }
}

void UIResolutionSet::checkPosition(const ObjectCustom& entry) {
  // Each pass reads the transform afresh, so the second axis keeps what the first one wrote.
  for (Direction axis : Passes(entry.direction)) checkPosition(entry, axis);
}
void UIResolutionSet::checkRotation(const ObjectCustom& entry) {
  for (Direction axis : Passes(entry.direction)) checkRotation(entry, axis);
}
void UIResolutionSet::checkScale(const ObjectCustom& entry) {
  for (Direction axis : Passes(entry.direction)) checkScale(entry, axis);
}

void UIResolutionSet::checkPosition(const ObjectCustom& entry, Direction axis) {
  if (!entry.MainObject) return;
  platform::Transform& t = entry.MainObject->transform();
  glm::vec3 position = t.position();
  position[AxisIndex(axis)] = Adjust(position[AxisIndex(axis)], entry.Multiply);
  t.SetPosition(position);
}

void UIResolutionSet::checkRotation(const ObjectCustom& entry, Direction axis) {
  if (!entry.MainObject) return;
  platform::Transform& t = entry.MainObject->transform();
  glm::vec3 angles = t.localEulerAngles();
  angles[AxisIndex(axis)] = Adjust(angles[AxisIndex(axis)], entry.Multiply);
  t.SetLocalEulerAngles(angles);
}

void UIResolutionSet::checkScale(const ObjectCustom& entry, Direction axis) {
  if (!entry.MainObject) return;
  platform::Transform& t = entry.MainObject->transform();
  glm::vec3 scale = t.localScale();
  scale[AxisIndex(axis)] = Adjust(scale[AxisIndex(axis)], entry.Multiply);
  t.SetLocalScale(scale);
}

}  // namespace game
