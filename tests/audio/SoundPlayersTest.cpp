/*
 * Checks how sound clips reach their players and how those players behave over time and across
 * scene loads. A scene's AudioClipManager maps a slot number to a clip and sends slot 0 to the
 * single music player and the other filled slots to a pool of effect sources; the loop player is
 * called directly. SETTINGUTILS applies the saved switches to the players. The fixture starts in
 * scene "A" with an in-memory store, and nothing advances until a test steps the engine. Tests
 * often hold a reference to the live pool, so its size and entries change under them as effects
 * are played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClipManager.h"
#include "audio/BGSoundManager.h"
#include "audio/LoopSoundManager.h"
#include "audio/SETTINGUTILS.h"
#include "audio/SoundManager.h"
#include "game/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace {

using namespace platform;
using game::AudioClipManager;
using game::BGSoundManager;
using game::LoopSoundManager;
using game::SETTINGUTILS;
using game::SoundManager;

// Builds a mono clip at 44.1 kHz with a constant sample value, so 4.0 s gives 176400 samples. The
// tests depend on its length and identity, not on how it sounds.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
  return AudioClip::Create(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100), 100), 1, 44100);
}

// Two scenes "A" and "B", each with a sound list: 0 music, 1 a short effect, 2 empty, 3 a long effect.
class SoundPlayersTest : public ::testing::Test {
 protected:
  // The scene builders run on every load and create a new AudioClipManager each time, while the
  // clips in its list are the fixture's own. That lets a test compare clips by pointer even after
  // a load.
  SoundPlayersTest() {
    Log::SetEchoToStderr(false);
    game::ResetStatics();
    PreferenceStore::OpenInMemory();
    for (const char* name : {"A", "B"}) {
      engine.RegisterScene(name, name[0] == 'A' ? 0 : 1, [this](Engine& e) {
        Ref<GameObject> object = e.CreateGameObject("AudioClipManager");
        object->AddComponent<AudioClipManager>()->Sounds = {music, shortEffect, nullptr, longEffect};
      });
    }
    Load("A");
  }
  // Statics are reset here, before the members go, while the engine they may refer to still
  // exists.
  ~SoundPlayersTest() override {
    game::ResetStatics();
    PreferenceStore::CloseCurrent();
    Log::SetEchoToStderr(true);
  }

  // Files the request and carries it out at once without stepping a frame, so no game time passes
  // during a load.
  void Load(const std::string& scene) {
    engine.LoadScene(scene);
    engine.ApplyPendingSceneLoad();
  }
  void StepSeconds(double seconds) { engine.StepSeconds(seconds); }
  // Names come in pool order, which is also the order in which idle sources are tried.
  static std::vector<std::string> PoolNames() {
    std::vector<std::string> names;
    for (const auto& source : SoundManager::Instance()->audioSources()) names.push_back(source->gameObject().name());
    return names;
  }

  // The lengths matter to the timings below: 4 s shows looping, 0.2 s is over at the first step,
  // and 1 s outlasts it. The clips are declared before the engine, so they outlive it.
  std::shared_ptr<AudioClip> music = Clip("music", 4.0);
  std::shared_ptr<AudioClip> shortEffect = Clip("short", 0.2);
  std::shared_ptr<AudioClip> longEffect = Clip("long", 1.0);
  Engine engine;
  LogCapture log;
};

TEST_F(SoundPlayersTest, ThePoolGrowsToTheEffectsThatOverlapAndReusesTheFirstIdleSource) {
  auto sounds = AudioClipManager::Instance();
  ASSERT_TRUE(sounds);
  // No time passes between these three calls, so the effects overlap and need a source each.
  sounds->Play(1);
  sounds->Play(3);
  sounds->Play(3);
  EXPECT_EQ(PoolNames(), (std::vector<std::string>{"AudioSource1", "AudioSource2", "AudioSource3"}));
  EXPECT_EQ(log.Count("Creating new AudioSource"), 3);
  for (const auto& source : SoundManager::Instance()->audioSources()) {
    EXPECT_TRUE(source->isPlayingClip);
    EXPECT_TRUE(source->audioSource()->isPlaying());
    EXPECT_EQ(source->gameObject().parent(), &SoundManager::Instance()->gameObject());
  }

  StepSeconds(0.5);  // the short effect is over, the long ones are not
  // A reference, not a copy: the later size checks see sources added after this line.
  const auto& pool = SoundManager::Instance()->audioSources();
  EXPECT_FALSE(pool[0]->isPlayingClip);
  EXPECT_TRUE(pool[1]->isPlayingClip);
  sounds->Play(3);
  EXPECT_EQ(pool.size(), 3U);
  EXPECT_EQ(pool[0]->lastClip(), longEffect) << "the first idle source takes the effect";
  EXPECT_TRUE(pool[0]->isPlayingClip);
  EXPECT_EQ(log.Count("Creating new AudioSource"), 3);

  // Two seconds have passed in total. The first long effects ended at 1.0 s and the one started at
  // 0.5 s ended at 1.5 s.
  StepSeconds(1.5);  // all idle: the pool does not shrink, and one effect takes the first source
  sounds->Play(1);
  EXPECT_EQ(pool.size(), 3U);
  EXPECT_TRUE(pool[0]->isPlayingClip);
  EXPECT_FALSE(pool[1]->isPlayingClip);
}

TEST_F(SoundPlayersTest, EmptyAndOutOfRangeSlotsPlayNothing) {
  auto sounds = AudioClipManager::Instance();
  // Below the list, an empty entry, the first index past the end, and one far past it.
  for (int slot : {-1, 2, 4, 99}) {
    EXPECT_FALSE(sounds->canPlay(slot)) << slot;
    sounds->Play(slot);
  }
  EXPECT_TRUE(sounds->canPlay(0));
  EXPECT_TRUE(sounds->canPlay(3));
  // Still empty, so a refused slot does not even create a source.
  EXPECT_TRUE(SoundManager::Instance()->audioSources().empty());
  EXPECT_FALSE(BGSoundManager::Instance()->audioSource()->isPlaying());
  EXPECT_EQ(log.Count("Creating new AudioSource"), 0);
  // The named slots route like their numbers.
  sounds->Play(game::InGameSounds::Button);
  // Button lands in the effects pool and BG, below, in the music player.
  EXPECT_EQ(SoundManager::Instance()->audioSources().size(), 1U);
  sounds->Play(game::MenuSounds::BG);
  EXPECT_TRUE(BGSoundManager::Instance()->audioSource()->isPlaying());
}

TEST_F(SoundPlayersTest, MusicLoopsAcrossSceneLoadsAndTheSameClipRestartsFromItsBeginning) {
  auto sounds = AudioClipManager::Instance();
  sounds->Play(0);
  Ref<AudioSource> source = BGSoundManager::Instance()->audioSource();
  ASSERT_TRUE(source);
  EXPECT_EQ(source->clip, music);
  EXPECT_TRUE(source->loop);
  StepSeconds(5.0);  // past its 4 s length: it loops
  EXPECT_TRUE(source->isPlaying());
  // 5 s into a 4 s loop is 1 s into its second round.
  EXPECT_NEAR(source->time(), 1.0f, 0.05f);

  sounds->Play(0);
  EXPECT_NEAR(source->time(), 0.0f, 1e-3f) << "the same clip again restarts it";

  StepSeconds(1.0);
  Load("B");  // the player survives the load and keeps playing
  // A Ref tests false once its object is destroyed, so this shows that the source itself survived
  // rather than being made again.
  EXPECT_TRUE(source);
  EXPECT_EQ(BGSoundManager::Instance()->audioSource(), source);
  EXPECT_EQ(BGSoundManager::Instance()->gameObject().name(), "BGSoundManager");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NE(AudioClipManager::Instance(), sounds) << "each scene has its own sound list";

  BGSoundManager::Instance()->StopPlaying();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundPlayersTest, TheAccessorsCreateEachPlayerOnceWithItsName) {
  // Nothing is in the scene: the accessors make the players, then return the same ones.
  auto music1 = BGSoundManager::Instance();
  auto effects = SoundManager::Instance();
  auto loop = LoopSoundManager::Instance();
  ASSERT_TRUE(music1 && effects && loop);
  EXPECT_EQ(engine.Find("BGSoundManager"), &music1->gameObject());
  EXPECT_EQ(engine.Find("SoundManager"), &effects->gameObject());
  EXPECT_EQ(engine.Find("LoopSoundManager"), &loop->gameObject());
  EXPECT_TRUE(engine.Find("BGSoundManager")->GetComponent<AudioSource>()) << "the race borrows this source by name";
  EXPECT_EQ(BGSoundManager::Instance(), music1);
  // The repeated calls above must not have left a second player in the scene.
  EXPECT_EQ(engine.FindObjectsOfType<BGSoundManager>().size(), 1U);
  EXPECT_FLOAT_EQ(music1->audioSource()->volume, 1.0f);

  Load("B");  // music and effects live on; the loop player goes with its scene and is made again
  EXPECT_EQ(BGSoundManager::Instance(), music1);
  EXPECT_EQ(SoundManager::Instance(), effects);
  // The old reference goes false with its object, and the next call to the accessor has to make a
  // new player.
  EXPECT_FALSE(loop);
  EXPECT_TRUE(LoopSoundManager::Instance());
}

TEST_F(SoundPlayersTest, ASceneLoadStopsTheEffectsAndTheirSourcesFreeUpWhenTheirTimeIsOver) {
  auto sounds = AudioClipManager::Instance();
  sounds->Play(3);
  const auto& pool = SoundManager::Instance()->audioSources();
  ASSERT_EQ(pool.size(), 1U);
  // The load silences the source, but its flag stays up until the clip's full second has been
  // waited out.
  Load("B");
  EXPECT_FALSE(pool[0]->audioSource()->isPlaying());
  EXPECT_TRUE(pool[0]->isPlayingClip) << "the flag clears when the routine ends";
  // Just past the 1 s length of the effect, so the source is free and the next effect does not
  // grow the pool.
  StepSeconds(1.1);
  EXPECT_FALSE(pool[0]->isPlayingClip);
  AudioClipManager::Instance()->Play(1);
  EXPECT_EQ(pool.size(), 1U);
}

TEST_F(SoundPlayersTest, ADestroyedOrSwitchedOffPoolSourceIsPassedOverNotPlayedInto) {
  auto sounds = AudioClipManager::Instance();
  sounds->Play(3);
  sounds->Play(1);
  // Both effects are over, so these two sources would be reused if they were still usable.
  StepSeconds(1.5);
  const auto& pool = SoundManager::Instance()->audioSources();
  engine.Destroy(pool[0]->gameObject());
  pool[1]->gameObject().SetActive(false);
  // Lets the destruction take effect before the next effect looks for a source.
  StepSeconds(0.1);
  sounds->Play(3);  // its routine outlives nothing it reads: only the new source plays
  // The destroyed and the inactive entries keep their places, so the new source is the third and
  // is named after that position.
  ASSERT_EQ(pool.size(), 3U);
  EXPECT_EQ(pool[2]->gameObject().name(), "AudioSource3");
  EXPECT_TRUE(pool[2]->audioSource()->isPlaying());
  // A source destroyed while its effect plays ends the wait quietly.
  engine.Destroy(pool[2]->gameObject());
  StepSeconds(1.5);
  EXPECT_FALSE(pool[2]);
}

TEST_F(SoundPlayersTest, NewPoolSourcesAreCopiesOfTheTemplateWhenOneIsGiven) {
  Ref<GameObject> withSource = engine.CreateGameObject("Template");
  // A volume other than 1, to show below that playing the clip sets the volume and does not keep
  // the template's.
  withSource->AddComponent<AudioSource>()->volume = 0.3f;
  withSource->SetActive(false);  // a template is not played itself
  Ref<GameObject> bare = engine.CreateGameObject("Bare");
  bare->SetActive(false);
  auto effects = SoundManager::Instance();
  effects->PlayAudioClip(withSource, longEffect);
  // The first source is busy, so a second is made, this time from the template without an
  // AudioSource. It still has to play, after a warning.
  effects->PlayAudioClip(bare, longEffect);
  const auto& pool = effects->audioSources();
  ASSERT_EQ(pool.size(), 2U);
  for (const auto& source : pool) {
    EXPECT_TRUE(source->gameObject().activeSelf());
    EXPECT_TRUE(source->audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(source->audioSource()->volume, 1.0f);
    EXPECT_EQ(source->gameObject().parent(), &effects->gameObject());
  }
  EXPECT_EQ(pool[1]->gameObject().name(), "AudioSource2");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Bare' has no audio source"));
  // The manager keeps the template it was given last.
  EXPECT_EQ(effects->CustomAudioSourcePrefab, bare);
}

TEST_F(SoundPlayersTest, MuteAndVolumeReachEveryEnabledSourceAndNewSourcesStartMuted) {
  auto sounds = AudioClipManager::Instance();
  sounds->Play(3);
  sounds->Play(3);
  sounds->Play(3);
  auto effects = SoundManager::Instance();
  const auto& pool = effects->audioSources();
  pool[2]->gameObject().SetActive(false);  // a disabled source misses what is sent meanwhile

  effects->SetIsMute(true);
  // Volume is given in percent: 40 becomes 0.4 on the source.
  effects->SetVolume(40.0f);
  EXPECT_TRUE(effects->IsMute());
  for (int i : {0, 1}) {
    EXPECT_TRUE(pool[i]->audioSource()->mute) << i;
    EXPECT_FLOAT_EQ(pool[i]->audioSource()->volume, 0.4f) << i;
    // Muting leaves the volume setting at 0.4 and brings only the output to 0.
    EXPECT_FLOAT_EQ(pool[i]->audioSource()->outputVolume(), 0.0f) << i;
  }
  EXPECT_FALSE(pool[2]->audioSource()->mute);

  sounds->Play(1);  // every enabled source is busy: a new one, muted from the start
  ASSERT_EQ(pool.size(), 4U);
  EXPECT_TRUE(pool[3]->audioSource()->mute);
  EXPECT_TRUE(pool[3]->audioSource()->isPlaying());

  effects->SetIsMute(false);
  // Index 2 is left out because that source is switched off.
  for (int i : {0, 1, 3}) EXPECT_FALSE(pool[i]->audioSource()->mute) << i;
}

TEST_F(SoundPlayersTest, PlayingLaterAndTheMusicVolumeComingBackFollowGameTime) {
  auto sounds = AudioClipManager::Instance();
  // The pool stays empty until the next frame, and the effect then plays at half volume.
  sounds->PlaywithDelay(3);
  sounds->PlaywithDelay(2);  // empty: nothing
  EXPECT_TRUE(SoundManager::Instance()->audioSources().empty());
  engine.StepFrames(1);
  ASSERT_EQ(SoundManager::Instance()->audioSources().size(), 1U);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->audioSources()[0]->audioSource()->volume, 0.5f);

  BGSoundManager::Instance()->SetVolume(20.0f);
  // The volume holds at exactly 0.2 after 0.9 s and is 1.0 after 1.1 s, so it returns in one jump
  // after the 1 s delay and does not fade in.
  sounds->BGvolumeChanger(1.0f);
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(BGSoundManager::Instance()->audioSource()->volume, 0.2f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(BGSoundManager::Instance()->audioSource()->volume, 1.0f);
}

TEST_F(SoundPlayersTest, TheLoopPlayerResumesAPausedClipWhateverPlayclipNames) {
  auto loop = LoopSoundManager::Instance();
  Ref<AudioSource> source = loop->audioSource();
  loop->Playclip(music);
  EXPECT_TRUE(source->loop);
  StepSeconds(1.0);
  loop->Pause();
  EXPECT_TRUE(loop->isPaused());
  // Time spent paused must not move the position, which is why it is still 1 s further down.
  StepSeconds(1.0);
  // Resuming takes precedence over the named clip. Only a second call, with nothing paused,
  // switches to it.
  loop->Playclip(longEffect);
  EXPECT_FALSE(loop->isPaused());
  EXPECT_EQ(source->clip, music) << "the paused clip resumes";
  EXPECT_NEAR(source->time(), 1.0f, 0.05f);

  loop->Playclip(longEffect);  // not paused: the new clip from its start
  EXPECT_EQ(source->clip, longEffect);
  EXPECT_NEAR(source->time(), 0.0f, 1e-3f);
  loop->Stop();
  EXPECT_FALSE(source->isPlaying());
  loop->Pause();  // not playing: no pause to resume
  EXPECT_FALSE(loop->isPaused());
  // After Stop the player is not paused, yet Resume starts it again.
  loop->Resume();
  EXPECT_TRUE(source->isPlaying());
  loop->SetVolume(25.0f);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
}

// The saved switches: music mutes only the background player, sound only the effects and the loop.
TEST_F(SoundPlayersTest, TheSavedSwitchesMuteTheRightPlayers) {
  struct Case {
    const char* name;
    int storedMusic;  // -1: not stored
    int storedSound;
    bool musicMuted;
    bool effectsMuted;
  };
  const Case cases[] = {{"fresh install", -1, -1, false, false},
                        {"music off", 0, 1, true, false},
                        {"sound off", 1, 0, false, true},
                        {"both off", 0, 0, true, true},
                        {"odd value reads as off", 7, 1, true, false}};
  for (const Case& c : cases) {
    // A new store and reset statics for each row, so no switch carries over from the row before.
    game::ResetStatics();
    PreferenceStore& store = PreferenceStore::OpenInMemory();
    // A negative value leaves the key out, which is how a fresh install is set up.
    if (c.storedMusic >= 0) store.SetInt("mkey", c.storedMusic);
    if (c.storedSound >= 0) store.SetInt("skey", c.storedSound);
    AudioClipManager::Instance()->Play(3);  // an effect source made before the switches apply
    SETTINGUTILS::GetSaved_MusicStatus();
    SETTINGUTILS::GetSaved_SoundStatus();
    // Reading a missing switch also stores it as 1, but an existing value is left alone: 7 stays
    // 7, though it counts as off.
    EXPECT_EQ(store.GetInt("mkey", -1), c.storedMusic >= 0 ? c.storedMusic : 1) << c.name;
    EXPECT_EQ(store.GetInt("skey", -1), c.storedSound >= 0 ? c.storedSound : 1) << c.name;
    EXPECT_EQ(BGSoundManager::Instance()->IsMute(), c.musicMuted) << c.name;
    EXPECT_EQ(SoundManager::Instance()->IsMute(), c.effectsMuted) << c.name;
    EXPECT_EQ(SoundManager::Instance()->audioSources().back()->audioSource()->mute, c.effectsMuted) << c.name;
    EXPECT_EQ(LoopSoundManager::Instance()->IsMute(), c.effectsMuted) << c.name;
  }

  // Saving a switch applies it at once.
  SETTINGUTILS::music = true;
  SETTINGUTILS::saveMusicKey();
  EXPECT_EQ(PreferenceStore::Current().GetInt("mkey"), 1);
  EXPECT_FALSE(BGSoundManager::Instance()->IsMute());
}

TEST_F(SoundPlayersTest, HintAndNotificationReadAsOnWhenAbsentAndStoreNothingUntilSaved) {
  PreferenceStore& store = PreferenceStore::Current();
  EXPECT_FALSE(SETTINGUTILS::Notification) << "off when the program loads";
  // Set to the opposite of the expected result, so true can come only from the read.
  SETTINGUTILS::Hint = false;
  SETTINGUTILS::GetSaved_HintStatus();
  EXPECT_TRUE(SETTINGUTILS::Hint);
  EXPECT_TRUE(SETTINGUTILS::GetSaved_Notificationtatus());
  // Unlike the music and sound switches, reading these two writes no default into the store.
  EXPECT_FALSE(store.HasKey("Hintkey"));
  EXPECT_FALSE(store.HasKey("NotifKey"));

  SETTINGUTILS::Hint = false;
  SETTINGUTILS::saveHintKey();
  SETTINGUTILS::Notification = false;
  SETTINGUTILS::saveNotifytKey();
  // Flipped after saving, so the read has to bring back the stored 0.
  SETTINGUTILS::Hint = true;
  SETTINGUTILS::GetSaved_HintStatus();
  EXPECT_FALSE(SETTINGUTILS::Hint);
  EXPECT_FALSE(SETTINGUTILS::GetSaved_Notificationtatus());
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store.GetInt("Hintkey", -1), 0);
  EXPECT_EQ(store.GetInt("NotifKey", -1), 0);
}

}  // namespace
