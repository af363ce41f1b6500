/*
 * Plays music, effects and voices through four audio sources. A music key is looked up in a
 * constant table, and the kind of its row decides the clip, looping and start time; an intro also
 * starts a routine that later calls PlayBGM again with its loop key. That pending switch is held
 * in bgmCoroutine and is cancelled before other music starts. Player and boss voices each have a
 * flag that a timed routine clears and sets again. Where a source is missing, its playback is
 * skipped.
 */
#include "shell/audio/sound_manager.h"

#include <string_view>
#include <utility>

#include "shell/data/options_sl.h"

namespace {

// Plain loops and may start at an offset, Once plays without looping, Intro plays without looping
// and then hands over to its loop key, and Loop plays the clip the last intro left in nextBgm.
enum class BgmKind { Plain, Once, Intro, Loop };

struct BgmRow {
  std::string_view key;
  std::string_view path;  // empty for the loop keys: they play what the last intro loaded
  BgmKind kind;
  float offset;               // start time of a looping track
  std::string_view loopKey;   // intro: the key played when the intro is over
  std::string_view loopPath;  // intro: its loop part, loaded with the intro
  float switchAfter;          // intro: seconds of game time until the loop key plays
};

constexpr BgmRow Track(std::string_view key, std::string_view path, float offset = 0.f) {
  return {key, path, BgmKind::Plain, offset, {}, {}, 0.f};
}
constexpr BgmRow Once(std::string_view key, std::string_view path) {
  return {key, path, BgmKind::Once, 0.f, {}, {}, 0.f};
}
constexpr BgmRow Intro(std::string_view key, std::string_view path, std::string_view loopKey,
                       std::string_view loopPath, float switchAfter) {
  return {key, path, BgmKind::Intro, 0.f, loopKey, loopPath, switchAfter};
}
constexpr BgmRow Loop(std::string_view key) {
  return {key, {}, BgmKind::Loop, 0.f, {}, {}, 0.f};
}

// The music keys. Anything else restarts the current track.
constexpr BgmRow kBgm[] = {
    Intro("MM3boss", "Bgm/1st/MM3boss", "MM3bossLoop", "Bgm/1st/MM3bossLoop", 8.88f),
    Intro("MM6knightman", "Bgm/1st/MM6knightman", "MM6knightmanLoop", "Bgm/1st/MM6knightmanLoop", 6.06f),
    Intro("CarDuelStart", "Bgm/1st/CarDuelStart", "CarDuelLoop", "Bgm/1st/CarDuelLoop", 10.25f),
    Loop("MM3bossLoop"),
    Loop("MM6knightmanLoop"),
    Loop("CarDuelLoop"),
    Once("Roundabout", "Bgm/Roundabout"),
    Track("WesternWorldStage", "Bgm/1st/WesternWorldStage"),
    Track("cavaliere", "Bgm/cavaliere", 8.5f),
    Track("lotta feroce", "Bgm/lotta feroce", 41.f),
    Track("荒野に吹く風", "Bgm/荒野に吹く風", 43.f),
    Track("決意", "Bgm/決意", 44.f),
    Track("炎の呪術師", "Bgm/炎の呪術師", 45.f),
    Track("急迫", "Bgm/急迫", 52.f),
    Track("緊迫", "Bgm/緊迫", 68.f),
    Track("Second Bomb", "Bgm/Second Bomb", 69.f),
    Track("拮抗する戦い", "Bgm/拮抗する戦い", 1.f),
    Track("決戦へ向かって撃て", "Bgm/決戦へ向かって撃て", 2.f),
    Track("Awake", "Bgm/Awake"),
    Track("magnetica", "Bgm/magnetica"),
    Track("その血の運命", "Bgm/その血の運命"),
    Track("エレキなギタリスト", "Bgm/エレキなギタリスト"),
    Track("エレキなギタリスト1", "Bgm/エレキなギタリスト1"),
    Track("戦闘開始", "Bgm/戦闘開始"),
    Track("接戦", "Bgm/接戦"),
    Track("最終決戦", "Bgm/最終決戦"),
    Track("決戦の時", "Bgm/決戦の時"),
    Track("覚醒する世界の闇", "Bgm/覚醒する世界の闇"),
    Track("追い詰める", "Bgm/追い詰める"),
    Track("水の呼吸~手鬼", "Bgm/水の呼吸~手鬼"),
};

// The first row with the key wins, so a duplicate further down would never be reached. The pointer
// refers to the constant table and stays valid; an unknown key gives null.
const BgmRow* FindBgm(std::string_view key) {
  for (const BgmRow& r : kBgm)
    if (r.key == key) return &r;
  return nullptr;
}

// How long the player gate stays closed, counted from the latest player sound.
constexpr float kPlayerGateSeconds = 2.5f;

}  // namespace

