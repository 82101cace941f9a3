/*
 * Opens the engine's audio device under three driver settings, chosen through environment
 * variables, and checks both the log and what sources do afterwards. A ScopedEnv has to be in
 * place before OpenDevice is called, since the driver is picked while the device opens. The
 * fixture supplies an engine with an empty scene already loaded, so sources can be created and
 * stepped at once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;

// Sets an environment variable for the test's duration.
class ScopedEnv {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer getenv
  // returned. The name is kept only as a pointer, so it must outlive this object, as a literal
  // does.
  ScopedEnv(const char* name, const char* value) : key(name) {
    if (const char* old = std::getenv(name)) {
      previous = old;
    }
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // The optional tells a variable that was unset from one set to an empty string; the first is
    // removed again, the second restored as empty.
    if (previous) {
      setenv(key, previous->c_str(), 1);
    } else {
      unsetenv(key);
    }
  }

 private:
  const char* key;
  std::optional<std::string> previous;
};

// ApplyPendingSceneLoad completes the load without running a frame. The engine is a fixture
// member, so it outlives the ScopedEnv objects in a test body and is destroyed after the variables
// are restored.
struct DeviceFixture : ::testing::Test {
  DeviceFixture() {
    Log::SetEchoToStderr(false);
    engine.RegisterScene("A", 0, [](Engine&) {});
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
  }
  ~DeviceFixture() override { Log::SetEchoToStderr(true); }
  Engine engine;
};

TEST_F(DeviceFixture, PlaysThroughTheMixerAndSurvivesClipsDroppedMidPlay) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  LogCapture log;
  AudioSystem& audio = AudioSystem::Of(engine);
  ASSERT_TRUE(audio.OpenDevice());
  EXPECT_TRUE(log.lines().empty()) << "a working device says nothing";

  auto object = engine.CreateGameObject("Speaker");
  auto source = object->AddComponent<AudioSource>();
  source->clip = SoundSynth::EngineLoop();
  source->loop = true;
  source->Play();
  for (int i = 0; i < 20; ++i) {
    source->PlayOneShot(SoundSynth::Click());  // more at once than the first channels
  }
  engine.StepFrames(5);
  source->clip = SoundSynth::Tune(0);  // the engine loop's last owner lets go while it plays
  source->Play();
  source->volume = 0.3f;
  source->Pause();
  engine.StepFrames(5);
  source->UnPause();
  source->loop = false;
  engine.StepFrames(5);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  engine.StepFrames(2);
  // Stop has to end the twenty one-shots as well as the tune for the count to reach zero.
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(DeviceFixture, NoUsableDriverFallsBackToSilenceAfterOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  AudioSystem& audio = AudioSystem::Of(engine);
  // A missing device still counts as success for the caller; the warning is the only sign of it.
  EXPECT_TRUE(audio.OpenDevice());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find("no sound device"), std::string::npos);

  auto object = engine.CreateGameObject("Speaker");
  auto source = object->AddComponent<AudioSource>();
  source->clip = SoundSynth::Click();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The click lasts 0.05 s, and three frames of 16,667 µs make 50,001 µs, just past its end.
  engine.StepFrames(3);
  EXPECT_FALSE(source->isPlaying()) << "game logic keeps the game clock";
}

TEST_F(DeviceFixture, AFailingAlsaDeviceSaysOneLineNotTheLibrarysOwn) {
  // A default device libasound cannot make (the same on any machine, sound card or not): the
  // library complains on stderr itself, about a plug-in it cannot load.
  testing_support::TempFolder folder;
  const std::string config = folder.File("asound.conf");
  testing_support::TempFolder::Write(config, "pcm.!default { type nosuchplugin }\n");
  // Created after the folder, so the variable is restored before the folder object is destroyed.
  ScopedEnv alsaConfig("ALSA_CONFIG_PATH", config.c_str());
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  LogCapture log;
  // The capture redirects the stderr descriptor itself, so text that a C library prints directly
  // is caught too, not just the program's own log.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(AudioSystem::Of(engine).OpenDevice());
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(console.find("ALSA lib"), std::string::npos) << console;
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find("no sound device"), std::string::npos);
}

}  // namespace
