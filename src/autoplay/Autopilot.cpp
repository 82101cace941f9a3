/*
 * Rides the bike by injecting touches, as a player's fingers would. Start loads a recorded track
 * for the level and bike if one exists. Update then clears the help page and the opening flight
 * with taps, and during the race passes the controls to hold to Hold, either from Replay or from
 * Decide and Steer. Decide picks the throttle and lean it wants from the bike's motion and the
 * terrain, Steer compares them with the bike's present inputs, and Hold sends only the presses and
 * releases that changed.
 */
#include "autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "content/levels/LevelContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "race/BikeController.h"
#include "race/GameManager.h"

namespace game {
namespace {

using platform::TouchPhase;

// Names and letters share one index with the Control values, so their order must change together:
// a letter in a track picks the held flag, and the flag's index picks the object to press.
constexpr const char* kControlNames[Autopilot::kControlCount] = {"ForwardInput", "BackwardInput", "LeftLean",
                                                                 "RightLean"};
constexpr char kControlLetters[Autopilot::kControlCount] = {'F', 'B', 'L', 'R'};
// Scripted touch ids: one per control, one resting finger, one for taps on the UI.
constexpr int kFirstControlTouch = 101;
// The control touches use 101 to 104, one per index, so the other ids must stay outside that
// range.
constexpr int kRestTouch = 110;
constexpr int kTapTouch = 111;

constexpr float kGravity = 9.81f;
constexpr float kLeanRate = 120.0f;  // degrees per second at full lean
constexpr float kInputStep = 0.2f;

// Brings an angle into -180 (included) to 180 (excluded). fmod keeps the sign of its input, hence
// the correction: 270 gives -90, and -190 gives -10, then 350, then 170.
float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

// Clamps to -1..1 and rounds to the nearest 0.2, so 0.47 becomes 0.4.
float Quantise(float value) { return std::round(std::clamp(value, -1.0f, 1.0f) / kInputStep) * kInputStep; }

// The speed of the last entry at or before x, or the bike's top speed ahead of the first. The walk
// stops at the first entry beyond x, so entries must be sorted by x.
float PaceAt(const LevelDefinition& level, float x) {
  float speed = BikeController::kMaxForwardSpeed;
  for (const LevelPace& pace : level.pace) {
    if (pace.x > x) break;
    speed = pace.speed;
  }
  return speed;
}

}  // namespace

// Level 3 with bike 1 gives "tracks/03-1.txt".
std::string Autopilot::TrackPath(int level, int bike) {
  char name[48];
  std::snprintf(name, sizeof name, "tracks/%02d-%d.txt", level, bike);
  return name;
}

// Each line gives a frame and the controls held from then on: "120 FL" holds F and L, and "-"
// releases everything. Text after '#' and blank lines are skipped. A bad line rejects the whole
// track and puts its number in error; a text without steps succeeds with an empty list, which
// Update treats as no track.
std::optional<std::vector<Autopilot::TrackStep>> Autopilot::ParseTrack(const std::string& text, std::string& error) {
  std::vector<TrackStep> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText, controls, extra;
    if (!(words >> frameText)) continue;
    const auto fail = [&](const std::string& problem) {
      error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    };
    if (!(words >> controls) || (words >> extra)) return fail("expected \"<frame> <controls>\"");
    // Digits only, nine at most, so stoull below can neither throw nor overflow.
    if (frameText.find_first_not_of("0123456789") != std::string::npos || frameText.size() > 9) {
      return fail("\"" + frameText + "\" is not a frame number");
    }
    TrackStep step;
    step.frame = std::stoull(frameText);
    // Replay walks the steps forward only and relies on this order.
    if (!steps.empty() && step.frame <= steps.back().frame) return fail("frames must increase");
    if (controls != "-") {
      for (char c : controls) {
        const char* at = std::find(std::begin(kControlLetters), std::end(kControlLetters), c);
        if (at == std::end(kControlLetters)) return fail(std::string("unknown control '") + c + "'");
        step.held[static_cast<std::size_t>(at - std::begin(kControlLetters))] = true;
      }
    }
    steps.push_back(step);
  }
  return steps;
}

