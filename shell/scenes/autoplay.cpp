#include "shell/scenes/autoplay.h"

#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

#include "characters/player_control.h"
#include "core/ai.h"
#include "core/unit.h"
#include "engine/anim/animator.h"
#include "engine/core/state_hash.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/level_scene.h"
#include "shell/stage/game_timer.h"
#include "shell/stage/level_manager.h"
#include "vehicle/car_duel_manager.h"
#include "vehicle/vehicle_controller.h"

namespace {

// Notes which stage-end event came first, as the stage director does.
class AutoplayWatch : public eng::Component {
 public:
  std::string outcome;
  void OnEnable() override {
    victory_ = LevelManager::onVictory.Join(this, [this] { Note("victory"); });
    victory5_ = LevelManager::onVictorySec5.Join(this, [this] { Note("victory"); });
    lose_ = LevelManager::onLose.Join(this, [this] { Note("defeat"); });
  }
  void OnDisable() override {
    LevelManager::onVictory.Leave(victory_);
    LevelManager::onVictorySec5.Leave(victory5_);
    LevelManager::onLose.Leave(lose_);
  }

 private:
  void Note(const char* what) {
    if (outcome.empty()) outcome = what;
  }
  eng::Event<>::Token victory_ = 0, victory5_ = 0, lose_ = 0;
};

void AddUnit(eng::StateHash& h, const Unit& u) {
  h.Add(u.object().name());
  h.Add(u.Position2D());
  if (const eng::Body* b = u.object().Get<eng::Body>()) h.Add(b->velocity());
  h.Add(u.CurrentHP).Add(u.MaximumHP).Add(u.isFacingRight);
  if (const eng::Animator* a = u.animator.get()) h.Add(a->CurrentStateName()).Add(a->NormalizedTime());
  if (const AI* ai = dynamic_cast<const AI*>(&u))
    h.Add(static_cast<int>(ai->currentAction))
        .Add(ai->actionStep)
        .Add(ai->actionSelect)
        .Add(ai->currentState);
}

// The card goes to the character as soon as the stage has placed him.
bool GiveRiskCard(int card) {
  eng::Object* o = eng::FindWithTag("Player");
  PlayerControl* p = o ? o->Get<PlayerControl>() : nullptr;
  if (!p) return false;
  p->GetRiskCard(card);
  return true;
}

}  // namespace

uint64_t AutoplayFrameHash() {
  eng::StateHash h;
  h.Add(eng::Time::frameCount()).Add(eng::Time::time());
  const eng::World& world = eng::CurrentWorld();
  world.ForEachFound<Unit>([&h](const Unit& u) { AddUnit(h, u); });
  world.ForEachWithTag("Bullet", [&h](const eng::Object& b) {
    eng::Vec3 p = b.transform().position();
    h.Add(b.name()).Add(eng::Vec2(p.x, p.y));
  });
  if (const GameTimer* t = GameTimer::Instance()) h.Add(t->clearTime).Add(t->timing);
  for (const VehicleController* c : eng::FindAll<VehicleController>()) {
    const eng::Vec3 p = c->transform().position();
    h.Add(eng::Vec2(p.x, p.y)).Add(c->eulerAngles).Add(c->speedCur);
  }
  if (const CarDuelManager* d = CarDuelManager::IfActive()) h.Add(d->scoreBlue).Add(d->scoreRed);
  return h.value();
}

AutoplayBot::AutoplayBot(uint32_t seed)
    : hopEvery_(90 + static_cast<int>(seed % 7u) * 15), beat_(static_cast<int>(seed % 3u)), held_(512, 0) {}

void AutoplayBot::Step(int frame) {
  if (DriveCar()) return;
  eng::Object* player = eng::FindWithTag("Player");
  Unit* self = player ? player->Get<Unit>() : nullptr;
  if (!self || !self->IsAlive()) {
    ReleaseAll();
    return;
  }
  const eng::Vec2 me = self->Position2D();
  const AI* foe = Nearest(me);
  const float dx = foe ? foe->Position2D().x - me.x : 1.f;  // nobody yet: walk on
  const bool close = foe && !foe->sleep && std::fabs(dx) < 2.2f;
  // Walk up; once close, a tap turns the character round when the foe stands behind.
  const bool turn = close && ((dx > 0.f) != self->isFacingRight);
  Set(eng::KeyCode::D, (!close || turn) && dx > 0.f);
  Set(eng::KeyCode::A, (!close || turn) && dx < 0.f);
  Set(eng::KeyCode::J, close && (frame + beat_) % 6 < 3);
  // A foe that hovers overhead outside any move of its own is met in the air: a jump, and a second
  // one on the way up. One that only leaps or flies a move is waited for on the ground.
  const bool up = foe && foe->currentAction == AI::Action::none && foe->Position2D().y - me.y > kOverhead;
  overhead_ = up ? overhead_ + 1 : 0;
  const bool hovering = close && overhead_ > kHoverFrames;
  Set(eng::KeyCode::K, foe && !foe->sleep && (frame % hopEvery_ < 3 || (hovering && frame % 20 < 2)));
  Set(eng::KeyCode::I, close && frame % 50 < 2);  // the mana skill whenever the bar allows
}

