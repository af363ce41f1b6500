#include "engine/core/object.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace eng {

// ---- Object ----

Object::Object(World& world, std::string name, uint64_t seq)
    : world_(world), name_(std::move(name)), seq_(seq), transform_(*this) {}

Object::~Object() {
  NotifyIdle();
}

void Object::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  world_.Retag(*this, old);
}

void Object::SetActive(bool active) {
  world_.SetActive(*this, active);
}

bool Object::IsPersistent() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void Object::SetParent(Object* parent, bool keepWorld) {
  world_.Reparent(*this, parent, keepWorld);
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Object* Object::FindChild(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (Object* c : cur->children_)
      if (!c->IsDestroyPending() && c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(cur);
}

void Object::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.object_ = this;
  components_.push_back(std::move(c));
  world_.OnAttached(ref);
}

// ---- Component ----

Component::~Component() = default;

uint16_t detail::NextClassId() {
  static std::atomic<uint32_t> next{1};
  const uint32_t id = next.fetch_add(1, std::memory_order_relaxed);
  return id <= UINT16_MAX ? static_cast<uint16_t>(id) : 0;
}

Transform& Component::transform() const {
  return object_->transform();
}

void Component::SetEnabled(bool enabled) {
  object_->world().SetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_->IsActiveInScene() || destroyPending_) {
    Log::Warning("Routine not started: object '" + object_->name() + "' is inactive", object_);
    return {};
  }
  return object_->world().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  object_->world().scheduler().Stop(handle);
}
void Component::StopAllRoutines() {
  object_->world().scheduler().StopAll(*this);
}

void Component::Bind(std::string name, ArgKind kind, std::function<void(const MethodArg&)> fn) {
  InternMethodName(name);  // so that a timed call of it later stores nothing new
  for (auto& b : methods_)
    if (b.name == name) {
      b.kind = kind;
      b.fn = std::make_shared<const std::function<void(const MethodArg&)>>(std::move(fn));
      return;
    }
  methods_.push_back(
      {std::move(name), kind, std::make_shared<const std::function<void(const MethodArg&)>>(std::move(fn))});
}

bool Component::HasMethod(std::string_view name) const {
  for (auto& b : methods_)
    if (b.name == name) return true;
  return false;
}

bool Component::CallMethod(std::string_view name, const MethodArg& arg) {
  for (auto& b : methods_)
    if (b.name == name) {
      auto fn = b.fn;  // the call may bind more methods, or this one anew
      (*fn)(arg);
      return true;
    }
  return false;
}

void Component::Invoke(std::string_view name, float delay) {
  InvokeRepeating(name, delay, -1.f);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  if (!HasMethod(name)) {
    Log::WarningOnce("invoke:" + std::string(name),
                     "Timed call of unknown method '" + std::string(name) + "' ignored", object_);
    return;
  }
  object_->world().scheduler().AddInvoke(*this, name, delay, rate);
}

void Component::CancelInvoke(std::string_view name) {
  if (name.empty()) return;
  object_->world().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
  object_->world().scheduler().CancelInvoke(*this, {});
}
bool Component::IsInvoking(std::string_view name) const {
  return !name.empty() && object_->world().scheduler().IsInvoking(*this, name);
}
bool Component::IsInvoking() const {
  return object_->world().scheduler().IsInvoking(*this, {});
}

// ---- Transform ----

Transform* Transform::parent() const {
  return owner_.parent() ? &owner_.parent()->transform() : nullptr;
}

namespace {
// A turn of `degrees` about one axis (0 x, 1 y, 2 z), with our own sine and cosine so that every
// machine builds the same matrix.
glm::mat4 AxisTurn(float degrees, int axis) {
  const float r = degrees * kDeg2Rad, c = Cos(r), s = Sin(r);
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  glm::mat4 t(1.f);
  t[i][i] = c;
  t[i][j] = s;
  t[j][i] = -s;
  t[j][j] = c;
  return t;
}
}  // namespace

