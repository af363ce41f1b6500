/*
 * Reacts to the character touching scenery: hiding a foreground, launching a jump or handing over
 * a fall. Only objects tagged "Player" count, and the spring and pit then look for PlayerControl
 * on the object or its parents. The foreground alone keeps state between contacts.
 */
#include "shell/stage/stage_props.h"

#include <algorithm>

#include "characters/player_control.h"
#include "shell/stage/stage_triggers.h"

void HideForegroundTrigger::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  eng::Object* who = &other.object();
  for (Inside& i : inside_)
    if (i.who.get() == who) {
      // With two colliders the count goes 1, 2 on entry and 1, 0 on exit, so the foreground
      // changes only at the first and last.
      ++i.colliders;
      return;
    }
  inside_.push_back({who, 1});
  if (eng::Object* f = foregroundObj.get()) f->SetActive(false);
}

void HideForegroundTrigger::OnTriggerExit(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  eng::Object* who = &other.object();
  auto it =
      std::find_if(inside_.begin(), inside_.end(), [who](const Inside& i) { return i.who.get() == who; });
  // An exit with no recorded entry stops here, before the count is touched.
  if (it == inside_.end() || --it->colliders > 0) return;
  inside_.erase(it);
  if (eng::Object* f = foregroundObj.get()) f->SetActive(true);
}

void Jumper::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (eng::Animator* a = animator.get()) a->SetTrigger("Jumper");
  if (auto* pc = other.object().GetInParents<PlayerControl>()) pc->Jumper(JumpPlatformBoost);
}

void Abysm::OnStart() {
  eng::BoxCollider* c = center.get();
  if (!c) return;
  const float w = c->size().x;
  if (eng::BoxCollider* b = bottom.get()) b->SetSize({w, 1.f});
  const float x = transform().position().x;
  for (auto [marker, side] : {std::pair{left.get(), -1.f}, std::pair{right.get(), 1.f}}) {
    if (!marker) continue;
    eng::Vec3 p = marker->transform().position();
    // A pit 10 wide at x 0 puts the markers at -5.5 and 5.5, half a unit beyond its edges.
    marker->transform().SetPosition(eng::Vec3(x + side * (w / 2.f + 0.5f), p.y, 0.f));
  }
}

void Abysm::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  auto* pc = other.object().GetInParents<PlayerControl>();
  if (!pc) return;
  eng::Object* s = startPoint.get();
  eng::Vec3 p = s ? s->transform().position() : transform().position();
  pc->Abysm({p.x, p.y});
}