void Autopilot::Start() {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr) return;
  const std::string path = TrackPath(race->levelNumber, race->raceBike());
  // A missing track is the usual case: ride by itself without a warning.
  const std::vector<std::string> tracks = platform::Resources::ListFiles("tracks", {".txt"});
  if (std::find(tracks.begin(), tracks.end(), path) == tracks.end()) return;
  const std::optional<std::string> text = platform::Resources::LoadText(path);
  std::string error;
  std::optional<std::vector<TrackStep>> steps = text ? ParseTrack(*text, error) : std::nullopt;
  if (!steps) {
    platform::Log::Error("autopilot: track " + path + ": " + (text ? error : "cannot be read") + "; riding without it");
    return;
  }
  track = std::move(*steps);
  trackPath = path;
  platform::Log::Info("autopilot: replaying " + path);
}

void Autopilot::Tap(const platform::GameObject& uiObject) {
  platform::Ref<platform::UIElement> element = uiObject.GetComponent<platform::UIElement>();
  platform::Ref<platform::Canvas> canvas = uiObject.GetComponentInParent<platform::Canvas>();
  if (!element || !canvas) return;
  // The rectangle is read after a layout pass so that the tap lands where the element now is.
  canvas->UpdateLayout();
  const glm::vec2 middle = element->rectMin() + element->rectSize() * 0.5f;
  const glm::vec4 onCanvas = element->canvasMatrix() * glm::vec4(middle, 0.0f, 1.0f);
  const glm::vec2 screen = canvas->CanvasToScreen({onCanvas.x, onCanvas.y});
  platform::InputSystem& input = platform::InputSystem::Of(engine());
  // Down and up together: the input layer spreads them over two frames.
  input.InjectTouch(kTapTouch, screen, TouchPhase::Began);
  input.InjectTouch(kTapTouch, screen, TouchPhase::Ended);
  lastTapFrame = engine().clock().frameCount;
}

// Finds the control among the UI camera's children by name; without the camera or the child there
// is no position.
std::optional<glm::vec2> Autopilot::ControlOnScreen(const BikeController& bike, Control control) const {
  if (!bike.UICamera) return std::nullopt;
  const platform::GameObject* controls = &bike.UICamera->gameObject();
  const platform::GameObject* object = controls->FindChild(kControlNames[control]);
  if (object == nullptr) return std::nullopt;
  return glm::vec2(bike.UICamera->WorldToScreenPoint(object->transform().position()));
}

// Compares the wanted state with isHeld and injects a touch only for a difference, so calling it
// every frame with the same controls sends nothing.
void Autopilot::Hold(const std::array<bool, kControlCount>& held, bool restFinger) {
  platform::InputSystem& input = platform::InputSystem::Of(engine());
  const BikeController* bike = BikeController::instance ? BikeController::instance.Get() : nullptr;
  for (int c = 0; c < kControlCount; ++c) {
    if (held[c] == isHeld[c]) continue;
    const std::optional<glm::vec2> at =
        bike != nullptr ? ControlOnScreen(*bike, static_cast<Control>(c)) : std::nullopt;
    // A press without a position is dropped and isHeld stays false, so the next call tries again.
    // A release goes out even without a position, so no finger stays down once the bike is gone.
    if (held[c] && !at) continue;
    input.InjectTouch(kFirstControlTouch + c, at.value_or(glm::vec2(0.0f)),
                      held[c] ? TouchPhase::Began : TouchPhase::Ended);
    isHeld[c] = held[c];
  }
  if (restFinger != isRestHeld) {
    // A finger on the middle of the screen, on none of the controls: it keeps the inputs as
    // they are without changing them.
    const glm::vec2 middle = glm::vec2(input.screenSize()) * glm::vec2(0.5f, 0.45f);
    input.InjectTouch(kRestTouch, middle, restFinger ? TouchPhase::Began : TouchPhase::Ended);
    isRestHeld = restFinger;
  }
}

