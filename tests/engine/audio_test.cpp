/*
 * Checks how clips load and how audio sources keep time, in real engine runtimes driven frame by
 * frame. The fixture writes silent WAV files of chosen length into a temporary assets folder and
 * then builds a runtime on that folder, so the files must exist before a test loads a clip. Each
 * test starts playback through a source, steps the runtime by a known number of frames or seconds,
 * and compares the reported time and playing state with hand-computed values. Most tests run
 * without an audio device; the last one rebuilds the runtime in device mode and expects the same
 * timing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/support/headless.h"

namespace {
using eng::AudioClip;
using eng::AudioSource;

// One step of the runtime, which SetUp also passes as the configured frame time; expected times
// are multiples of it.
constexpr float kFrame = 1.f / 60.f;
constexpr float kShort = 0.14f;  // "Audio/MM6ok"
constexpr float kSong = 2.5f;    // "Bgm/lotta feroce"

// A PCM WAV of silence, mono 16-bit, of exactly `samples` samples.
std::string SilentWav(uint32_t samples, uint32_t rate = 22050) {
  std::string w;
  // Both helpers append the low byte first, as WAV requires, whatever the byte order of the host.
  auto u32 = [&w](uint32_t v) {
    for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&w](uint16_t v) {
    w += static_cast<char>(v & 0xff);
    w += static_cast<char>(v >> 8);
  };
  w += "RIFF";
  // The RIFF size leaves out the first 8 bytes of the 44-byte header. For 3087 samples the data is
  // 6174 bytes and this field is 6210.
  u32(36 + samples * 2);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second, then bytes per sample frame: one channel of two bytes gives rate * 2 and 2.
  // These must agree with the channel count and bit depth around them.
  u32(rate * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(samples * 2);
  w += std::string(samples * 2, '\0');
  return w;
}

// The engine's rules are tested on clips of known length, not on the game's generated music.
class AudioTest : public test::Headless {
 protected:
  void SetUp() override {
    root_ = test::TempDir("audio_assets");
    // Lengths are samples divided by the default rate of 22050: 3087 gives 0.14 s, 55125 gives 2.5
    // s, 77175 gives 3.5 s. Changing a count means changing kShort, kSong or the expected lengths
    // in the tests.
    const std::pair<const char*, uint32_t> clips[] = {{"Audio/MM6ok", 3087},
                                                      {"Bgm/lotta feroce", 55125},
                                                      {"Bgm/荒野に吹く風", 77175},
                                                      {"Bgm/1st/MM3boss", 61250}};
    for (const auto& [path, samples] : clips) {
      auto file = root_ / (std::string(path) + ".wav");
      std::filesystem::create_directories(file.parent_path());
      // The temporary stream closes at the end of this statement, so the file is complete before a
      // clip is loaded from it.
      std::ofstream(file, std::ios::binary) << SilentWav(samples);
    }
    Headless::SetUp();
    // Reset first: a plain assignment would construct the new Runtime while the old one was still
    // alive.
    rt.reset();
    eng::RuntimeConfig cfg;
    cfg.frameTime = kFrame;
    cfg.prefsPath = root_ / "prefs.json";
    cfg.assetsRoot = root_.path();
    rt = std::make_unique<eng::Runtime>(cfg);
  }
  void TearDown() override { Headless::TearDown(); }
  // A member, so that a test can build another Runtime on the same clips.
  test::TempFolder root_;
  AudioSource* NewSource(const char* clip, bool loop) {
    auto* s = eng::CreateObject("speaker")->Add<AudioSource>();
    s->SetClip(AudioClip::Load(clip));
    s->SetLoop(loop);
    return s;
  }
};

TEST_F(AudioTest, ClipsLoadByPathWithTheirLength) {
  struct Case {
    const char* path;
    const char* name;
    float length;
  };
  const Case cases[] = {
      {"Audio/MM6ok", "MM6ok", kShort},
      {"Bgm/lotta feroce", "lotta feroce", kSong},
      {"Bgm/荒野に吹く風", "荒野に吹く風", 3.5f},
      {"Bgm/1st/MM3boss", "MM3boss", 61250.f / 22050.f},
  };
  for (const Case& c : cases) {
    AudioClip clip = AudioClip::Load(c.path);
    ASSERT_TRUE(clip) << c.path;
    EXPECT_EQ(clip.name(), c.name);
    EXPECT_NEAR(clip.length(), c.length, 1e-4f) << c.path;
    EXPECT_EQ(AudioClip::Load(c.path), clip);  // shared while held
  }
  EXPECT_FALSE(rt->GetService<eng::AudioSystem>().usingDevice());  // headless: no device
}

// Ogg first, WAV second; an Ogg's length comes from its first and last page headers.
TEST_F(AudioTest, OggIsPreferredAndMeasuredFromItsHeaders) {
  auto root = test::TempDir("assets");
  std::filesystem::create_directories(root / "Bgm");
  std::string ogg;
  // Appends one Ogg page with a single-entry segment table. That entry is one byte holding the
  // packet size, so packets must stay under 255 bytes.
  auto page = [&ogg](uint8_t type, uint64_t granule, const std::string& packet) {
    ogg += "OggS";
    ogg += '\0';
    ogg += static_cast<char>(type);
    for (int i = 0; i < 8; ++i) ogg += static_cast<char>((granule >> (8 * i)) & 0xff);
    ogg += std::string(12, '\0');  // serial, sequence, checksum: not read
    ogg += '\1';
    ogg += static_cast<char>(packet.size());
    ogg += packet;
  };
  // A Vorbis identification header: packet type and magic, a zero version, two channels, then the
  // sample rate, padded to its fixed 30 bytes. The explicit length 7 keeps the count clear of the
  // terminator.
  std::string ident = std::string("\x01vorbis", 7) + std::string(4, '\0') + '\2';
  for (uint32_t rate = 48000, i = 0; i < 4; ++i) ident += static_cast<char>((rate >> (8 * i)) & 0xff);
  ident += std::string(30 - ident.size(), '\0');
  page(2, 0, ident);
  page(0, 48000, std::string(40, 'x'));
  // The last page's granule position is the total sample count: 108000 / 48000 = 2.25 s. Stopping
  // at the middle page would give 1 s instead.
  page(4, 108000, std::string(40, 'y'));
  std::ofstream(root / "Bgm/戦闘 開始.ogg", std::ios::binary) << ogg;
  // Not a valid WAV, so the expected length can only come from the Ogg beside it.
  std::ofstream(root / "Bgm/戦闘 開始.wav", std::ios::binary) << "not a sound";

  rt.reset();
  eng::RuntimeConfig cfg;
  cfg.assetsRoot = root.path();
  rt = std::make_unique<eng::Runtime>(cfg);
  AudioClip clip = AudioClip::Load("Bgm/戦闘 開始");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip.length(), 2.25f, 1e-6f);
}

TEST_F(AudioTest, PlayAdvancesRealTimeAndEndsANonLoopingClip) {
  eng::Time::SetTimeScale(0);  // a paused game still hears its sounds end
  AudioSource* s = NewSource("Audio/MM6ok", false);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.f);
  rt->StepFrames(1);
  EXPECT_NEAR(s->time(), kFrame, 1e-6f);
  rt->StepFrames(7);  // 8 frames: 0.133 s of 0.14 s
  EXPECT_TRUE(s->isPlaying());
  // The ninth frame reaches 0.15 s, past the 0.14 s length; the clip stops and its time returns to
  // 0.
  rt->StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.f);
}

TEST_F(AudioTest, LoopingClipWrapsAround) {
  AudioSource* s = NewSource("Bgm/lotta feroce", true);
  s->Play();
  rt->StepSeconds(3.f);
  EXPECT_TRUE(s->isPlaying());
  // 3 s into a 2.5 s loop leaves 0.5 s.
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
}

TEST_F(AudioTest, SetTimeSeeksWrapsOrStops) {
  struct Case {
    const char* what;
    bool loop, playFirst;
    float set;
    bool playing;
    float time;  // after one more frame
  };
  // The clip lasts 2.5 s, so a looping source takes 41 s as 16 full rounds plus 1 s, and 6 s as
  // two rounds plus 1 s. Without looping, 3 s lies past the end and playback stops at 0.
  const Case cases[] = {
      {"seek while playing", false, true, 1.f, true, 1.f + kFrame},
      {"set before play starts there", false, false, 2.f, true, 2.f + kFrame},
      {"looping wraps past the end", true, false, 41.f, true, 1.f + kFrame},
      {"looping wraps while playing", true, true, 6.f, true, 1.f + kFrame},
      {"past the end stops", false, true, 3.f, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* s = NewSource("Bgm/lotta feroce", c.loop);
    if (c.playFirst) s->Play();
    s->SetTime(c.set);
    if (!c.playFirst) s->Play();
    rt->StepFrames(1);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_NEAR(s->time(), c.time, 1e-4f);
    // A set time serves one Play; the next starts over from 0 s.
    s->Play();
    s->Play();
    EXPECT_EQ(s->time(), 0.f);
  }
}

TEST_F(AudioTest, PauseHoldsTheTimeAndUnPauseGoesOn) {
  AudioSource* s = NewSource("Bgm/lotta feroce", false);
  s->Play();
  rt->StepFrames(6);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Were time still running, the 2.5 s clip would have ended here and UnPause would have nothing
  // to resume.
  rt->StepSeconds(5.f);  // longer than the clip
  EXPECT_NEAR(s->time(), 6 * kFrame, 1e-5f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  rt->StepFrames(6);
  EXPECT_NEAR(s->time(), 12 * kFrame, 1e-5f);
}

TEST_F(AudioTest, OneShotsOverlapAndLeaveTheMainClipAlone) {
  AudioSource* s = NewSource("Bgm/lotta feroce", true);
  AudioClip blip = AudioClip::Load("Audio/MM6ok");
  s->Play();
  rt->StepFrames(3);
  s->PlayOneShot(blip);
  s->PlayOneShot(blip, 0.5f);
  EXPECT_EQ(s->playingOneShots(), 2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 3 * kFrame, 1e-5f);
  s->Play();  // restarts the main clip only
  EXPECT_EQ(s->time(), 0.f);
  EXPECT_EQ(s->playingOneShots(), 2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 2);
  // One frame more than the one-shot's length, so rounding cannot leave it alive.
  rt->StepSeconds(kShort + kFrame);
  EXPECT_EQ(s->playingOneShots(), 0);

  // Switching the object off silences everything on it.
  s->Play();
  s->PlayOneShot(blip);
  s->object().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 0);
}

// Short one-shots around a long one end on their own frame; the long one outlives them and keeps
// its own time after the list closes up.
TEST_F(AudioTest, OneShotsEndOnTheirFrameWhateverLiesBetween) {
  AudioSource* s = NewSource("Bgm/lotta feroce", false);
  AudioClip blip = AudioClip::Load("Audio/MM6ok");  // 0.14 s: the 9th frame ends it
  AudioClip song = s->clip();
  // The long clip sits between short ones, so entries are removed from both sides of it in the
  // same frame.
  s->PlayOneShot(blip);
  s->PlayOneShot(song);
  s->PlayOneShot(blip);
  rt->StepFrames(4);
  s->PlayOneShot(blip);  // 4 frames behind the others
  rt->StepFrames(4);
  EXPECT_EQ(s->playingOneShots(), 4);
  rt->StepFrames(1);
  EXPECT_EQ(s->playingOneShots(), 2);
  rt->StepFrames(3);
  EXPECT_EQ(s->playingOneShots(), 2);
  // Frame 13: the late one-shot began after frame 4 and ends on its own ninth frame.
  rt->StepFrames(1);
  EXPECT_EQ(s->playingOneShots(), 1);
  // 13 frames have passed so far (4 + 4 + 1 + 3 + 1), so this stops at frame 147, just short of
  // the song's end.
  rt->StepFrames(147 - 13);  // the song is 150 frames long
  EXPECT_EQ(s->playingOneShots(), 1);
  // Frame 151, one past the nominal 150, which leaves room for rounding in the summed frame times.
  rt->StepFrames(4);
  EXPECT_EQ(s->playingOneShots(), 0);
}

TEST_F(AudioTest, MissingClipWarnsOnceAndPlaysNothing) {
  eng::LogCapture log;
  AudioClip a = AudioClip::Load("Audio/NoSuchSound");
  AudioClip b = AudioClip::Load("Audio/NoSuchSound");
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  // Two loads of the same missing path give one warning, and the count must still be 1 after the
  // empty clips are played below.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Resource not found: 'Audio/NoSuchSound'"));
  auto* s = eng::CreateObject("speaker")->Add<AudioSource>();
  s->SetClip(a);
  s->Play();
  s->PlayOneShot(b);
  rt->StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

// The SDL_mixer output on SDL's dummy driver: channels, seeks and growth, same timing rules.
TEST_F(AudioTest, MixerOutputKeepsTheSameRules) {
  // Set before the Runtime is built, since the driver is chosen when the device opens. The final 0
  // keeps a driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  rt.reset();
  eng::RuntimeConfig cfg;
  cfg.audio = eng::AudioMode::Device;
  cfg.assetsRoot = root_.path();
  cfg.prefsPath = root_ / "prefs.json";
  rt = std::make_unique<eng::Runtime>(cfg);
  auto& audio = rt->GetService<eng::AudioSystem>();
  if (!audio.usingDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy";
  EXPECT_GE(audio.backend().channelCount(), 64);

  AudioSource* music = NewSource("Bgm/lotta feroce", true);
  EXPECT_NEAR(music->clip().length(), kSong, 1e-3f);
  music->SetTime(41.f);  // a loop entered part-way
  music->Play();
  AudioClip blip = AudioClip::Load("Audio/MM6ok");
  for (int i = 0; i < 70; ++i) music->PlayOneShot(blip, 0.2f);
  // 70 one-shots plus the music need 71 channels at once, more than the 64 guaranteed above, so
  // the pool may have to grow.
  EXPECT_GE(audio.backend().channelCount(), 71);
  music->Pause();
  // Seeking while paused: UnPause goes on from 2 s. With looping now off, 0.2 s reaches 2.2 s and
  // still plays, and a further 0.4 s passes the 2.5 s end.
  music->SetTime(2.f);
  music->UnPause();
  music->SetLoop(false);
  rt->StepSeconds(0.2f);
  EXPECT_EQ(music->playingOneShots(), 0);
  EXPECT_TRUE(music->isPlaying());
  rt->StepSeconds(0.4f);
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