void SoundManager::OnCreate() {
  PersistentSingleton<SoundManager>::OnCreate();
  playerWFS = eng::Wait{kPlayerGateSeconds};
}

void SoundManager::OnStart() {
  // A manager placed without its sources stays silent on them rather than failing later.
  const std::pair<const char*, bool> sources[] = {{"AudioSourceBGM", AudioSourceBGM.get() != nullptr},
                                                  {"AudioSourceSE", AudioSourceSE.get() != nullptr},
                                                  {"AudioSourcePlayer", AudioSourcePlayer.get() != nullptr},
                                                  {"AudioSourceBoss", AudioSourceBoss.get() != nullptr}};
  for (const auto& [name, set] : sources)
    if (!set)
      eng::Log::Warning(std::string("SoundManager: ") + name + " is not set; its sounds are skipped",
                        &object());
  // Normally the first read of the settings: it writes their defaults.
  SetBgmVolume(static_cast<float>(OptionsSL::GetOptions("BgmVolume")) * 0.1f);
  // Settings count in tenths: a stored 7 becomes a volume of 0.7.
  SetSfxVolume(static_cast<float>(OptionsSL::GetOptions("SfxVolume")) * 0.1f);
}

// The field keeps the value even when there is no source to apply it to.
void SoundManager::SetBgmVolume(float f) {
  BgmVolume = f;
  if (AudioSourceBGM) AudioSourceBGM->SetVolume(f);
}

void SoundManager::SetSfxVolume(float f) {
  SfxVolume = f;
  for (eng::AudioSource* s : {AudioSourceSE.get(), AudioSourcePlayer.get(), AudioSourceBoss.get()})
    if (s) s->SetVolume(f);
}

// Does nothing when no switch is pending. The handle is cleared too, so that a later call does not
// stop the same routine again.
void SoundManager::CancelLoopSwitch() {
  if (bgmCoroutine) StopRoutine(bgmCoroutine);
  bgmCoroutine = {};
}

void SoundManager::PlayBGM(std::string bgm) {
  // Leaves the current track alone, and also a pending intro-to-loop switch, because it returns
  // before the cancel.
  if (bgm == "none") return;
  eng::AudioSource* src = AudioSourceBGM.get();
  if (bgm == "stop") {
    // Stopping also drops a pending intro-to-loop switch, so a stopped stage stays silent.
    CancelLoopSwitch();
    if (src) src->Stop();
    return;
  }
  // Done before the source check and for unknown keys too; otherwise an earlier intro's timer
  // could replace the music requested now.
  CancelLoopSwitch();
  if (!src) return;
  // Defaults for every key: loop from the beginning. The cases below override them, and an unknown
  // key keeps them along with the clip already set.
  src->SetLoop(true);
  src->SetTime(0.f);
  if (const BgmRow* row = FindBgm(bgm)) {
    switch (row->kind) {
      case BgmKind::Plain:
        src->SetClip(eng::AudioClip::Load(row->path));
        // Replaces the zero set above, after the new clip is in place: "cavaliere" starts 8.5
        // seconds in.
        src->SetTime(row->offset);
        break;
      case BgmKind::Once:
        src->SetClip(eng::AudioClip::Load(row->path));
        src->SetLoop(false);
        break;
      case BgmKind::Intro:
        src->SetClip(eng::AudioClip::Load(row->path));
        // Loaded now so that the loop part is ready at the switch; the loop key's own row has no
        // path to load from.
        nextBgm = eng::AudioClip::Load(row->loopPath);
        src->SetLoop(false);
        // For "CarDuelStart" the routine waits 10.25 seconds and then plays "CarDuelLoop", whose
        // row takes the clip from nextBgm.
        bgmCoroutine = StartRoutine(PlayPart2(std::string(row->loopKey), row->switchAfter));
        break;
      case BgmKind::Loop:
        // Depends on an earlier intro having filled nextBgm; the key itself does not choose the
        // clip.
        src->SetClip(nextBgm);
        break;
    }
  }
  src->Play();
}