glm::mat4 Transform::RotationMatrix(const Vec3& e) {
  glm::mat4 m(1.f);
  if (e.y != 0.f) m = m * AxisTurn(e.y, 1);
  if (e.x != 0.f) m = m * AxisTurn(e.x, 0);
  if (e.z != 0.f) m = m * AxisTurn(e.z, 2);
  return m;
}

namespace {
bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Unturned(const Vec3& euler) {
  return euler.x == 0.f && euler.y == 0.f && euler.z == 0.f;
}
}  // namespace

const glm::mat4& Transform::BuildLocal() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_);
  // Unturned, the rotation is the identity, and a finite translation times the identity is the
  // translation itself, bit for bit; with an infinity in it the product spreads NaNs, so that case
  // still multiplies.
  const Vec3& p = localPosition_;
  const bool unturned = Unturned(localEuler_);
  if (!unturned || !Finite(p)) m = m * RotationMatrix(localEuler_);
  local_ = glm::scale(m, localScale_);
  localValid_ = true;
  // A zero translation (of either sign) leaves +0 in the last column, and a scale of 1 changes nothing.
  const Vec3& s = localScale_;
  localIdentity_ =
      unturned && p.x == 0.f && p.y == 0.f && p.z == 0.f && s.x == 1.f && s.y == 1.f && s.z == 1.f;
  return local_;
}

// Unturned with a finite position, translate() leaves p + 0 in the last column: each entry adds
// the identity's zeros to one coordinate, which keeps it unless it is a zero, and then the +0 in
// the identity's last column makes it +0. Scaling never touches that column.
glm::vec4 Transform::LocalColumn() const {
  if (localValid_) return local_[3];
  const Vec3& p = localPosition_;
  if (Unturned(localEuler_) && Finite(p)) return glm::vec4(p + 0.f, 1.f);
  return BuildLocal()[3];
}

const glm::mat4& Transform::BuildInverse() const {
  inverse_ = glm::inverse(worldMatrix());
  inverseValid_ = true;
  return inverse_;
}

// Every descendant, whatever its state: a child's cache does not come from its parent's (the
// product is built from the child up, as before caching, so results stay bit for bit the same),
// so a stale parent does not imply stale children.
void Transform::Invalidate() {
  worldValid_ = false;
  inverseValid_ = false;
  positionValid_ = false;
  if (watched_ && !listed_) {
    listed_ = true;
    physicsMoved_.push_back(this);
  }
  for (Object* c : owner_.children()) c->transform().Invalidate();
}

Transform::~Transform() {
  if (listed_) std::erase(physicsMoved_, this);
}

void Transform::WatchForPhysics() {
  watched_ = true;
  if (!listed_) {
    listed_ = true;
    physicsMoved_.push_back(this);
  }
}

void Transform::ClearPhysicsMoved() {
  for (Transform* t : physicsMoved_) t->listed_ = false;
  physicsMoved_.clear();
}

