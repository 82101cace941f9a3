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
//
// For level reports it can also ride blind (--rider-mode), on the desktop keys as a player would:
// "up" holds Up and nothing else, "tap" holds Up with one short lean-back tap a second after the
// release, "pattern:N" holds Up and leans on one of five fixed timetables. With a mode given it
// writes one line when the race ends, ends or stalls:
//   rider: mode=up end=failed time=31.42 wrecks=2 pitch=38.5 x=412.3 hazard=Hazard3Spikes
// (end complete, failed, stuck or frames; pitch the highest nose-up angle to the ground, in degrees;
// x where the bike was; hazard what failed the level, "-" for none). A stalled bike (less than a
// metre of progress in 12 s) ends the run with status 4.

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

  enum class Mode { automatic, up, tap, pattern };
  static constexpr int kPatternCount = 5;
  Mode mode = Mode::automatic;
  int patternNumber = 1;       // 1 ... kPatternCount
  bool printsSummary = false;  // write the "rider:" line at the end
  // "auto", "up", "tap" or "pattern:1" ... "pattern:5"; false for anything else.
  static bool ParseMode(const std::string& text, Mode& mode, int& pattern);
  // The blind riders' lean keys at t seconds after the release: {lean back, lean forward}.
  static std::array<bool, 2> BlindLean(Mode mode, int pattern, double t);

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
  void LateUpdate() override;

 private:
  struct Target {
    float lean = 0;
    float throttle = 0;
  };
  Target Decide(const BikeController& rider, const platform::Rigidbody2D& body, const LevelDefinition& track);
  void Steer(const BikeController& rider, Target target);
  // Boosts on the ground where the pace stays full for as long as a boost pushes.
  void Boost(const BikeController& rider, const platform::Rigidbody2D& body, const LevelDefinition& track);
  void Hold(const std::array<bool, kControlCount>& held, bool restFinger);
  void Tap(const platform::GameObject& uiObject);
  std::optional<glm::vec2> ControlOnScreen(const BikeController& rider, Control control) const;
  std::array<bool, kControlCount> Replay();
  void RideBlind();
  void HoldKeys(bool up, bool left, bool right);
  void Observe(const LevelDefinition* track);
  void WriteSummary(const char* end);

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
  std::uint64_t boostKeyFrame = 0;  // the frame the finger went down on the boost, 0 when it is up
  glm::vec2 boostAt{0.0f};
  std::string trackPath;
  std::vector<TrackStep> track;
  std::size_t trackIndex = 0;

  // Blind riding and the summary.
  std::array<bool, 3> isKeyDown{};  // Up, Left, Right
  double raceS = 0.0;
  float topPitch = 0.0f;
  float progressX = 0.0f;  // best x so far, and when it was last beaten by a metre
  double progressS = 0.0;
  bool hasWrittenSummary = false;
};

}  // namespace game