// The name is taken by value so that it lives in the coroutine frame across the wait.
eng::Routine SoundManager::PlayPart2(std::string name, float time) {
  co_await eng::Wait{time};
  // Must come before PlayBGM, whose CancelLoopSwitch would otherwise stop the very routine that is
  // making the call.
  bgmCoroutine = {};  // this switch is no longer pending
  PlayBGM(name);
}

// Plays a given clip in a loop, bypassing the key table. A pending switch is dropped so that it
// cannot replace this clip later.
void SoundManager::PlayBgm(eng::AudioClip ac) {
  eng::AudioSource* src = AudioSourceBGM.get();
  CancelLoopSwitch();
  if (!src) return;
  src->SetLoop(true);
  src->SetTime(0.f);
  src->SetClip(ac);
  src->Play();
}

void SoundManager::PauseBGM() {
  if (AudioSourceBGM) AudioSourceBGM->Pause();
}

void SoundManager::PlayGameOverBgm(eng::AudioClip ac) {
  // Returning before the cancel means an empty clip leaves the current music and any pending loop
  // switch as they were.
  if (!ac) return;
  eng::AudioSource* src = AudioSourceBGM.get();
  CancelLoopSwitch();
  if (!src) return;
  src->Stop();
  src->SetLoop(false);
  src->SetTime(0.f);
  src->SetClip(ac);
  src->Play();
}

// The position is accepted but not used, so the place of an effect does not change how it is
// played.
void SoundManager::PlaySE(eng::AudioClip ac, eng::Vec2) {
  if (!ac || !AudioSourceSE) return;
  AudioSourceSE->PlayOneShot(ac);
}

// Clears the flag, waits, then sets it again. If the routine is stopped during the wait, the flag
// stays false until a newer gate finishes.
eng::Routine SoundManager::PlayerGate() {
  playerAudioEnable = false;
  co_await playerWFS;
  playerAudioEnable = true;
  playerCoroutine = {};
}

// Restarts the full wait: with sounds at 0 and 2 seconds, the gate opens at 4.5 seconds, not at
// 2.5.
void SoundManager::ClosePlayerGate() {
  if (playerCoroutine) StopRoutine(playerCoroutine);
  playerCoroutine = StartRoutine(PlayerGate());
}

// Plays whether or not the gate is open, and closes it even when there is no source.
void SoundManager::PlayPlayerAudio(eng::AudioClip se) {
  if (eng::AudioSource* src = AudioSourcePlayer.get()) {
    src->SetClip(se);
    src->Play();
  }
  ClosePlayerGate();
}

// The gated variant: a sound requested while the gate is closed is dropped, not queued.
void SoundManager::PlayPlayerAudioCD(eng::AudioClip se) {
  if (playerAudioEnable) PlayPlayerAudio(se);
}

// Respects the boss gate but does not close it; only PlayBossSEwfs does that.
void SoundManager::PlayBossSE(eng::AudioClip se) {
  if (!bossAudioEnable) return;
  if (eng::AudioSource* src = AudioSourceBoss.get()) {
    src->SetClip(se);
    src->Play();
  }
}

