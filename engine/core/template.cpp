/*
 * Keeps one process-wide table of object builders keyed by path and turns a template into a live
 * object. Register fills the table and Find hands out copies of its entries. Both Instantiate
 * forms share one helper that creates the root, runs the builder, links the parent and places the
 * result inside a single BeginBuild/EndBuild pair.
 */
#include "engine/core/template.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

Template::Template(std::string name, Builder builder)
    : name_(std::move(name)), builder_(std::move(builder)), identity_(std::make_shared<const char>(0)) {}

Template::Template(std::string name, Builder builder, const nlohmann::json& params)
    : name_(std::move(name)),
      builder_(std::move(builder)),
      params_(std::make_shared<const nlohmann::json>(params)),
      identity_(std::make_shared<const char>(0)) {}

const nlohmann::json& Template::params() const {
  static const nlohmann::json kNone = nlohmann::json::object();
  return params_ ? *params_ : kNone;
}

void Template::Build(Object& root) const {
  if (builder_) builder_(root, params());
}

namespace {
struct Entry {
  std::string path;
  Template tpl;
};
std::vector<Entry>& Registry() {
  static std::vector<Entry> r;
  return r;
}
}  // namespace

void Templates::Register(std::string_view path, Template::Builder builder) {
  std::string p(path);
  // "Player/Jsk" gets the name "Jsk"; a path without a slash is its own name.
  auto slash = p.rfind('/');
  std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  for (auto& e : Registry())
    if (e.path == p) {
      // Replacing in place keeps the path's position in Paths(). Copies handed out earlier keep
      // the old builder and identity.
      e.tpl = Template(name, std::move(builder));
      return;
    }
  Registry().push_back({p, Template(name, std::move(builder))});
}

bool Templates::Has(std::string_view path) {
  for (auto& e : Registry())
    if (e.path == path) return true;
  return false;
}

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (auto& e : Registry()) out.push_back(e.path);
  return out;
}

Template Templates::Find(std::string_view path) {
  for (auto& e : Registry())
    if (e.path == path) return e.tpl;
  return {};
}

namespace {
// Builds a copy with its hooks held back until the placement is done.
template <class Place>
Object* Build(const Template& tpl, Object* parent, Place&& place) {
  // Tested before BeginBuild, so this early return leaves the build depth balanced.
  if (tpl.IsEmpty()) {
    Log::Warning("Instantiate of an empty template");
    return nullptr;
  }
  World& w = CurrentWorld();
  w.BeginBuild();
  Object* root = w.CreateObject(tpl.name());
  tpl.Build(*root);
  if (parent) root->SetParent(parent, false);
  place(*root);
  // When this closes the outermost build, OnCreate and OnEnable run here and see the final parent
  // and position.
  w.EndBuild();
  return root;
}
}  // namespace

Object* Instantiate(const Template& tpl, Object* parent) {
  return Build(tpl, parent, [](Object&) {});
}

Object* Instantiate(const Template& tpl, Vec3 pos, float rotZ, Object* parent) {
  return Build(tpl, parent, [&](Object& root) {
    root.transform().SetPosition(pos);
    // Only z is replaced: a builder's (0, 180, 0) with rotZ 30 becomes (0, 180, 30).
    Vec3 e = root.transform().localEulerAngles();
    root.transform().SetLocalEulerAngles(Vec3(e.x, e.y, rotZ));
  });
}

}  // namespace eng
