/*
 * Checks which links the application hands to the system, where its identifier comes from and how
 * it quits. The link tests replace the real opener with one that only records, so nothing is
 * launched. Opener, options and settings are shared by the process, so each test that changes one
 * puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace {
using namespace platform;

struct LinkFixture : ::testing::Test {
  LinkFixture() {
    Log::SetEchoToStderr(false);
    // The opener holds a pointer to this fixture, so the destructor has to remove it before the
    // fixture is gone.
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~LinkFixture() override {
    Application::SetUrlOpener(nullptr);
    Log::SetEchoToStderr(true);
  }
  std::vector<std::string> opened;
};

TEST_F(LinkFixture, OnlyWebAndStoreLinksAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://play.google.com/store/apps/details?id=com.kavrogames.zarnicbike", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/A#b", true},
      {"market://details?id=com.kavrogames.othergame1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.com/file", false},
      {"/usr/bin/xcalc", false},
      {"-e https://example.com", false},
      {"", false},
      {"https:", false},
      {"https://", false},
      {"https:///path", false},
      {"market:", false},
      {"https://example.com/\nrm -rf ~", false},
  };
  for (auto [url, allowed] : cases) {
    SCOPED_TRACE(url);
    opened.clear();
    // Made anew for each link, so the count of one line below is for this link alone.
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(url), allowed);
    EXPECT_EQ(opened.size(), allowed ? 1u : 0u);
    if (allowed) {
      EXPECT_EQ(opened.front(), url) << "handed over unchanged, as one argument";
    } else {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
      EXPECT_NE(log.lines()[0].text.find("OpenURL refused"), std::string::npos);
      EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << "one line";
    }
  }
}

TEST_F(LinkFixture, HeadlessRunsOpenNothing) {
  // Takes the recorder away so that the headless check decides. The call still reports success,
  // because not opening is the expected result there.
  Application::SetUrlOpener(nullptr);
  AppOptions headless;
  headless.headless = true;
  const AppOptions saved = AppOptions::Current();
  AppOptions::SetCurrent(headless);
  LogCapture log;
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "headless: link not opened: https://example.com"));
  AppOptions::SetCurrent(saved);
}

TEST(Application, IdentifierComesFromSettings) {
  const Settings saved = Settings::Current();
  EXPECT_EQ(Application::identifier(), "com.kavrogames.zarnicbike");
  Settings changed = saved;
  // If this fails, the test ends before the changed settings become current, so nothing needs
  // restoring.
  ASSERT_TRUE(changed.Override("app.identifier", "com.example.other"));
  Settings::SetCurrent(changed);
  EXPECT_EQ(Application::identifier(), "com.example.other");
  Settings::SetCurrent(saved);
}

TEST(Application, QuitEndsTheRunAfterTheFrame) {
  Engine engine;
  engine.RegisterScene("A", 0, [](Engine&) {});
  engine.LoadScene(0);
  engine.ApplyPendingSceneLoad();
  Application::Quit();
  EXPECT_TRUE(engine.isQuitRequested());
  // The quit came before any frame, so none of the ten is run.
  engine.StepFrames(10);
  EXPECT_EQ(engine.clock().frameCount, 0u);
}

}  // namespace
