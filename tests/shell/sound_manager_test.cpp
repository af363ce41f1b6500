/*
 * Calls the sound manager as the game would and reads back the clip, loop flag, position and play
 * state of its sources: one for music and one each for effects, the player's voice and the boss's
 * voice. Time moves only when a test steps it, so a delay is checked by stopping just short of it
 * and then just past it. Tests that run through a table start a fresh runtime and make a new
 * manager for each case, so that no pending switch or saved volume carries over. The last tests
 * cover a second manager, a scene change and a manager with no sources.
 */
#include "shell/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "tests/support/headless.h"

namespace {
using eng::AudioClip;
using eng::AudioSource;

// At this rate the 0.1 s left on either side of a music switch is six frames.
constexpr float kFrame = 1.f / 60.f;

class SoundTest : public test::Headless {
 protected:
  // The manager as the title scene places it; its start applies the saved volumes.
  SoundManager& Make() {
    eng::Object* o = eng::Instantiate(eng::Templates::Find(SoundManager::kTemplatePath));
    EXPECT_NE(o, nullptr);
    rt->StepFrames(1);
    // This is the one live manager, which need not be the copy just made: a later copy goes away
    // and the first one stays.
    return *SoundManager::Instance();
  }
  // The whole path is compared, so the folder counts too. An empty clip gives an empty path.
  static std::string PathOf(const AudioSource& s) { return s.clip().path(); }
};

TEST_F(SoundTest, MusicKeysPlayTheirClipLoopAndOffset) {
  SoundManager& sm = Make();
  struct Case {
    const char* key;
    const char* path;
    bool loop;
    float offset;
  };
  // Each row holds the key, the clip it loads, whether it loops, and the second it starts from.
  // The three intros don't loop because a separate loop part follows them, and Roundabout doesn't
  // loop either.
  const Case cases[] = {
      {"MM3boss", "Bgm/1st/MM3boss", false, 0.f},
      {"MM6knightman", "Bgm/1st/MM6knightman", false, 0.f},
      {"CarDuelStart", "Bgm/1st/CarDuelStart", false, 0.f},
      {"Roundabout", "Bgm/Roundabout", false, 0.f},
      {"WesternWorldStage", "Bgm/1st/WesternWorldStage", true, 0.f},
      {"cavaliere", "Bgm/cavaliere", true, 8.5f},
      {"lotta feroce", "Bgm/lotta feroce", true, 41.f},
      {"荒野に吹く風", "Bgm/荒野に吹く風", true, 43.f},
      {"決意", "Bgm/決意", true, 44.f},
      {"炎の呪術師", "Bgm/炎の呪術師", true, 45.f},
      {"急迫", "Bgm/急迫", true, 52.f},
      {"緊迫", "Bgm/緊迫", true, 68.f},
      {"Second Bomb", "Bgm/Second Bomb", true, 69.f},
      {"拮抗する戦い", "Bgm/拮抗する戦い", true, 1.f},
      {"決戦へ向かって撃て", "Bgm/決戦へ向かって撃て", true, 2.f},
      {"Awake", "Bgm/Awake", true, 0.f},
      {"magnetica", "Bgm/magnetica", true, 0.f},
      {"その血の運命", "Bgm/その血の運命", true, 0.f},
      {"エレキなギタリスト", "Bgm/エレキなギタリスト", true, 0.f},
      {"エレキなギタリスト1", "Bgm/エレキなギタリスト1", true, 0.f},
      {"戦闘開始", "Bgm/戦闘開始", true, 0.f},
      {"接戦", "Bgm/接戦", true, 0.f},
      {"最終決戦", "Bgm/最終決戦", true, 0.f},
      {"決戦の時", "Bgm/決戦の時", true, 0.f},
      {"覚醒する世界の闇", "Bgm/覚醒する世界の闇", true, 0.f},
      {"追い詰める", "Bgm/追い詰める", true, 0.f},
      {"水の呼吸~手鬼", "Bgm/水の呼吸~手鬼", true, 0.f},
  };
  AudioSource& bgm = *sm.AudioSourceBGM;
  for (const Case& c : cases) {
    // Without this step each track would still be at its start, and a position left over from the
    // one before could not be told from a correct 0.
    rt->StepSeconds(0.5f);  // something is playing and has moved on
    sm.PlayBGM(c.key);
    EXPECT_EQ(PathOf(bgm), c.path) << c.key;
    EXPECT_EQ(bgm.loop(), c.loop) << c.key;
    EXPECT_TRUE(bgm.isPlaying()) << c.key;
    // The placeholder tracks are shorter than most offsets; the looping source wraps them.
    float expected = static_cast<float>(std::fmod(c.offset, bgm.clip().lengthExact()));
    // No frame passes between the call and this check, so the position is still the exact starting
    // point. For example, 8.5 s into a clip of 3 s would wrap to 2.5.
    EXPECT_NEAR(bgm.time(), expected, 1e-4f) << c.key;
  }
}

TEST_F(SoundTest, IntroSwitchesToItsLoopAfterItsTimeInGameTime) {
  struct Case {
    const char* key;
    const char* intro;
    const char* loop;
    float after;
  };
  const Case cases[] = {
      {"MM3boss", "Bgm/1st/MM3boss", "Bgm/1st/MM3bossLoop", 8.88f},
      {"MM6knightman", "Bgm/1st/MM6knightman", "Bgm/1st/MM6knightmanLoop", 6.06f},
      {"CarDuelStart", "Bgm/1st/CarDuelStart", "Bgm/1st/CarDuelLoop", 10.25f},
  };
  for (const Case& c : cases) {
    Start(kFrame);
    SoundManager& sm = Make();
    AudioSource& bgm = *sm.AudioSourceBGM;
    eng::Time::SetTimeScale(0.5f);  // the switch counts game time, so it comes at twice the real time
    sm.PlayBGM(c.key);
    // For MM3boss this is 17.66 s of real time, or 8.83 s of game time, just before the switch at
    // 8.88. The next 0.2 s brings it to 8.93, just past it.
    rt->StepSeconds(2.f * c.after - 0.1f);
    EXPECT_EQ(PathOf(bgm), c.intro) << c.key;
    rt->StepSeconds(0.2f);
    EXPECT_EQ(PathOf(bgm), c.loop) << c.key;
    EXPECT_TRUE(bgm.loop()) << c.key;
    EXPECT_TRUE(bgm.isPlaying()) << c.key;
    // The loop part has to start from its beginning. Since the switch came within the last 0.2 s,
    // it can't have played for longer than that.
    EXPECT_LT(bgm.time(), 0.2f) << c.key;
  }
}

// What a call during the intro does to its pending switch to the loop part.
TEST_F(SoundTest, CallsDuringAnIntroKeepOrCancelTheLoopSwitch) {
  // The op runs two seconds into the MM3boss intro. The other fields are what the music source
  // should hold once the time of the switch has passed.
  struct Case {
    const char* name;
    std::function<void(SoundManager&)> op;
    const char* clipAfter;
    bool playingAfter;
  };
  // Keys that start or stop music cancel the switch, and so does an unknown key, which restarts
  // the intro clip as a loop. The key "none" and an empty defeat clip change nothing. A pause
  // doesn't hold the switch back: the loop part arrives on time and plays.
  const Case cases[] = {
      {"none keeps it", [](SoundManager& s) { s.PlayBGM("none"); }, "Bgm/1st/MM3bossLoop", true},
      {"stop cancels it", [](SoundManager& s) { s.PlayBGM("stop"); }, "Bgm/1st/MM3boss", false},
      {"another key", [](SoundManager& s) { s.PlayBGM("cavaliere"); }, "Bgm/cavaliere", true},
      {"unknown key", [](SoundManager& s) { s.PlayBGM("nope"); }, "Bgm/1st/MM3boss", true},
      {"screen music", [](SoundManager& s) { s.PlayBgm(AudioClip::Load("Bgm/Placeholder/title")); },
       "Bgm/Placeholder/title", true},
      {"defeat music", [](SoundManager& s) { s.PlayGameOverBgm(AudioClip::Load("Bgm/Placeholder/lose")); },
       "Bgm/Placeholder/lose", false},  // played once, over by now
      {"no defeat clip", [](SoundManager& s) { s.PlayGameOverBgm({}); }, "Bgm/1st/MM3bossLoop", true},
      {"pause", [](SoundManager& s) { s.PauseBGM(); }, "Bgm/1st/MM3bossLoop", true},
  };
  for (const Case& c : cases) {
    Start(kFrame);
    SoundManager& sm = Make();
    sm.PlayBGM("MM3boss");
    rt->StepSeconds(2.f);
    c.op(sm);
    // Two seconds and seven make 9, past the 8.88 at which the intro would hand over.
    rt->StepSeconds(7.f);  // past the switch
    EXPECT_EQ(PathOf(*sm.AudioSourceBGM), c.clipAfter) << c.name;
    EXPECT_EQ(sm.AudioSourceBGM->isPlaying(), c.playingAfter) << c.name;
  }
}

TEST_F(SoundTest, LoopKeysPlayTheLastIntrosLoopAndUnknownKeysRestart) {
  SoundManager& sm = Make();
  AudioSource& bgm = *sm.AudioSourceBGM;
  sm.PlayBGM("MM3bossLoop");  // no intro yet: nothing loaded
  EXPECT_TRUE(bgm.clip().IsEmpty());
  EXPECT_TRUE(bgm.loop());

  sm.PlayBGM("MM6knightman");
  sm.PlayBGM("CarDuelLoop");  // any loop key takes what the last intro loaded
  EXPECT_EQ(PathOf(bgm), "Bgm/1st/MM6knightmanLoop");
  rt->StepSeconds(10.f);
  EXPECT_EQ(PathOf(bgm), "Bgm/1st/MM6knightmanLoop");  // the intro's own switch was cancelled

  sm.PlayBGM("Roundabout");
  rt->StepSeconds(1.f);
  // Roundabout itself doesn't loop, so the loop flag shows that the trailing space made this an
  // unknown key. The second played before it shows that the position went back to 0.
  sm.PlayBGM("Roundabout ");  // exact texts only: a restart of the current track, looping
  EXPECT_EQ(PathOf(bgm), "Bgm/Roundabout");
  EXPECT_TRUE(bgm.loop());
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_NEAR(bgm.time(), 0.f, 1e-6f);
}

TEST_F(SoundTest, GameOverMusicPlaysOnceFromTheStart) {
  SoundManager& sm = Make();
  // This track loops and starts 8.5 s in, so a leftover flag or position would show in the checks
  // on the defeat music.
  sm.PlayBGM("cavaliere");
  sm.PlayGameOverBgm(AudioClip::Load("Bgm/Placeholder/lose"));
  AudioSource& bgm = *sm.AudioSourceBGM;
  EXPECT_EQ(PathOf(bgm), "Bgm/Placeholder/lose");
  EXPECT_FALSE(bgm.loop());
  EXPECT_NEAR(bgm.time(), 0.f, 1e-6f);
  // This is longer than the clip, which must end by itself because it doesn't loop.
  rt->StepSeconds(3.5f);
  EXPECT_FALSE(bgm.isPlaying());
}

TEST_F(SoundTest, PlayerVoiceGate) {
  SoundManager& sm = Make();
  AudioSource& voice = *sm.AudioSourcePlayer;
  AudioClip a = AudioClip::Load("Audio/Placeholder/voicePlayer");
  AudioClip b = AudioClip::Load("Audio/Placeholder/voicePlayer1");
  // A call that gets through the gate closes it for 2.5 s, and calls made in that time are
  // dropped, not queued.
  sm.PlayPlayerAudioCD(a);
  EXPECT_EQ(voice.clip(), a);
  rt->StepSeconds(1.f);
  sm.PlayPlayerAudioCD(b);  // gate closed: dropped
  EXPECT_EQ(voice.clip(), a);
  sm.PlayPlayerAudio(b);  // always plays, and the 2.5 s start again from here
  EXPECT_EQ(voice.clip(), b);
  // This is 3.4 s after the first voice but only 2.4 s after the forced one. The gate is still
  // closed, so the forced call did restart the count. The next 0.2 s takes it to 2.6 and opens it.
  rt->StepSeconds(2.4f);
  sm.PlayPlayerAudioCD(a);
  EXPECT_EQ(voice.clip(), b);
  rt->StepSeconds(0.2f);
  sm.PlayPlayerAudioCD(a);
  EXPECT_EQ(voice.clip(), a);
  // The call that just got through has closed the gate again.
  EXPECT_FALSE(sm.playerAudioEnable);
}

TEST_F(SoundTest, BossVoiceGateCountsGameTime) {
  SoundManager& sm = Make();
  AudioSource& voice = *sm.AudioSourceBoss;
  AudioClip a = AudioClip::Load("Audio/Placeholder/voiceBoss");
  AudioClip b = AudioClip::Load("Audio/Placeholder/voiceBoss1");
  // PlayBossSE respects the gate but doesn't close it, so two calls in a row both play. Only
  // PlayBossSEwfs closes it, for the number of seconds it is given.
  sm.PlayBossSE(a);
  sm.PlayBossSE(b);  // an open gate stays open
  EXPECT_EQ(voice.clip(), b);

  eng::Time::SetTimeScale(0.5f);
  sm.PlayBossSEwfs(a, 3.f);
  EXPECT_EQ(voice.clip(), a);
  rt->StepSeconds(2.f);  // 1 s of game time
  sm.PlayBossSE(b);
  EXPECT_EQ(voice.clip(), a);
  rt->StepSeconds(3.8f);  // 2.9 s
  sm.PlayBossSE(b);
  EXPECT_EQ(voice.clip(), a);
  rt->StepSeconds(0.4f);  // 3.1 s
  sm.PlayBossSE(b);
  EXPECT_EQ(voice.clip(), b);

  // A new hold replaces the running one, even when it is shorter.
  sm.PlayBossSEwfs(a, 3.f);
  // The first hold has used 0.5 s of game time when the second begins. At the last check it would
  // have reached only 1.1 s of its 3, so the boss voice can play only because the shorter hold
  // took its place.
  rt->StepSeconds(1.f);
  sm.PlayBossSEwfs(a, 0.5f);
  rt->StepSeconds(1.2f);  // 0.6 s after the second hold began
  sm.PlayBossSE(b);
  EXPECT_EQ(voice.clip(), b);
}

TEST_F(SoundTest, VolumesComeFromTheSettings) {
  // Settings are stored as whole numbers from 0 to 10 and used as tenths, so 3 becomes a volume of
  // 0.3. The last row takes both ends of the range.
  struct Case {
    int bgm, sfx;  // saved settings; -1: a fresh install
    float bgmVolume, sfxVolume;
  };
  const Case cases[] = {{-1, -1, 0.5f, 0.5f}, {3, 8, 0.3f, 0.8f}, {0, 10, 0.f, 1.f}};
  for (const Case& c : cases) {
    Start(kFrame);
    if (c.bgm >= 0) {
      // The marker key says that the defaults were already written, so the first read takes these
      // values as an existing save.
      eng::Prefs::SetInt("OptionsSLnew", 1);
      eng::Prefs::SetInt("OptionsSLBgmVolume", c.bgm);
      eng::Prefs::SetInt("OptionsSLSfxVolume", c.sfx);
    }
    SoundManager& sm = Make();
    EXPECT_FLOAT_EQ(sm.BgmVolume, c.bgmVolume);
    EXPECT_FLOAT_EQ(sm.SfxVolume, c.sfxVolume);
    EXPECT_FLOAT_EQ(sm.AudioSourceBGM->volume(), c.bgmVolume);
    for (AudioSource* s : {sm.AudioSourceSE.get(), sm.AudioSourcePlayer.get(), sm.AudioSourceBoss.get()})
      EXPECT_FLOAT_EQ(s->volume(), c.sfxVolume);
  }
  // The first read wrote every default.
  Start(kFrame);
  Make();
  EXPECT_EQ(eng::Prefs::GetInt("OptionsSLnew"), 1);
  EXPECT_EQ(eng::Prefs::GetInt("OptionsSLBgmVolume", -1), 5);
  EXPECT_EQ(eng::Prefs::GetInt("OptionsSLFloatImg", -1), 1);

  SoundManager& sm = *SoundManager::Instance();
  // The effects volume reaches the voice sources too, but must leave the music at 0.5.
  sm.SetSfxVolume(0.2f);
  EXPECT_FLOAT_EQ(sm.AudioSourceBGM->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sm.AudioSourceBoss->volume(), 0.2f);
}

TEST_F(SoundTest, SystemSoundsByIdAndBack) {
  constexpr int kBack = -1;
  // The ids in calls are played in order on one manager, and clip is the effect expected after the
  // last of them.
  struct Case {
    std::vector<int> calls;
    const char* clip;
  };
  // Ids 0 and 2 have their own clips and going back has a third. Any other id here loads nothing
  // and plays what was loaded last, so {2, 1} ends on the clip of 2 and {7} has nothing to play.
  const Case cases[] = {
      {{0}, "Audio/MM6ok"},          {{2}, "Audio/MM6select"},
      {{kBack}, "Audio/MM6menu"},    {{2, 1}, "Audio/MM6select"},  // another id replays the last system sound
      {{kBack, 5}, "Audio/MM6menu"}, {{7}, ""},                    // nothing played yet
  };
  for (const Case& c : cases) {
    Start(kFrame);
    SoundManager& sm = Make();
    // The value -1 is this test's own mark for a call to PlaySystemBack and is never passed on as
    // an id.
    for (int id : c.calls) id == kBack ? sm.PlaySystemBack() : sm.PlaySystemSE(id);
    EXPECT_EQ(PathOf(*sm.AudioSourceSE), c.clip) << c.calls.size() << " calls, last " << c.calls.back();
    // The manager keeps the last system clip in mm6se, which is how an id without a clip can
    // repeat it.
    EXPECT_EQ(sm.mm6se.path(), c.clip);
  }
}

TEST_F(SoundTest, EffectsOverlapAndEmptyClipsAreSilent) {
  SoundManager& sm = Make();
  AudioSource& se = *sm.AudioSourceSE;
  sm.PlaySE({}, {0.f, 0.f});
  EXPECT_EQ(se.playingOneShots(), 0);
  AudioClip hit = AudioClip::Load("Audio/Placeholder/hit");
  sm.PlaySE(hit, {1.f, 2.f});
  sm.PlaySE(hit, {1.f, 2.f});
  sm.PlaySeGround({});
  sm.PlaySeShield({});
  sm.PlaySeDamageEnemy({});
  // Two hits and one each of ground, shield and damage make five. The same clip counts twice
  // because effects overlap, and no frame is stepped, so none of them can have ended.
  EXPECT_EQ(se.playingOneShots(), 5);
  EXPECT_EQ(sm.groundSfx.path(), "Audio/ground");
  EXPECT_EQ(sm.shieldSfx.path(), "Audio/shield");
  EXPECT_EQ(sm.damageEnemySfx.path(), "Audio/damageEnemy");

  // The guard sound is picked at random from two. A fixed seed makes the picks the same on each
  // run, and 40 of them are ample for both to come up.
  eng::Random::Seed(7);
  bool seen[2] = {false, false};
  for (int i = 0; i < 40; ++i) {
    sm.PlaySeGuard({});
    // This has to stop the test on failure, because guardNum is used as an index into seen on the
    // next line.
    ASSERT_TRUE(sm.guardNum == 0 || sm.guardNum == 1);
    seen[sm.guardNum] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  EXPECT_EQ(sm.guardSfx[0].path(), "Audio/guard");
  EXPECT_EQ(sm.guardSfx[1].path(), "Audio/guard1");
}

TEST_F(SoundTest, OneManagerSurvivesSceneLoadsWithItsMusic) {
  // The new scene builds nothing, so a manager found after the load can only be the one that was
  // carried over.
  eng::Scenes::Register("SoundTestScene", 90, [] {});
  SoundManager& sm = Make();
  sm.PlayBGM("WesternWorldStage");
  eng::Instantiate(eng::Templates::Find(SoundManager::kTemplatePath));  // a later copy goes away
  eng::LoadScene("SoundTestScene");
  rt->StepFrames(2);
  // The address is compared as well as the count, so a new manager in place of the old one would
  // not pass.
  ASSERT_EQ(SoundManager::Instance(), &sm);
  EXPECT_EQ(eng::FindAll<SoundManager>().size(), 1u);
  EXPECT_TRUE(sm.AudioSourceBGM->isPlaying());
  EXPECT_EQ(PathOf(*sm.AudioSourceBGM), "Bgm/1st/WesternWorldStage");
}

TEST_F(SoundTest, AManagerWithoutSourcesWarnsAndStaysSilent) {
  // The capture has to exist before the manager starts, since the warning is written during that
  // first frame.
  eng::LogCapture log;
  eng::CreateObject("Bare")->Add<SoundManager>();
  rt->StepFrames(1);
  SoundManager& sm = *SoundManager::Instance();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "SoundManager: AudioSourceBGM is not set; its sounds are skipped"));
  // The calls below cover music, effects, both voices and system sounds, and each must do nothing
  // when its source is missing. The 10 s step also runs past 8.88 s, when an intro would switch to
  // its loop.
  sm.PlayBGM("MM3boss");
  sm.PlayBgm(AudioClip::Load("Bgm/Placeholder/title"));
  sm.PlaySE(AudioClip::Load("Audio/Placeholder/hit"), {});
  sm.PlayPlayerAudio({});
  sm.PlayBossSEwfs({}, 1.f);
  sm.PlaySystemSE(0);
  rt->StepSeconds(10.f);
  // The saved volume is still read at start, even with no source to apply it to.
  EXPECT_FLOAT_EQ(sm.BgmVolume, 0.5f);
}

}  // namespace
