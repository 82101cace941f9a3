/*
 * Plays clips on an engine stepped by hand and counts frames to find when playing ends. The
 * fixture gives each test a loaded scene and a Speaker object with one source. Positions advance
 * with game time, so pausing or a zero time scale holds them, and expected ends follow from 16667
 * µs per frame. The voice count of the engine's AudioSystem shows whether finished, stopped or
 * destroyed sounds are really gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace {
using namespace platform;

// Exactly seconds long at 44.1 kHz, mono.
std::shared_ptr<AudioClip> Clip(double seconds) {
  // The sample count is truncated to a whole number; the lengths used here, 0.25, 0.5 and 1.0 s,
  // give exactly 11025, 22050 and 44100.
  return AudioClip::Create("test", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100), 100), 1, 44100);
}

struct AudioFixture : ::testing::Test {
  AudioFixture() {
    Log::SetEchoToStderr(false);
    engine.RegisterScene("A", 0, [](Engine&) {});
    engine.RegisterScene("B", 1, [](Engine&) {});
    engine.LoadScene(0);
    // LoadScene leaves the load pending. It is carried out here so that the speaker is created in
    // scene A.
    engine.ApplyPendingSceneLoad();
    speaker = engine.CreateGameObject("Speaker");
    source = speaker->AddComponent<AudioSource>();
  }
  ~AudioFixture() override { Log::SetEchoToStderr(true); }

  // 1/60 s frames are 16667 µs of game time: 30 of them pass 0.5 s, 29 do not.
  void Step(int frames = 1) { engine.StepFrames(frames); }

  // Declared ahead of the references so that it is destroyed after them, as members go in reverse
  // order.
  Engine engine;
  Ref<GameObject> speaker;
  Ref<AudioSource> source;
};

// Plays a clip and waits its length, as the sound pool does.
class ClipWaiter : public Component {
 public:
  Ref<AudioSource> source;
  bool isPlayingClip = false;

  // The clip is passed by value, so the suspended routine holds its own share of it. Both flag
  // changes belong to the routine: true before the wait, false when it resumes.
  Routine PlayClip(std::shared_ptr<AudioClip> clip) {
    isPlayingClip = true;
    source->clip = clip;
    source->Play();
    co_await WaitForSeconds(clip->length());
    isPlayingClip = false;
  }
};

TEST_F(AudioFixture, IsPlayingFollowsTheClipLengthInGameTime) {
  auto clip = Clip(0.5);
  ASSERT_EQ(clip->lengthUs(), 500'000);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  auto waiter = speaker->AddComponent<ClipWaiter>();
  waiter->source = source;
  // Runs up to its first co_await inside this call, which is why the source already plays before
  // any step.
  waiter->StartCoroutine("PlayClip", waiter->PlayClip(clip));
  EXPECT_TRUE(source->isPlaying());
  for (int frame = 1; frame <= 31; ++frame) {
    Step();
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Frame 29 stands at 483343 µs and still plays; frame 30 reaches 500010 µs and ends the 500000
    // µs clip. Frame 31 checks that it stays ended.
    EXPECT_EQ(source->isPlaying(), frame < 30);
    EXPECT_EQ(waiter->isPlayingClip, source->isPlaying()) << "a wait of the clip's length ends with it";
  }
  EXPECT_EQ(AudioSystem::Of(engine).voiceCount(), 0);
}

TEST_F(AudioFixture, TheSilentBackendPlaysADeferredClipWithoutMakingIt) {
  auto clip = AudioClip::Deferred("later", 22050, 1, 44100, [] { return std::vector<std::int16_t>(22050, 100); });
  source->clip = clip;
  source->Play();
  Step(29);
  EXPECT_TRUE(source->isPlaying());
  Step(1);
  EXPECT_FALSE(source->isPlaying());
  // The length announced up front was enough to time the end, so the samples were never asked for.
  EXPECT_FALSE(clip->isMade());
}

TEST_F(AudioFixture, PlaybackStandsStillWhileTheTimeScaleIsZero) {
  source->clip = Clip(0.5);
  source->Play();
  Step(12);
  // The 600 frames that follow would be 10 s at normal speed, twenty times the clip. With the
  // scale back at 1, 12 + 17 frames still play and the next one ends it.
  Time::SetTimeScale(0.0f);
  float at = source->time();
  Step(600);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), at);
  Time::SetTimeScale(1.0f);
  Step(17);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, LoopWrapsAndFinishesItsRoundWhenSwitchedOff) {
  source->clip = Clip(0.5);
  source->loop = true;
  source->Play();
  Step(45);  // 0.750015 s
  EXPECT_TRUE(source->isPlaying());
  // The position is taken within the round: 750015 µs less one round of 500000 leaves about 0.25
  // s.
  EXPECT_NEAR(source->time(), 0.25, 1e-4);
  // The flag is read while the clip plays, so clearing it now takes effect at the end of the
  // current round and not at once.
  source->loop = false;
  Step(14);  // 0.983 s
  EXPECT_TRUE(source->isPlaying()) << "the round that started at 0.5 s plays to its end";
  Step();  // 1.00002 s
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PauseHoldsTheClipAndPlayOrUnPauseResumesIt) {
  source->clip = Clip(0.5);
  source->Play();
  Step(12);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  float at = source->time();
  // One second of pause, twice the clip's length, must not move the position.
  Step(60);
  EXPECT_FLOAT_EQ(source->time(), at);
  source->Play();  // resumes, does not restart
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), at);
  Step(6);
  source->Pause();
  Step(6);
  source->UnPause();
  Step(11);  // 12 + 6 + 11 = 29 frames of playing
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  Step(10);
  // Unlike Pause, this drops the position: ten frames in, it returns to 0 and the next Play begins
  // there.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  source->Play();  // after Stop: from the start
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioFixture, PlayingAnotherClipOverAPausedOneStartsItFresh) {
  source->clip = Clip(0.5);
  source->Play();
  Step(12);
  source->Pause();
  // The held position, about 0.2 s, belongs to the old clip. Play sees that the clip differs and
  // starts at 0, so the full 60 frames are needed to pass 1 s.
  source->clip = Clip(1.0);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Step(59);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, MuteAndListenerVolumeSetWhatReachesTheDevice) {
  source->clip = Clip(0.5);
  source->volume = 0.5f;
  source->Play();
  EXPECT_FLOAT_EQ(source->outputVolume(), 0.5f);
  source->mute = true;
  EXPECT_FLOAT_EQ(source->outputVolume(), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "a muted source still plays";
  source->mute = false;
  AudioListener::SetVolume(0.5f);
  // The source's volume and the listener's are multiplied: 0.5 times 0.5 is 0.25. Mute overrides
  // the result with 0 without touching either volume.
  EXPECT_FLOAT_EQ(source->outputVolume(), 0.25f);
  AudioListener::SetVolume(0.0f);
  EXPECT_FLOAT_EQ(source->outputVolume(), 0.0f);
  EXPECT_TRUE(source->isPlaying());

  // Volumes are held to 0 through 1. NaN needs its own handling because it compares false with
  // both bounds and would slip through a plain clamp.
  const std::pair<float, float> clamped[] = {
      {2.0f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (auto [given, kept] : clamped) {
    AudioListener::SetVolume(given);
    EXPECT_FLOAT_EQ(AudioListener::volume(), kept) << given;
  }
}

TEST_F(AudioFixture, ListenerVolumeHoldsAcrossSceneLoads) {
  AudioListener::SetVolume(0.0f);
  engine.LoadScene("B");
  Step();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  // Uses a new object in scene B, so the silence cannot come from anything set on the first
  // source.
  auto object = engine.CreateGameObject("Later");
  auto later = object->AddComponent<AudioSource>();
  later->clip = Clip(0.5);
  later->Play();
  EXPECT_FLOAT_EQ(later->outputVolume(), 0.0f) << "what starts later is silenced too";
}

TEST_F(AudioFixture, OneShotsOverlapAndLeaveTheClipAlone) {
  auto music = Clip(0.5);
  source->clip = music;
  source->Play();
  source->PlayOneShot(Clip(1.0), 0.5f);
  source->PlayOneShot(Clip(0.25));
  EXPECT_EQ(source->clip, music);
  // The clip and the two one-shots are separate voices of one source. isPlaying() is true while
  // one of them lasts, so after the 0.5 s and 0.25 s sounds are over the 1 s one carries it to
  // frame 60.
  EXPECT_EQ(AudioSystem::Of(engine).voiceCount(), 3);
  Step(30);
  EXPECT_TRUE(source->isPlaying()) << "the long one-shot still plays";
  Step(29);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());

  source->PlayOneShot(Clip(1.0));
  source->Stop();
  EXPECT_FALSE(source->isPlaying()) << "Stop ends the one-shots too";
}

TEST_F(AudioFixture, SourceStopsWithItsObject) {
  auto other = engine.CreateGameObject("Jukebox");
  // Inactive before the component is added, so the clip and loop can be set before playOnAwake
  // starts it.
  other->SetActive(false);
  auto jukebox = other->AddComponent<AudioSource>();
  jukebox->clip = Clip(0.5);
  jukebox->loop = true;
  other->SetActive(true);  // playOnAwake
  EXPECT_TRUE(jukebox->isPlaying());
  other->SetActive(false);
  EXPECT_FALSE(jukebox->isPlaying());

  LogCapture log;
  // A request on an inactive object is turned down with a warning.
  jukebox->Play();
  EXPECT_FALSE(jukebox->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled or inactive"));

  source->clip = Clip(0.5);
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip(1.0));
  engine.Destroy(*speaker);
  Step();
  // The clip loops and the one-shot lasts 60 frames, so neither could have ended by itself after
  // one step; they went with their object.
  EXPECT_EQ(AudioSystem::Of(engine).voiceCount(), 0);
}

TEST_F(AudioFixture, CopyOfAPlayingSourceIsNotPlaying) {
  // Otherwise the copy could start by itself on waking, which would hide whether the playing state
  // was copied.
  source->playOnAwake = false;
  source->clip = Clip(0.5);
  source->volume = 0.4f;
  source->Play();
  auto copy = engine.Instantiate(*speaker);
  auto copied = copy->GetComponent<AudioSource>();
  EXPECT_FALSE(copied->isPlaying());
  EXPECT_FLOAT_EQ(copied->volume, 0.4f);
  EXPECT_EQ(copied->clip, source->clip);
  copied->Stop();  // leaves the original alone
  EXPECT_TRUE(source->isPlaying());
}

// An empty clip is valid, not null, but has no length to play or wrap around. Play must start no
// voice for it even with loop set, since a round of zero length would never move on.
TEST_F(AudioFixture, EmptyClipNeverPlays) {
  auto empty = AudioClip::Create("empty", {}, 2, 44100);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->lengthUs(), 0);
  source->clip = empty;
  source->loop = true;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Step(3);
  EXPECT_EQ(AudioSystem::Of(engine).voiceCount(), 0);
}

}  // namespace