// Returns the wanted throttle and lean, each from -1 to 1, where a positive lean turns the nose
// down. It also advances the timers slowS and backOffS, which run only on the ground, so it should
// be called once per frame.
Autopilot::Target Autopilot::Decide(const BikeController& bike, const platform::Rigidbody2D& body,
                                    const LevelDefinition& level) {
  Target target;
  const glm::vec2 p = body.position();
  const glm::vec2 v = body.velocity();
  const float angle = Wrap180(body.rotation());
  const float spin = body.angularVelocity();
  const TerrainProfile& ground = level.terrain;
  const float dt = platform::Time::deltaTime();

  const float pace = PaceAt(level, p.x) * paceScale;
  const bool isOnGround = bike.isFrontGrounded() || bike.isBackGrounded();
  if (isOnGround) {
    // Stuck against something: back off for a moment, then go again.
    if (backOffS > 0.0f) {
      backOffS -= dt;
      target.throttle = -1.0f;
      return target;
    }
    // One grounded frame at 0.4 or faster restarts the count; 2.5 s below that triggers 0.6 s of
    // full reverse.
    slowS = v.x < 0.4f ? slowS + dt : 0.0f;
    if (slowS > 2.5f) {
      slowS = 0.0f;
      backOffS = 0.6f;
    }
    // The band around the pace avoids switching back and forth: at pace 10, below 9.5 is full
    // throttle, above 11.5 brakes, and between them 0.4 is kept.
    if (v.x < pace - 0.5f) {
      target.throttle = 1.0f;
    } else if (v.x > pace + 1.5f) {
      target.throttle = -0.6f;
    } else {
      target.throttle = 0.4f;
    }
    // Nose angle against the slope, positive when the nose is high. A wheelie at 20 degrees leans
    // (20 - 6) / 20 = 0.7 forward; a dive at -30 leans back by (30 - 10) / 25 = 0.8.
    const float relative = angle - ground.SlopeDegreesAt(p.x);
    if (!bike.isFrontGrounded() && relative > 14.0f) {
      target.lean = std::min(1.0f, (relative - 6.0f) / 20.0f);  // bring a wheelie down
    } else if (relative < -22.0f && (!bike.isBackGrounded() || !bike.isFrontGrounded())) {
      target.lean = -std::min(1.0f, (-relative - 10.0f) / 25.0f);  // lift the nose off a dive
    }
    return target;
  }

  // In the air: where and when do we land?
  float landS = 2.5f;
  float landX = p.x + v.x * landS;
  // Steps along the free-fall path until a point 0.45 below the body's position meets the terrain.
  // If nothing is met within 2.5 s, the values set above stand.
  for (float t = 0.02f; t < 2.5f; t += 0.02f) {
    const float x = p.x + v.x * t;
    const float y = p.y + v.y * t - 0.5f * kGravity * t * t;
    if (y - 0.45f <= ground.HeightAt(x)) {
      landS = t;
      landX = x;
      break;
    }
  }
  // Touch down parallel to the ground, the nose a touch low.
  const float wanted = ground.SlopeDegreesAt(landX) - 3.0f;
  // Judged by the angle the present spin will have reached at landing, not by the angle now.
  const float error = Wrap180(wanted - (angle + spin * landS));
  if (std::abs(error) < 6.0f) {
    target.lean = 0.0f;  // the spin carries us there
  } else {
    // At 20 degrees, spinning at -30, with 0.5 s left over flat ground, wanted is -3 and the
    // predicted angle 5, so the error is -8. The spin needed is -23 / 0.5 = -46, and 46 / 120
    // rounds to a lean of 0.4. The 0.12 floor softens corrections just before contact.
    const float desiredSpin = std::clamp(Wrap180(wanted - angle) / std::max(landS, 0.12f), -kLeanRate, kLeanRate);
    target.lean = Quantise(-desiredSpin / kLeanRate);
  }
  // Power comes on only in the last 0.15 s, so the wheel is driving at touchdown.
  target.throttle = landS < 0.15f ? 1.0f : 0.0f;
  return target;
}

