/*
 * Stroheim::Fire makes or reuses the soldier's object, places it and passes the damage and facing
 * to its StroheimShm. That one stores them and starts a clip; the shots come later, when the
 * clip's AnimFire event reaches the gun. Dialogue and voice are chosen separately in Shout.
 */
#include "characters/joestar/stroheim.h"

#include "core/gunner_velocity.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/read_all_text.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"
#include "shell/stage/dialogue_box.h"

namespace {
// The story part of the stage being played, or -1 when the tables or the row are missing.
int CurrentStagePart() {
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) return -1;
  const auto& stages = tables->AllStageInfo().stageInfos;
  const int id = TempData::GetStageID();
  if (id < 0 || id >= static_cast<int>(stages.size())) return -1;
  return stages[static_cast<size_t>(id)].Part;
}
}  // namespace

void Stroheim::Fire(eng::Vec2 playerV2, bool isFacingRight, bool firstTime, bool fatalStrike) {
  if (!shmGO && shm) shmGO = eng::Instantiate(shm, eng::Vec3(playerV2, 0.f));
  if (eng::Object* o = shmGO.get()) {
    // With the player at x = 10, he stands at 8.5 when facing right and at 11.5 when facing left.
    o->transform().SetPosition(eng::Vec3(playerV2.x + (isFacingRight ? -kBehind : kBehind), playerV2.y, 0.f));
    o->SetActive(true);
    if (StroheimShm* s = o->Get<StroheimShm>()) s->Fire(damage, isFacingRight, firstTime);
  }
  // The fatal line wins when both cases hold; a fatal strike in another story part can still get
  // the first-call line.
  if (fatalStrike && CurrentStagePart() == kFatalPart)
    Shout(1, kLineFatal);
  else if (firstTime)
    Shout(2, kLineFirst);
}

void Stroheim::Shout(size_t clip, int line) {
  if (clip < stroheimSE.size() && stroheimSE[clip]) {
    const eng::Vec3 p = transform().position();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(stroheimSE[clip], {p.x, p.y});
  }
  if (DialogueBox* box = DialogueBox::Instance()) box->StartDialogue(line);
}

StroheimShm::StroheimShm() {
  BindMethod("AnimFire", &StroheimShm::AnimFire);
}

void StroheimShm::Fire(int _dmg, bool isFacingRight, bool firstTime) {
  if (GunnerVelocityDmg* g = gunnerVelocity.get()) g->SetDmg(_dmg);
  facingRight = isFacingRight;
  transform().SetLocalEulerAngles(eng::Vec3(0.f, isFacingRight ? 0.f : 180.f, 0.f));
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play(firstTime ? "Combo" : "Spell");
}

void StroheimShm::AnimFire() {
  GunnerVelocityDmg* g = gunnerVelocity.get();
  if (!g) return;
  // The cast drops the fraction: 2.7 gives 2 and -0.9 gives 0, so a straight shot comes up about
  // twice as often as an angle of 1.
  g->shootAngle = static_cast<int>(eng::Random::Range(-3.f, 3.f));
  g->Fire(facingRight, nullptr);
}
