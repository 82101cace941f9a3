#pragma once

// The built-in rider (--autoplay). It plays the race as a player's fingers would: it taps the
// skip button during the intro flight and the continue button of the help screen, and once the
// bikes are released it holds touches on the four named on-screen controls, injected through the
// input layer at the controls' places on the screen. The bike code sees nothing but touches.
//
// How it rides: on the ground it keeps the throttle at the level's pace (a level's <pace> marks)
// and leans only to catch a wheelie or a nose-dive; in the air it predicts where it lands and
// leans to touch down parallel to the ground there. The controls add or take 0.2 per physics
// step while touched and keep their value while any finger stays down, so to let go of a lean it
// lifts every finger until the bike reads zero again.
//
// Where a level needs more than that, assets/tracks/LL-B.txt (level LL, bike B) holds a recorded
// input track that is replayed instead: lines "<frame> <controls>", frames counted from the
// release of the bikes, controls a set of the letters F (throttle), B (brake), L (lean back) and
// R (lean forward), or "-" for no finger; each line holds until the next.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"

namespace game {

class BikeController;
class LevelContent;
struct LevelDefinition;

class Autopilot : public platform::Component {
 public:
  platform::Ref<platform::GameObject> skipButton;
  platform::Ref<platform::Button> helpContinue;
  float skipAfterS = 0.75f;  // lets the intro flight be seen for a moment
  float paceScale = 1.0f;    // below 1 a slower rider (--rider-pace; the lobby's recorded rivals)

  enum Control { throttle = 0, brake = 1, leanBack = 2, leanForward = 3, kControlCount = 4 };
  struct TrackStep {
    std::uint64_t frame = 0;
    std::array<bool, kControlCount> held{};
  };
  // Parses a track; nullopt and error ("line N: ...") when it is malformed.
  static std::optional<std::vector<TrackStep>> ParseTrack(const std::string& text, std::string& error);
  static std::string TrackPath(int level, int bike);
  // Resource path of the track in use ("" when riding by itself).
  const std::string& trackInUse() const { return trackPath; }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Target {
    float lean = 0;
    float throttle = 0;
  };
  Target Decide(const BikeController& rider, const platform::Rigidbody2D& body, const LevelDefinition& track);
  void Steer(const BikeController& rider, Target target);
  void Hold(const std::array<bool, kControlCount>& held, bool restFinger);
  void Tap(const platform::GameObject& uiObject);
  std::optional<glm::vec2> ControlOnScreen(const BikeController& rider, Control control) const;
  std::array<bool, kControlCount> Replay();

  // Components of the live bike and level, looked up again only when those change.
  platform::Ref<platform::GameObject> bikeObject;
  platform::Ref<BikeController> bike;
  platform::Ref<platform::Rigidbody2D> bikeBody;
  platform::Ref<platform::GameObject> levelObject;
  platform::Ref<LevelContent> level;

  std::array<bool, kControlCount> isHeld{};
  bool isRestHeld = false;
  bool isLifting = false;  // every finger up until the bike's inputs read zero
  double flightS = 0.0;
  bool hasTappedSkip = false;
  std::uint64_t lastTapFrame = 0;
  std::uint64_t raceFrame = 0;
  float slowS = 0.0f;
  float backOffS = 0.0f;
  std::string trackPath;
  std::vector<TrackStep> track;
  std::size_t trackIndex = 0;
};

}  // namespace game
