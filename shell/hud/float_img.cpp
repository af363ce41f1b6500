#include "shell/hud/float_img.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/text_mesh.h"
#include "shell/data/options_sl.h"
#include "shell/hud/hud_content.h"

namespace {
// A body's longest travel in one step, as the physics caps it.
constexpr float kMaxStep = 2.f;
constexpr float kMaxStepSquared = kMaxStep * kMaxStep;

constexpr eng::Color Rgb(int r, int g, int b) {
  return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

using Motion = FloatNumberStyle::Motion;
constexpr eng::Color kWhite = Rgb(255, 255, 255);
constexpr eng::Color kBlack = Rgb(0, 0, 0);
constexpr eng::Color kFlame = Rgb(232, 208, 32);
constexpr eng::Color kEmber = Rgb(224, 80, 0);
constexpr eng::Color kBlood = Rgb(176, 16, 48);
constexpr eng::Color kLilac = Rgb(192, 176, 255);

const FloatNumberStyle kStyles[] = {
    {-2, "GUARD", Motion::Rise, false, kWhite, kWhite, kBlack},
    {-1, "MISS", Motion::Rise, false, kWhite, kWhite, kBlack},
    {0, nullptr, Motion::Rise, false, kWhite, kWhite, kBlack},                         // NormalDamage
    {1, nullptr, Motion::Rise, false, Rgb(255, 200, 184), kEmber, kBlack},             // DamagePlayer
    {2, nullptr, Motion::Rise, false, Rgb(160, 255, 200), Rgb(72, 160, 104), kBlack},  // Heal
    {3, nullptr, Motion::Burst, true, kWhite, kWhite, kBlack},                         // Crit
    {4, nullptr, Motion::Toss, false, kFlame, kFlame, kEmber},                         // Burn
    {5, nullptr, Motion::Toss, false, kLilac, kLilac, Rgb(96, 16, 160)},               // Poison
    {6, nullptr, Motion::Toss, false, kEmber, kEmber, kBlood},                         // Bleed
    {7, nullptr, Motion::Burst, true, kEmber, kEmber, kBlood},                         // BleedCrit
    {8, nullptr, Motion::Burst, true, kFlame, kFlame, kEmber},                         // BurnCrit
};
}  // namespace

void FloatImg::OnStart() {
  isOn = OptionsSL::GetOptions("FloatImg") == 1;
}

void FloatImg::FloatNumber(eng::Vec3 position, int type, int num) {
  if (!isOn) return;
  SimpleObjectPooler* pool = objectPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  if (!o) return;
  go = o;
  o->transform().SetPosition(position);
  o->SetActive(true);
  if (auto* n = o->Get<::FloatNumber>()) n->Fire(type, num);
}

const FloatNumberStyle* FloatNumber::StyleOf(int type) {
  for (const FloatNumberStyle& s : kStyles)
    if (s.type == type) return &s;
  return nullptr;
}

void FloatNumber::Fire(int type, int num) {
  if (eng::Animator* a = anim.get()) a->Play("on");
  const FloatNumberStyle* style = StyleOf(type);
  eng::TextMesh* tm = textMesh.get();
  if (tm) tm->SetText(style && style->word ? style->word : std::to_string(num));
  if (!style) return;  // an unknown kind keeps the look the pooled number had
  switch (style->motion) {
    case Motion::Rise:
      Kinematic05();
      break;
    case Motion::Toss:
      Dynamic110();
      break;
    case Motion::Burst:
      Dynamic215();
      break;
  }
  if (style->big)
    FontSize1();
  else
    FontSize();
  if (tm) {
    tm->SetColorGradient(eng::ColorGradient::Vertical(style->top, style->bottom));
    tm->SetOutlineColor(style->outline);
  }
}

void FloatNumber::Kinematic05() {
  if (FloatMover* b = body2d.get()) {
    b->SetBodyType(eng::BodyType::Kinematic);
    b->SetVelocity({0.f, 5.f});
  }
}

void FloatNumber::Dynamic110() {
  if (FloatMover* b = body2d.get()) {
    b->SetBodyType(eng::BodyType::Dynamic);
    b->SetVelocity({1.f, 10.f});
  }
}

void FloatNumber::Dynamic215() {
  if (FloatMover* b = body2d.get()) {
    b->SetBodyType(eng::BodyType::Dynamic);
    b->SetVelocity({static_cast<float>(eng::Random::Range(-2, 2)), 15.f});
  }
}

// Steps every live mover once per fixed step, just before the physics step. Each mover keeps its
// slot from its start to its end (a freed slot goes to the next new mover), so the walk follows
// the slots, mostly the order the movers lie in memory; one bit per slot says which are in the air.
class FloatMoverSteps : public eng::Service {
 public:
  explicit FloatMoverSteps(eng::Runtime&) {
    movers_.reserve(kRoom);
    live_.reserve(kRoom / 64);
  }
  int ServiceOrder() const override { return -20; }  // before the physics world's step
  void OnPhysicsStep() override {
    for (size_t w = 0; w < live_.size(); ++w)
      for (uint64_t bits = live_[w]; bits; bits &= bits - 1) {
        FloatMover* m = movers_[w * 64 + static_cast<size_t>(std::countr_zero(bits))];
        if (m->IsActiveAndEnabled()) m->Step();
      }
  }