eng::Routine SoundManager::BossGate() {
  bossAudioEnable = false;
  co_await bossWFS;
  bossAudioEnable = true;
  bossCoroutine = {};
}

// Plays regardless of the gate, then holds back PlayBossSE for dur seconds. The newest call
// decides the wait: 5 followed at once by 1 reopens after about 1 second.
void SoundManager::PlayBossSEwfs(eng::AudioClip se, float dur) {
  if (eng::AudioSource* src = AudioSourceBoss.get()) {
    src->SetClip(se);
    src->Play();
  }
  if (bossCoroutine) StopRoutine(bossCoroutine);
  // Set before the routine starts, since BossGate reads its wait from this field.
  bossWFS = eng::Wait{dur};
  bossCoroutine = StartRoutine(BossGate());
}

// Returns a reference to the caller's slot, so the clip is kept there for the next call. A slot
// still empty after loading is tried again next time.
const eng::AudioClip& SoundManager::Cached(eng::AudioClip& slot, const char* path) {
  if (!slot) slot = eng::AudioClip::Load(path);
  return slot;
}

// An id other than 0 or 2 plays whatever mm6se last held, which may also come from PlaySystemBack.
void SoundManager::PlaySystemSE(int id) {
  if (id == 0)
    mm6se = Cached(mm6[0], "Audio/MM6ok");
  else if (id == 2)
    mm6se = Cached(mm6[2], "Audio/MM6select");
  PlaySystemSE(mm6se);
}

void SoundManager::PlaySystemBack() {
  mm6se = Cached(mm6[1], "Audio/MM6menu");
  PlaySystemSE(mm6se);
}

// Sets the clip on the effects source itself, unlike PlaySE, which plays through PlayOneShot.
void SoundManager::PlaySystemSE(eng::AudioClip ac) {
  if (eng::AudioSource* src = AudioSourceSE.get()) {
    src->SetClip(ac);
    src->Play();
  }
}

void SoundManager::PlaySeGround(eng::Vec2 v2) {
  PlaySE(Cached(groundSfx, "Audio/ground"), v2);
}

void SoundManager::PlaySeShield(eng::Vec2 v2) {
  PlaySE(Cached(shieldSfx, "Audio/shield"), v2);
}

void SoundManager::PlaySeGuard(eng::Vec2 v2) {
  static constexpr const char* kGuard[2] = {"Audio/guard", "Audio/guard1"};
  // The number indexes both kGuard and guardSfx, so each slot keeps one path. Another guard sound
  // needs both arrays and this bound extended together.
  guardNum = eng::Random::Range(0, 2);
  PlaySE(Cached(guardSfx[guardNum], kGuard[guardNum]), v2);
}

void SoundManager::PlaySeDamageEnemy(eng::Vec2 v2) {
  PlaySE(Cached(damageEnemySfx, "Audio/damageEnemy"), v2);
}

void SoundManager::RegisterTemplate() {
  // Builds the manager on the given root and hangs each source on its own child object, so the
  // sources belong to the same hierarchy.
  eng::Templates::Register(kTemplatePath, [](eng::Object& root, const nlohmann::json&) {
    auto* m = root.Add<SoundManager>();
    auto source = [&root](const char* name) {
      eng::Object* o = eng::CreateObject(name);
      o->SetParent(&root, false);
      return o->Add<eng::AudioSource>();
    };
    m->AudioSourceBGM = source("AudioSourceBGM");
    m->AudioSourceSE = source("AudioSourceSE");
    m->AudioSourcePlayer = source("AudioSourcePlayer");
    m->AudioSourceBoss = source("AudioSourceBoss");
  });
}

namespace {
// Registered with the program; RegisterTemplate is also callable again at any time.
const bool kTemplateRegistered = (SoundManager::RegisterTemplate(), true);
}  // namespace