bool AutoplayBot::DriveCar() {
  const CarDuelManager* duel = CarDuelManager::IfActive();
  if (!duel) return false;
  const eng::Object* mine = duel->go.get();
  const eng::Object* theirs = duel->go1.get();
  const VehicleController* car = mine ? mine->Get<VehicleController>() : nullptr;
  const eng::Body* body = car ? car->rb.get() : nullptr;
  float input = 0.f;
  if (body && theirs && !duel->firstBlood) {
    const float dx = theirs->transform().position().x - mine->transform().position().x;
    if (!car->safe) {
      // Off its wheels: level the car, easing off early so that the spin does not carry it past.
      const float tilt = car->eulerAngles > 180.f ? car->eulerAngles - 360.f : car->eulerAngles;
      const float ahead = tilt + body->angularVelocity() * kLookAhead;
      input = std::fabs(ahead) < kLevelEnough ? 0.f : (ahead > 0.f ? -1.f : 1.f);
    } else if (std::fabs(dx) < kChargeDistance) {
      input = dx > 0.f ? 1.f : -1.f;  // let the computer come, then meet it
    }
  }
  Set(eng::KeyCode::D, input > 0.f);
  Set(eng::KeyCode::A, input < 0.f);
  return true;
}

void AutoplayBot::ReleaseAll() {
  for (eng::KeyCode k : {eng::KeyCode::A, eng::KeyCode::D, eng::KeyCode::J, eng::KeyCode::K, eng::KeyCode::I})
    Set(k, false);
}

const AI* AutoplayBot::Nearest(eng::Vec2 me) {
  // An awake foe comes before a sleeping one, one within reach before one hanging far overhead,
  // and a foe without a body to strike not at all: none of those may pull the player off the fight.
  struct Pick {
    const AI* ai = nullptr;
    bool asleep = true, high = true;
    float d = 0.f;
  } best;
  eng::CurrentWorld().ForEachWithTag("AI", [&](const eng::Object& o) {
    const AI* ai = o.Get<AI>();
    if (!ai || !ai->IsAlive() || !ai->boxCollider2D) return;
    const eng::Vec2 p = ai->Position2D();
    const Pick c{ai, ai->sleep, p.y - me.y >= kOutOfReach, std::fabs(p.x - me.x)};
    if (!best.ai || std::tie(c.asleep, c.high, c.d) < std::tie(best.asleep, best.high, best.d)) best = c;
  });
  return best.ai;
}

void AutoplayBot::Set(eng::KeyCode k, bool down) {
  const size_t i = static_cast<size_t>(k);
  if (i >= held_.size() || down == (held_[i] != 0)) return;
  held_[i] = down ? 1 : 0;
  if (down)
    eng::Input::Press(k);
  else
    eng::Input::Release(k);
}

AutoplayResult RunAutoplay(eng::Runtime& runtime, const AutoplayOptions& options) {
  eng::Random::Seed(options.seed);
  TempData::InitLevel(0, options.stage);
  TempData::SetCharacterID(options.character);
  runtime.LoadSceneNow(LevelScene::kName);
  auto* watch = eng::CreateObject("AutoplayWatch")->Add<AutoplayWatch>();
  eng::Ref<AutoplayWatch> watchRef(watch);

  AutoplayBot bot(options.seed);
  eng::StateHash run;
  AutoplayResult r;
  int endFrame = -1;
  const int kAfterEnd = 50;  // a second after the stage ends, to see it settle
  bool cardGiven = options.riskCard < 0;
  for (int f = 0; f < options.frames; ++f) {
    if (!cardGiven) cardGiven = GiveRiskCard(options.riskCard);
    bot.Step(f);
    runtime.StepFrames(1);
    run.Add(AutoplayFrameHash());
    r.frames = f + 1;
    AutoplayWatch* w = watchRef.get();
    if (endFrame < 0 && w && !w->outcome.empty()) endFrame = f;
    if (endFrame >= 0 && f - endFrame >= kAfterEnd) break;
  }
  bot.ReleaseAll();
  if (AutoplayWatch* w = watchRef.get(); w && !w->outcome.empty()) r.outcome = w->outcome;
  if (const GameTimer* t = GameTimer::Instance()) r.clearTime = t->clearTime;
  r.hash = run.value();
  return r;
}

std::string FormatAutoplay(const AutoplayOptions& o, const AutoplayResult& r) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
  return "autoplay stage=" + std::to_string(o.stage) + " character=" + std::to_string(o.character) +
         " seed=" + std::to_string(o.seed) + (o.riskCard >= 0 ? " card=" + std::to_string(o.riskCard) : "") +
         " outcome=" + r.outcome + " frames=" + std::to_string(r.frames) +
         " clear=" + eng::FormatFloat(r.clearTime) + " hash=" + hash;
}
