#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;
using testing_support::TempFolder;

std::string startedScene;

// Counts launches in the preference store, the way game progress is kept.
class LaunchCounter : public Component {
 protected:
  void Start() override {
    startedScene = engine().ActiveSceneName();
    auto& store = PreferenceStore::Current();
    store.SetInt("launches", store.GetInt("launches") + 1);
  }
};

void RegisterTestContent(Engine& engine) {
  for (const auto& [name, index] : {std::pair<const char*, int>{"Loading", 0}, {"Second", 1}}) {
    engine.RegisterScene(name, index, [](Engine& e) { e.CreateGameObject("counter")->AddComponent<LaunchCounter>(); });
  }
}

int RunGame(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>("zarnic-bike")};
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return RunApplication(static_cast<int>(argv.size()) - 1, argv.data(), RegisterTestContent);
}

class ApplicationRun : public ::testing::Test {
 protected:
  void TearDown() override {
    DataFolder::SetOverride("");
    PreferenceStore::CloseCurrent();
    Settings defaults;
    (void)Settings::LoadForApplication("", {}, defaults);
    Settings::SetCurrent(defaults);
    AppOptions::SetCurrent(AppOptions());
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
  PreferenceStore reopened(data + "/preferences.db");
  EXPECT_EQ(reopened.GetInt("launches"), 2);
}

TEST_F(ApplicationRun, BadCommandLinesExitWithStatusTwo) {
  startedScene.clear();
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--frames", "many"},
      {"--headless", "--scene", "NoSuchScene"},
      {"--headless", "--settings", folder.File("missing.ini")},
  };
  for (const auto& args : cases) EXPECT_EQ(RunGame(args), 2) << args.back();
  EXPECT_EQ(startedScene, "");  // nothing ran
  EXPECT_EQ(RunGame({"--help"}), 0);
  EXPECT_EQ(RunGame({"--version"}), 0);
}

}  // namespace
