/*
 * Runs the race scene frame by frame and checks what the audio sources play, how loud they are and
 * whether they are muted. Each test loads a RaceSceneFixture, steps until the game manager reports
 * the start, then drives the throttle through injected keys or lets autoplay ride to the finish.
 * The sound managers and the game manager are reached through static instances, so they may be
 * read once the scene has loaded. Saved switches have to be in the preference store before that
 * load.
 */
#include <gtest/gtest.h>

#include "audio/AudioClipManager.h"
#include "audio/BGSoundManager.h"
#include "audio/EngineSound.h"
#include "audio/LoopSoundManager.h"
#include "audio/SceneSounds.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "race/BikeController.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using game::BGSoundManager;
using game::GameManager;
using game::LoopSoundManager;
using game::SceneSounds;

// Gives the countdown at most 1800 frames, 30 s of game time, and stops at the first frame in
// which the race runs. A failed ASSERT in this helper leaves the helper and not the test that
// called it.
void StepUntilRacing(scenetest::RaceSceneFixture& race) {
  for (int frame = 0; frame < 60 * 30 && !(GameManager::_instance && GameManager::_instance->isGameStarted); ++frame) {
    race.engine.Step(1.0 / 60.0);
  }
  ASSERT_TRUE(GameManager::_instance->isGameStarted);
}

TEST(RaceSounds, TheRacePlaysItsListItsMusicAndAnEngineThatFollowsTheThrottle) {
  scenetest::RaceSceneFixture race;
  race.Load(platform::AppOptions());
  auto list = game::AudioClipManager::Instance();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Sounds.size(), 6U);
  EXPECT_EQ(list->Sounds[SceneSounds::kWonSlot], SceneSounds::RaceWon());
  EXPECT_EQ(list->Sounds[SceneSounds::kFailedSlot], SceneSounds::LevelFailed());

  race.engine.Step(1.0 / 60.0);
  platform::Ref<platform::AudioSource> music = BGSoundManager::Instance()->audioSource();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(music->clip, SceneSounds::RaceMusic());
  EXPECT_FALSE(LoopSoundManager::Instance()->audioSource()->isPlaying()) << "no engine before the start";

  StepUntilRacing(race);
  race.engine.StepSeconds(1.0);
  platform::Ref<platform::AudioSource> idle = LoopSoundManager::Instance()->audioSource();
  auto engineSound = race.engine.FindObjectOfType<game::EngineSound>();
  ASSERT_TRUE(engineSound);
  platform::Ref<platform::AudioSource> revving = engineSound->revSource();
  EXPECT_TRUE(idle->isPlaying());
  EXPECT_EQ(idle->clip, SceneSounds::EngineLoop());
  // The two engine layers cross over with the throttle: the idle layer falls from 0.3 to 0.15
  // while the revving layer rises from almost 0 to 0.6.
  EXPECT_NEAR(idle->volume, 0.3f, 0.02f) << "idling";
  EXPECT_TRUE(revving->isPlaying());
  EXPECT_EQ(revving->clip, SceneSounds::EngineRevLoop());
  EXPECT_LT(revving->volume, 0.02f);

  platform::InputSystem::Of(race.engine).InjectKeyDown(platform::KeyCode::UpArrow);
  race.engine.StepSeconds(1.0);
  ASSERT_GT(game::BikeController::instance->vertical(), 0.9f);
  EXPECT_NEAR(revving->volume, 0.6f, 0.03f) << "full throttle";
  EXPECT_NEAR(idle->volume, 0.15f, 0.02f);
  platform::InputSystem::Of(race.engine).InjectKeyUp(platform::KeyCode::UpArrow);
  // Three frames after the release. A volume that followed the key at once would already be near
  // 0, so more than 0.3 shows the easing.
  race.engine.StepSeconds(0.05);
  const float easing = revving->volume;
  EXPECT_GT(easing, 0.3f) << "the engine eases down, it does not jump";
  race.engine.StepSeconds(1.5);
  EXPECT_LT(revving->volume, easing);

  // The saved sound switch reaches the revving layer through the loop player.
  LoopSoundManager::Instance()->SetIsMute(true);
  race.engine.Step(1.0 / 60.0);
  EXPECT_TRUE(revving->mute);
}

TEST(RaceSounds, TheFinishLineStopsTheMusicAndPlaysTheWonSoundOnceAndTheEngineDiesAway) {
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  // Nobody presses a key here, so the race has to ride itself to the finish.
  options.autoplay = true;
  race.Load(options);
  StepUntilRacing(race);
  race.RunRace(60 * 120);
  ASSERT_EQ(game::RaceMonitor::_instance->outcome(), game::RaceMonitor::Outcome::complete);

  EXPECT_FALSE(BGSoundManager::Instance()->audioSource()->isPlaying()) << "the finish line stops the music";
  int won = 0;
  // Effects are spread over several sources, so all are searched. Two matches would mean that the
  // finish had set off the sound twice.
  for (const auto& source : game::SoundManager::Instance()->audioSources()) {
    if (source->lastClip() == SceneSounds::RaceWon() && source->isPlayingClip) ++won;
  }
  EXPECT_EQ(won, 1);
  // The engine fades instead of stopping with the music, so both of its layers are looked at 1.5 s
  // later.
  race.engine.StepSeconds(1.5);
  EXPECT_FALSE(LoopSoundManager::Instance()->audioSource()->isPlaying());
  EXPECT_FALSE(race.engine.FindObjectOfType<game::EngineSound>()->revSource()->isPlaying());
}

// A race after the settings page's switch was saved off (an earlier run): no music, no engine, no
// boost, though nothing in this run pressed anything.
TEST(RaceSounds, ARaceAfterTheSwitchWasSavedOffIsSilentThroughout) {
  scenetest::RaceSceneFixture race;
  platform::PreferenceStore::Current().SetInt("mkey", 0);
  platform::PreferenceStore::Current().SetInt("skey", 0);
  race.Load(platform::AppOptions());
  StepUntilRacing(race);
  platform::InputSystem& input = platform::InputSystem::Of(race.engine);
  // Throttle and boost are held so that the engine and the boost have a reason to sound; silence
  // without them would prove little.
  input.InjectKeyDown(platform::KeyCode::UpArrow);
  input.InjectKeyDown(platform::KeyCode::LeftShift);
  race.engine.StepSeconds(1.0);
  EXPECT_TRUE(BGSoundManager::Instance()->audioSource()->mute);
  EXPECT_TRUE(LoopSoundManager::Instance()->audioSource()->mute);
  EXPECT_TRUE(race.engine.FindObjectOfType<game::EngineSound>()->revSource()->mute);
  EXPECT_TRUE(game::SoundManager::Instance()->IsMute());
  // Sweeps every source in the scene, so one that the checks above do not name cannot slip
  // through. A muted source may go on playing.
  int audible = 0;
  for (const platform::Ref<platform::AudioSource>& source : race.engine.FindObjectsOfType<platform::AudioSource>()) {
    if (source->isPlaying() && !source->mute) ++audible;
  }
  EXPECT_EQ(audible, 0);
}

}  // namespace