// Turns the target into pressed controls by comparing it with the bike's current inputs. Once a
// lift has begun, it goes on over later frames until both lean and throttle are back at zero,
// whatever the new target says.
void Autopilot::Steer(const BikeController& bike, Target target) {
  const float lean = bike._horizontal;
  const float throttle = bike.vertical();
  if (isLifting) {
    if (std::abs(lean) > 1e-4f || std::abs(throttle) > 1e-4f) {
      Hold({}, false);
      return;
    }
    isLifting = false;
  }
  // Leans come back to zero only with every finger lifted.
  const bool mustLift = (target.lean == 0.0f && std::abs(lean) > 0.05f) ||
                        (target.lean != 0.0f && lean * target.lean < -0.01f && std::abs(target.lean - lean) > 1.0f);
  // A change from 0.6 to -0.6 spans 1.2 and lifts first; from 0.4 to -0.4 spans only 0.8 and is
  // left to the opposite control.
  if (mustLift) {
    isLifting = true;
    Hold({}, false);
    return;
  }
  std::array<bool, kControlCount> held{};
  // The tolerance of 0.1 is half of kInputStep, so an input that has reached its step is left
  // alone.
  if (throttle < target.throttle - 0.1f) held[Control::throttle] = true;
  if (throttle > target.throttle + 0.1f) held[Control::brake] = true;
  if (lean < target.lean - 0.1f) held[Control::leanForward] = true;
  if (lean > target.lean + 0.1f) held[Control::leanBack] = true;
  const bool anyHeld = std::find(held.begin(), held.end(), true) != held.end();
  const bool hasInput = std::abs(lean) > 1e-4f || std::abs(throttle) > 1e-4f;
  // With nothing to press but inputs still set, the resting finger holds them; lifting everything
  // would let the lean fall back.
  Hold(held, !anyHeld && hasInput);
}

// A step holds until the next one is due: with steps at 10 and 50, frame 49 still uses the first
// and frame 50 the second. Nothing is held before the first step.
std::array<bool, Autopilot::kControlCount> Autopilot::Replay() {
  while (trackIndex + 1 < track.size() && track[trackIndex + 1].frame <= raceFrame) ++trackIndex;
  if (track.empty() || track[trackIndex].frame > raceFrame) return {};
  return track[trackIndex].held;
}

void Autopilot::Update() {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr) return;
  const std::uint64_t frame = engine().clock().frameCount;
  // After a tap in frame 10 the next can come in frame 13, which leaves room for the down and up
  // to be delivered.
  const bool canTap = frame > lastTapFrame + 2;

  if (race->helpImg && race->helpImg->activeInHierarchy() && helpContinue && canTap) {
    Tap(helpContinue->gameObject());
    return;
  }
  if (race->isFlying()) {
    flightS += platform::Time::deltaTime();
    if (!hasTappedSkip && flightS >= skipAfterS && skipButton && skipButton->activeInHierarchy() && canTap) {
      Tap(*skipButton);
      hasTappedSkip = true;
    }
    return;
  }

  // Components are looked up again only when the race's current bike changes.
  if (!(bikeObject == race->currentPlayerBike)) {
    bikeObject = race->currentPlayerBike;
    bike = bikeObject ? bikeObject->GetComponent<BikeController>() : nullptr;
    bikeBody = bikeObject ? bikeObject->GetComponent<platform::Rigidbody2D>() : nullptr;
  }
  const bool isRacing = race->isGameStarted && bike && bike->enableControlls &&
                        !(race->levelFailedPage && race->levelFailedPage->activeInHierarchy());
  if (!isRacing) {
    // Releases everything, so no touch stays down on the failed page or while the controls are
    // disabled.
    Hold({}, false);
    return;
  }
  // Counts only frames that get this far, so time spent on the help page or in the flight does not
  // shift a track's frame numbers.
  ++raceFrame;
  if (!track.empty()) {
    Hold(Replay(), false);
    return;
  }
  // The terrain and pace are needed only when riding without a track, and are fetched again when
  // the level object changes.
  if (!(levelObject == race->myLevel)) {
    levelObject = race->myLevel;
    level = levelObject ? levelObject->GetComponent<LevelContent>() : nullptr;
  }
  if (!level || !level->definition || !bikeBody) return;
  Steer(*bike, Decide(*bike, *bikeBody, *level->definition));
}

}  // namespace game