const glm::mat4& Transform::worldMatrix() const {
  if (worldValid_) return world_;
  glm::mat4 m = localMatrix();
  for (const Object* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  world_ = m;
  worldValid_ = true;
  return world_;
}

namespace {
float SnapAngle(double deg) {
  deg = std::fmod(deg, 360.0);
  if (deg < 0) deg += 360.0;
  double r = std::round(deg);
  if (std::fabs(deg - r) < 1e-3) deg = r;
  if (deg >= 360.0) deg -= 360.0;
  return static_cast<float>(deg);
}
float Snap(float v) {
  float r = std::round(v);
  return std::fabs(v - r) < 1e-5f ? r : v;
}
}  // namespace

void Transform::Decompose(const glm::mat4& m, Vec3& pos, Vec3& euler, Vec3& scale) {
  pos = Vec3(m[3]);
  Vec3 c0(m[0]), c1(m[1]), c2(m[2]);
  float sx = glm::length(c0), sy = glm::length(c1), sz = glm::length(c2);
  if (glm::determinant(glm::mat3(m)) < 0.f) sx = -sx;
  scale = Vec3(Snap(sx), Snap(sy), Snap(sz));
  if (sx == 0.f || sy == 0.f || sz == 0.f) {
    euler = Vec3(0);
    return;
  }
  glm::dmat3 r(glm::dvec3(c0 / sx), glm::dvec3(c1 / sy), glm::dvec3(c2 / sz));
  // r[col][row]; rotation = Ry * Rx * Rz.
  double sa = -r[2][1];
  sa = sa > 1 ? 1 : (sa < -1 ? -1 : sa);
  double a = std::asin(sa), b, c;
  if (std::cos(a) > 1e-6) {
    b = std::atan2(r[2][0], r[2][2]);
    c = std::atan2(r[0][1], r[1][1]);
  } else {
    c = 0;
    b = std::atan2(-r[0][2], r[0][0]);
  }
  constexpr double k = 180.0 / 3.14159265358979323846;
  euler = Vec3(SnapAngle(a * k), SnapAngle(b * k), SnapAngle(c * k));
}

// The last column of the world matrix alone: each product up the chain only needs the column
// below it, worked out exactly as the full product works it out, so the result is the same bit
// for bit at a quarter of the cost. Numbers moved every step never build their full matrix.
Vec3 Transform::position() const {
  if (!owner_.parent()) return localPosition_;
  if (worldValid_) return Vec3(world_[3]);
  if (!positionValid_) {
    glm::vec4 c = LocalColumn();
    for (const Object* p = owner_.parent(); p; p = p->parent()) {
      const Transform& pt = p->transform();
      const glm::mat4& m = pt.localMatrix();
      // Times the exact identity, each entry is one coordinate plus zeros, one of them 0 * w = +0
      // for w = 1: a finite column comes out as itself + 0. Pooled objects wait under such parents.
      if (pt.localIdentity_ && c[3] == 1.f && Finite(Vec3(c)))
        c += glm::vec4(0.f);
      else
        c = m[0] * c[0] + m[1] * c[1] + m[2] * c[2] + m[3] * c[3];
    }
    worldPosition_ = c;
    positionValid_ = true;
  }
  return Vec3(worldPosition_);
}

void Transform::SetPosition(const Vec3& p) {
  if (!owner_.parent()) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(Vec3(owner_.parent()->transform().worldInverse() * glm::vec4(p, 1.f)));
}

Vec3 Transform::eulerAngles() const {
  Vec3 p, e, s;
  Decompose(worldMatrix(), p, e, s);
  return e;
}

void Transform::SetEulerAngles(const Vec3& e) {
  if (!owner_.parent()) {
    SetLocalEulerAngles(e);
    return;
  }
  Vec3 p, oldE, s;
  glm::mat4 w = worldMatrix();
  Decompose(w, p, oldE, s);
  glm::mat4 target = glm::translate(glm::mat4(1.f), p) * RotationMatrix(e);
  target = glm::scale(target, s);
  SetWorldMatrix(target);
}

Vec3 Transform::lossyScale() const {
  Vec3 p, e, s;
  Decompose(worldMatrix(), p, e, s);
  return s;
}

Vec3 Transform::right() const {
  return glm::normalize(Vec3(worldMatrix() * glm::vec4(1, 0, 0, 0)));
}
Vec3 Transform::up() const {
  return glm::normalize(Vec3(worldMatrix() * glm::vec4(0, 1, 0, 0)));
}
Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(worldMatrix() * glm::vec4(p, 1));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(worldInverse() * glm::vec4(p, 1));
}
Vec3 Transform::TransformDirection(const Vec3& d) const {
  Vec3 p, e, s;
  Decompose(worldMatrix(), p, e, s);
  return Vec3(RotationMatrix(e) * glm::vec4(d, 0));
}

void Transform::SetWorldMatrix(const glm::mat4& m) {
  glm::mat4 local = owner_.parent() ? owner_.parent()->transform().worldInverse() * m : m;
  Decompose(local, localPosition_, localEuler_, localScale_);
  // Keep plain angles plain: 360 reads back as 0, but a stored -90 stays meaningful as 270.
  Changed();
}

}  // namespace eng
