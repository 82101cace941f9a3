/*
 * Plays the lobby's connecting sequence on a simulated clock and checks it at exact moments.
 * BuildLobby lays out the objects and wires them to the component, SeedDelay fixes the random
 * delay, and At runs the engine to a time counted from the lobby's start. The seed has to be set
 * after the build and before the first frame runs, because the lobby must be the first to draw
 * from it. UseResources, when a test needs its own names or pictures, comes before the build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "lobby/OnlinePlayerDetails.h"
#include "platform/core/Random.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "uimotion/MotionFixture.h"

namespace {

using game::OnlinePlayerDetails;
using platform::GameObject;
using platform::Ref;

// The first frame after its scene is built starts the lobby: times below count from that frame.
constexpr double kStartS = motiontest::MotionFixture::kFrameS;

// Seeds the random source so that the next draws give these values.
void SeedFor(const std::function<bool()>& draws) {
  // Seeds are tried in turn until the draws come out as wanted. The trial itself uses up random
  // numbers, so the winning seed is set again and the code under test then repeats the same draws.
  for (std::uint64_t seed = 1; seed < 100000; ++seed) {
    platform::Random::Seed(seed);
    if (draws()) {
      platform::Random::Seed(seed);
      return;
    }
  }
  // FAIL returns from this helper only, so the calling test carries on with whatever the last seed
  // gives.
  FAIL() << "no seed draws that";
}
void SeedDelay(int delay) {
  // Uses the lobby's own draw, so the seed search follows along if the range of the delay changes.
  SeedFor([delay] { return OnlinePlayerDetails::DrawConnectDelay() == delay; });
}

class Lobby : public motiontest::MotionFixture {
 protected:
  // The resource root is shared by the whole process, so it is cleared here even for tests that
  // never set it.
  ~Lobby() override { platform::Resources::SetRootOverride(""); }

  void BuildLobby() {
    Build([&](platform::Engine& e) {
      Ref<GameObject> panel = e.CreateGameObject("Lobby");
      picture = e.CreateGameObject("ProfilePic", panel.Get())->AddComponent<platform::Image>();
      spinner = e.CreateGameObject("LoadingImg", panel.Get());
      label = e.CreateGameObject("ConnectingTxt", panel.Get())->AddComponent<platform::Text>();
      label->text = "CONNECTING\n";
      // Hidden on purpose: the tests then show that the lobby itself turns the label on.
      label->gameObject().SetActive(false);
      nameLabel = e.CreateGameObject("NameTxt", panel.Get())->AddComponent<platform::Text>();
      nameLabel->text = "- - -";
      lobby = panel->AddComponent<OnlinePlayerDetails>();
      lobby->profilePic = picture;
      lobby->loadingImg = spinner;
      lobby->connectingTxt = label;
      lobby->nameTxt = nameLabel;
    });
    // A test may build more than one lobby on the same running clock. Remembering the time of the
    // build keeps At relative to the newest one.
    originS = static_cast<double>(engine.clock().realUs) / 1e6;
  }
  void At(double s) { RunTo(originS + kStartS + s); }
  bool IsGreen() const {
    return label->color == platform::Color{0.0f, 118.0f / 255.0f, 11.0f / 255.0f, 225.0f / 255.0f};
  }
  // An empty string writes no names file at all, while "<empty>" writes a file with nothing in it.
  // The pictures folder is created without any pictures.
  void UseResources(const std::string& names, bool withPictures) {
    if (!names.empty()) testing_support::TempFolder::Write(folder.File("ainames.txt"), names == "<empty>" ? "" : names);
    if (withPictures) std::filesystem::create_directories(folder.File("aiicons"));
    platform::Resources::SetRootOverride(folder.path);
  }

  testing_support::TempFolder folder;
  double originS = 0.0;
  Ref<OnlinePlayerDetails> lobby;
  Ref<platform::Image> picture;
  Ref<GameObject> spinner;
  Ref<platform::Text> label;
  Ref<platform::Text> nameLabel;
};

// A dot comes every 0.3 s, so a cycle of three takes 0.9 s. A delay of 7 falls inside the eighth
// cycle, which ends at 8 x 0.9 = 7.2; a delay of 3 falls inside the fourth, which ends at 3.6.
TEST_F(Lobby, DotsRunInWholeCyclesAndConnectAfterTheFirstCycleThatEndsPastTheDelay) {
  const struct {
    int delay;
    double lastDots;  // the "..." after which the connection is seen
  } cases[] = {{7, 7.2}, {3, 3.6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    BuildLobby();
    SeedDelay(c.delay);
    At(0.0);
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_FALSE(picture->gameObject().activeSelf());
    EXPECT_TRUE(label->gameObject().activeSelf());
    At(0.29);
    EXPECT_EQ(label->text, "CONNECTING\n");  // as laid out until the first dot
    const std::pair<double, const char*> dots[] = {
        {0.3, "CONNECTING\n."}, {0.6, "CONNECTING\n.."}, {0.9, "CONNECTING\n..."}, {1.2, "CONNECTING\n."}};
    for (const auto& [at, text] : dots) {
      At(at);
      EXPECT_EQ(label->text, text) << at;
    }
    // One frame before the delay nothing but the dots has changed.
    At(c.delay - 0.01);
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_FALSE(lobby->isConnected);
    EXPECT_EQ(nameLabel->text, "- - -");
    // Picture and name appear exactly at the delay, while the label goes on with its dots until
    // the cycle ends.
    At(c.delay);
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_FALSE(lobby->rotate);
    EXPECT_TRUE(picture->gameObject().activeSelf());
    EXPECT_TRUE(picture->hasSprite());
    EXPECT_NE(nameLabel->text, "- - -");
    EXPECT_EQ(lobby->name, nameLabel->text);
    EXPECT_EQ(lobby->profilePicList.size(), 8u);      // the game's own pictures
    EXPECT_EQ(lobby->opponentNamesList.size(), 20u);  // and names
    At(c.lastDots);
    EXPECT_EQ(label->text, "CONNECTING\n...");
    EXPECT_FALSE(IsGreen());
    At(c.lastDots + 0.01);  // one frame later
    EXPECT_EQ(label->text, "CONNECTED.");
    EXPECT_TRUE(IsGreen());
    EXPECT_TRUE(log.Contains("______________"));
    // Long after the end the text is unchanged, so the dots have stopped for good.
    At(c.lastDots + 5.0);
    EXPECT_EQ(label->text, "CONNECTED.");
  }
}

TEST_F(Lobby, TheDelayIsAWholeNumberFrom3To14) {
  // Comparing whole sets checks both ends and that no value between is skipped. With 5000 draws
  // over 12 values a miss is next to impossible, and the fixed seed makes the result repeatable.
  std::set<int> seen;
  platform::Random::Seed(99);
  for (int i = 0; i < 5000; ++i) seen.insert(OnlinePlayerDetails::DrawConnectDelay());
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(Lobby, StandsStillWhileTheGameIsPaused) {
  BuildLobby();
  SeedDelay(3);
  At(0.5);
  const float angle = spinner->transform().localEulerAngles().z;
  // The starting frame turns the spinner too, which makes 0.51 s and 255 degrees. Clockwise is
  // negative, and the angle reads back within 0 to 360, hence 105.
  EXPECT_NEAR(angle, 360.0f - 255.0f, 0.05f);  // 500 degrees a second, clockwise, for 51 frames
  const std::string text = label->text;
  platform::Time::SetTimeScale(0.0f);
  // Far longer than the delay of 3 s, so a wait on real time would have connected by now.
  Run(20.0);
  EXPECT_FLOAT_EQ(spinner->transform().localEulerAngles().z, angle);
  EXPECT_EQ(label->text, text);
  EXPECT_FALSE(lobby->isConnected);
  EXPECT_TRUE(spinner->activeSelf());
  platform::Time::SetTimeScale(1.0f);
  Run(2.6);  // 3.1 s of game time since the start
  EXPECT_TRUE(lobby->isConnected);
}

TEST_F(Lobby, NamesAreTheResourcesLinesAndASecondRunAddsNoDuplicates) {
  UseResources("Ann\n\nBob\n", true);
  BuildLobby();
  // No frame has run yet, so the draw belongs to the direct call below. Index 1 is the blank line
  // between the two names.
  SeedFor([] { return platform::Random::Range(0, 3) == 1; });
  lobby->GenerateRandomProfileNames();
  EXPECT_EQ(lobby->opponentNamesList, (std::vector<std::string>{"Ann", "", "Bob"}));
  EXPECT_EQ(nameLabel->text, "");  // the empty name drawn: the label is blank
  EXPECT_EQ(lobby->name, "");
  EXPECT_TRUE(log.Contains("random num: 1"));
  lobby->GenerateRandomProfileNames();
  EXPECT_EQ(lobby->opponentNamesList.size(), 3u);
  // Windows line ends are split as well, leaving no stray carriage return in a name.
  EXPECT_EQ(OnlinePlayerDetails::Lines("a\r\nb"), (std::vector<std::string>{"a", "b"}));
}

// With nothing to draw from, the label and the picture stay as laid out, with one warning each,
// and the lobby still connects.
TEST_F(Lobby, MissingOrEmptyResourcesKeepTheLayout) {
  // None of the cases supplies pictures, so the picture warning is expected once in each of them,
  // also next to a names warning.
  const struct {
    const char* name;
    std::string names;
    bool hasNames;
    const char* warning;
  } cases[] = {{"missing names", "", false, "Names not found! Please add a .txt file named 'ainames'"},
               {"empty names", "<empty>", false, "holds no names"},
               {"names, no pictures", "Ann\n", true, "no pictures under 'aiicons'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder fresh;
    // Each case gets a new folder, so a names file from the case before cannot be found. The
    // second swap gives both objects their own path back.
    std::swap(folder.path, fresh.path);
    UseResources(c.names, false);
    log.Clear();
    BuildLobby();
    SeedDelay(3);
    At(3.61);
    EXPECT_TRUE(lobby->isConnected);
    EXPECT_FALSE(picture->hasSprite());
    EXPECT_EQ(label->text, "CONNECTED.");
    // With "Ann" as the only name, the result does not depend on the draw.
    EXPECT_EQ(nameLabel->text, c.hasNames ? "Ann" : "- - -");
    EXPECT_EQ(log.Count(c.warning), 1);
    EXPECT_EQ(log.Count("no pictures under 'aiicons'"), 1);
    std::swap(folder.path, fresh.path);
  }
}

}  // namespace
