/*
 * Draws a black sprite with a clear centre and scales it over a fighter according to health. The
 * executor adds one effect per fighter; the effect registers itself with the fighter, creates the
 * overlay and hands it a reference back. From then on the overlay drives the ending: its
 * LateUpdate sees full health and calls RemoveBuff, which destroys both overlay and effect.
 */
#include "core/baby_face_effect.h"

#include <cmath>

#include "core/unit.h"

// ---- overlay sprite ----

void GradientCircle::OnCreate() {
  if (!spriteRenderer) spriteRenderer = object().Get<eng::SpriteRenderer>();
  if (eng::SpriteRenderer* sr = spriteRenderer.get())
    sr->SetSprite(CreateGradientCircleWithSquareSprite(512, 512));
}

eng::SpritePtr GradientCircle::CreateGradientCircleWithSquareSprite(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto tex = std::make_shared<eng::Texture2D>(width, height);
  tex->SetName("GradientCircle");
  tex->SetFilterMode(eng::FilterMode::Bilinear);
  tex->SetWrapMode(eng::TextureWrapMode::Clamp);
  const int m = std::min(width, height);
  // The hole's radius in pixels: a 512 sprite with a multiplier of 6 gives 512 / 12, about 42.7.
  const float r = static_cast<float>(m) / (2.f * squareSizeMultiplier);
  const int half = m / 2;
  eng::Color32* px = tex->data();
  for (int i = 0; i < height; ++i) {
    const int dy = i - height / 2;
    for (int j = 0; j < width; ++j) {
      const int dx = j - width / 2;
      eng::Color32 c(0, 0, 0, 0);
      // Only a centred square with the shorter side's length is painted; pixels beyond it stay
      // transparent. The half-open range also fits odd sizes: 5 gives offsets -2 to 2.
      if (dx >= -half && dx < m - half && dy >= -half && dy < m - half) {
        float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        // Alpha rises from 0 at the centre to 1 at the radius. With a hardness of 2, a pixel
        // halfway out gets 0.25.
        float a = d <= r ? std::pow(d / r, gradientHardness) : 1.f;
        c = eng::Color32::FromColor(eng::Color(0, 0, 0, a));
      }
      px[static_cast<size_t>(i) * static_cast<size_t>(width) + static_cast<size_t>(j)] = c;
    }
  }
  tex->Apply();
  return eng::Sprite::Create(tex, eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                             {0.5f, 0.5f}, 100.f);
}

// ---- following overlay ----

void BabyFaceBuff::Launch(eng::Object* _target, BabyFaceEffect* _babyFaceEffect) {
  target = _target;
  player = _target ? _target->Get<Unit>() : nullptr;
  babyFaceEffect = _babyFaceEffect;
  if (_target) transform().SetPosition(_target->transform().position());
}

void BabyFaceBuff::LateUpdate() {
  if (eng::Object* t = target.get()) transform().SetPosition(t->transform().position());
  Unit* u = player.get();
  if (!u) return;
  // A fighter without a health maximum has nothing to restore: the overlay ends as at full health.
  float h = u->MaximumHP > 0 ? static_cast<float>(u->CurrentHP) / static_cast<float>(u->MaximumHP) : 1.f;
  // The exact comparison holds because equal whole numbers divide to exactly 1.
  if (h == 1.f) {
    if (BabyFaceEffect* e = babyFaceEffect.get()) e->RemoveBuff();
    return;
  }
  // The scale runs from 10 at no health to 60 at full health; half health gives 35.
  targetScale = h * 50.f + 10.f;
  eng::Object* circle = gradientCircle.get();
  if (!circle) return;
  // Clamped so that a long frame lands on the target scale and does not overshoot it.
  float t = eng::Clamp(scaleSpeed * eng::Time::deltaTime(), 0.f, 1.f);
  eng::Vec3 s = circle->transform().localScale();
  circle->transform().SetLocalScale(s + (eng::Vec3(targetScale) - s) * t);
}

// ---- effect ----

void BabyFaceEffect::Launch(Unit* target, const eng::Template& babyFaceBuffTemplate) {
  TargetAddBuff(target);
  if (!babyFaceBuffTemplate) return;
  eng::Object* o = eng::Instantiate(babyFaceBuffTemplate, target->transform().position());
  buffgo = o;
  if (BabyFaceBuff* b = o ? o->Get<BabyFaceBuff>() : nullptr) {
    babyFaceBuff = b;
    b->Launch(&target->object(), this);
  }
}

void BabyFaceEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  // The overlay is an object of its own, so destroying the effect alone would leave it behind.
  if (eng::Object* o = buffgo.get()) eng::Destroy(o);
  eng::Destroy(this);
}

void BabyFaceExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  // A fighter that already has the effect keeps it, with no second overlay.
  if (target->object().Get<BabyFaceEffect>()) return;
  target->object().Add<BabyFaceEffect>()->Launch(target, babyFaceBuff);
}
