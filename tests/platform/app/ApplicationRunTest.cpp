/*
 * Runs the whole application in-process with small test scenes and checks exit status, saved
 * progress and drawing. RunGame builds the arguments, RunApplication registers the content and
 * plays it, and the components and the added system leave what they saw in globals that the tests
 * read afterwards. A run leaves the current settings, options and preference store behind, which
 * lets a test inspect them and makes TearDown necessary. Tests that rely on a global set or clear
 * it before the run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;
using testing_support::TempFolder;

// Written when a scene's counter starts, so an empty value means that no scene ran.
std::string startedScene;

// Counts launches in the preference store, the way game progress is kept.
class LaunchCounter : public Component {
 protected:
  void Start() override {
    startedScene = engine().activeSceneName();
    auto& store = PreferenceStore::Current();
    // A missing key has to read as 0, so that the first launch stores 1.
    store.SetInt("launches", store.GetInt("launches") + 1);
  }
};

void RegisterTestContent(Engine& engine) {
  // "Loading" has index 0 and is the scene that runs when no --scene is given.
  for (const auto& [name, index] : {std::pair<const char*, int>{"Loading", 0}, {"Second", 1}}) {
    engine.RegisterScene(name, index, [](Engine& e) { e.CreateGameObject("counter")->AddComponent<LaunchCounter>(); });
  }
}

int RunGame(std::vector<std::string> args, ContentRegistration content = RegisterTestContent,
            ContentCounts counts = {}) {
  // The array is laid out as main receives it: writable strings that live in args for the whole
  // run, and a closing null pointer that the count leaves out.
  std::vector<char*> argv{const_cast<char*>("zarnic-bike")};
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return RunApplication(static_cast<int>(argv.size()) - 1, argv.data(), content, counts);
}

// Frames drawn so far, noted at the end of every frame (after the frame's drawing).
std::vector<std::uint64_t> drawnAtFrameEnd;
// -1 matches no frame, so the run ends by its --frames budget alone.
int quitAtFrame = -1;

class DrawCounter : public EngineSystem {
 public:
  explicit DrawCounter(Engine& owner) : engine(owner) {}
  // The count is a running total, so a frame that was drawn shows as a rise from the entry before.
  void EndFrame() override { drawnAtFrameEnd.push_back(RenderSystem::Of(engine).drawnFrameCount()); }

 private:
  Engine& engine;
};

// Quits in the frame's late update, as the race does when it ends.
class QuitOnFrame : public Component {
 protected:
  void LateUpdate() override {
    // The first frame already has number 1, so quitting at 3 gives three entries. The frame that
    // quits is still finished, including its drawing and EndFrame.
    if (static_cast<int>(engine().clock().frameCount) == quitAtFrame) engine().Quit();
  }
};

void RegisterDrawnContent(Engine& engine) {
  engine.AddSystem(std::make_unique<DrawCounter>(engine));
  engine.RegisterScene("Loading", 0, [](Engine& e) {
    auto camera = e.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    e.CreateGameObject("quitter")->AddComponent<QuitOnFrame>();
  });
}

class ApplicationRun : public ::testing::Test {
 protected:
  // Puts back the process-wide state that a run changes, so the next test starts from defaults.
  // The store is closed here while the fixture's folder still exists.
  void TearDown() override {
    DataFolder::SetOverride("");
    PreferenceStore::CloseCurrent();
    Settings defaults;
    (void)Settings::LoadForApplication("", {}, defaults);
    Settings::SetCurrent(defaults);
    AppOptions::SetCurrent(AppOptions());
    Log::SetConsoleLevel(LogLevel::Warning);
  }
  TempFolder folder;
};

TEST_F(ApplicationRun, KeepsProgressInTheDataFolderAcrossRuns) {
  const std::string data = folder.File("data");
  EXPECT_EQ(RunGame({"--headless", "--frames", "3", "--data-dir", data}), 0);
  EXPECT_EQ(startedScene, "Loading");
  EXPECT_EQ(RunGame({"--headless", "--frames=2", "--data-dir", data, "--scene", "Second", "--set",
                     "config.url=http://127.0.0.1:1/c.xml"}),
            0);
  EXPECT_EQ(startedScene, "Second");
  EXPECT_EQ(AppOptions::Current().frames, 2);
  EXPECT_EQ(Settings::Current().Get("config.url"), "http://127.0.0.1:1/c.xml");
  // Opens the database file by itself, which shows that the count reached the disk. It is 2, one
  // for each run, however many frames each had.
  PreferenceStore reopened(data + "/preferences.db");
  EXPECT_EQ(reopened.GetInt("launches"), 2);
}

TEST_F(ApplicationRun, BadCommandLinesExitWithStatusTwo) {
  // An earlier test may have left a scene name here, and the check below needs it empty.
  startedScene.clear();
  // The first two fail while the arguments are parsed. The other two parse well and fail because
  // the scene or the settings file does not exist, with the same status.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--frames", "many"},
      {"--headless", "--scene", "NoSuchScene"},
      {"--headless", "--settings", folder.File("missing.ini")},
  };
  for (const auto& args : cases) EXPECT_EQ(RunGame(args), 2) << args.back();
  // The game's counts bound --level and --bike.
  EXPECT_EQ(RunGame({"--headless", "--level", "11"}, RegisterTestContent, {10, 5}), 2);
  EXPECT_EQ(RunGame({"--headless", "--bike", "6"}, RegisterTestContent, {10, 5}), 2);
  EXPECT_EQ(startedScene, "");  // nothing ran
  // Asking for help or the version is a success and needs no --headless.
  EXPECT_EQ(RunGame({"--help"}), 0);
  EXPECT_EQ(RunGame({"--version"}), 0);
}

TEST_F(ApplicationRun, HeadlessRunsDrawOnlyTheFrameTheySave) {
  const std::string data = folder.File("data");
  const std::string shot = folder.File("shot.png");
  struct Case {
    std::vector<std::string> args;
    int quitFrame;
    std::vector<std::uint64_t> drawn;
  };
  // Each row gives the arguments, the frame to quit on and the total drawn after each frame. In
  // the last row the budget is 9 but the game quits on frame 2, so there are two entries and the
  // second is the one drawn. Which frame is last is known only once the quit is requested, so
  // drawing has to be decided after the late update.
  const std::vector<Case> cases = {
      {{"--frames", "4"}, -1, {0, 0, 0, 0}},                        // nobody sees them
      {{"--frames", "4", "--screenshot", shot}, -1, {0, 0, 0, 1}},  // the budget's last frame
      {{"--screenshot", shot}, 3, {0, 0, 1}},                       // the frame the game quits on
      {{"--frames", "9", "--screenshot", shot}, 2, {0, 1}},
  };
  for (const Case& c : cases) {
    drawnAtFrameEnd.clear();
    quitAtFrame = c.quitFrame;
    // The rows share one file name, so an old picture must not pass for a new one.
    std::filesystem::remove(shot);
    std::vector<std::string> args{"--headless", "--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(RunGame(args, RegisterDrawnContent), 0);
    EXPECT_EQ(drawnAtFrameEnd, c.drawn) << c.args.front() << " " << c.args.back();
    // A last total of 1 marks the rows that asked for a picture; the first row must leave no file.
    EXPECT_EQ(std::filesystem::exists(shot), c.drawn.back() == 1) << c.args.back();
  }
  quitAtFrame = -1;
}

}  // namespace
