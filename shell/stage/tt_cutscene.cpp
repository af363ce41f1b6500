#include "shell/stage/tt_cutscene.h"

#include <nlohmann/json.hpp>

#include "characters/player_control.h"
#include "core/ai.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

void TTCutscene::OnStart() {
  if (boss || bossName.empty()) return;
  if (eng::Object* o = eng::FindByName(bossName)) boss = o->Get<AI>();
  if (!boss) eng::Log::Warning("TTCutscene: no boss named '" + bossName + "'", &object());
}

void TTCutscene::OnTriggerEnter(eng::Collider& c) {
  if (alreadyTriggered || !c.object().CompareTag("Player")) return;
  alreadyTriggered = true;
  AI* b = boss.get();
  if (!Cutscene) {
    if (b) b->BossIntroRebirth();
    return;
  }
  if (b) b->BossIntro();
  if (auto* pc = c.object().Get<PlayerControl>()) pc->Cutscene();
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play("Intro");
}

void TTCutscene::RegisterTemplate() {
  eng::Templates::Register(kTemplatePath, [](eng::Object& root, const nlohmann::json& params) {
    root.SetName("TTCutscene");
    eng::Vec2 size{1.f, 10.f};
    if (auto s = params.find("size"); s != params.end() && s->is_array() && s->size() == 2)
      size = {(*s)[0].get<float>(), (*s)[1].get<float>()};
    root.Add<eng::BoxCollider>(size)->SetTrigger(true);
    auto* t = root.Add<TTCutscene>();
    t->bossName = params.value("boss", std::string());
    t->Cutscene = params.value("cutscene", true);
  });
}

namespace {
const bool kRegistered = (TTCutscene::RegisterTemplate(), true);
}  // namespace