  void Join(FloatMover& m) {
    if (m.slot_ == FloatMover::kNoSlot) {
      if (!free_.empty()) {
        m.slot_ = free_.back();
        free_.pop_back();
        movers_[m.slot_] = &m;
      } else {
        m.slot_ = movers_.size();
        movers_.push_back(&m);
        if (live_.size() * 64 < movers_.size()) live_.push_back(0);
      }
    }
    live_[m.slot_ >> 6] |= uint64_t{1} << (m.slot_ & 63);
  }
  void Leave(FloatMover& m) { live_[m.slot_ >> 6] &= ~(uint64_t{1} << (m.slot_ & 63)); }
  void Forget(FloatMover& m) {
    Leave(m);
    movers_[m.slot_] = nullptr;
    free_.push_back(m.slot_);
    m.slot_ = FloatMover::kNoSlot;
  }

 private:
  static constexpr size_t kRoom = 4096;  // a heavy fight's pool of numbers without growing
  std::vector<FloatMover*> movers_;
  std::vector<uint64_t> live_;
  std::vector<size_t> free_;
};

void FloatMover::OnStart() {
  begun_ = true;
  Join();
}

void FloatMover::OnEnable() {
  if (begun_) Join();
}

// Created at a mover's start (never inside a phase that walks the services), found afterwards.
void FloatMover::Join() {
  if (eng::Runtime* rt = eng::Runtime::Current()) rt->GetService<FloatMoverSteps>().Join(*this);
}

void FloatMover::Leave(bool forever) {
  if (slot_ == kNoSlot) return;
  FloatMoverSteps* steps = nullptr;
  if (eng::Runtime* rt = eng::Runtime::Current()) steps = rt->FindService<FloatMoverSteps>();
  if (!steps) {
    slot_ = kNoSlot;  // the runtime is going: nothing left to step
    return;
  }
  if (forever)
    steps->Forget(*this);
  else
    steps->Leave(*this);
}

// The same float operations in the same order as the physics step on a body of mass 1 with no
// shapes, damping or forces: velocity first, then position, a step's travel capped at 2 units.
void FloatMover::Step() {
  if (type_ == eng::BodyType::Static) return;
  const float h = eng::Time::fixedDeltaTime();
  if (type_ == eng::BodyType::Dynamic) velocity_ += h * eng::Physics::gravity();
  eng::Vec2 step = h * velocity_;
  if (glm::dot(step, step) > kMaxStepSquared) velocity_ *= kMaxStep / std::sqrt(glm::dot(step, step));
  eng::Transform& t = transform();
  const eng::Vec3 p = t.position();
  t.SetPosition(eng::Vec3(eng::Vec2(p) + h * velocity_, p.z));
}

void FloatNumber::FontSize() {
  if (eng::TextMesh* tm = textMesh.get()) tm->SetFontSize(0.6f);
}

void FloatNumber::FontSize1() {
  if (eng::TextMesh* tm = textMesh.get()) tm->SetFontSize(1.f);
}

namespace {
// The templates live with the spawner, which the fighters always link.
const bool kHudContentRegistered = (RegisterHudContent(), true);
}  // namespace
