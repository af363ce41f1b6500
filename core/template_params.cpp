/*
 * Reads template parameters out of a JSON tree through small views, each holding a pointer to one
 * node and the path that led to it. At and Item step to a deeper view; the As readers then check
 * the node's kind and convert it, or fall back to the caller's default. An explicit JSON null
 * reads the same as a missing key. A view owns only its path, so the JSON, the template name and
 * the object must outlive it.
 */
#include "core/template_params.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace {
// One shared null node stands for whatever is absent, so node_ always points at something and the
// readers can use it unchecked.
const nlohmann::json& Missing() {
  static const nlohmann::json kNull;
  return kNull;
}
}  // namespace

TemplateParams::TemplateParams(std::string_view tpl, const eng::Object* object, const nlohmann::json& node)
    : tpl_(tpl), object_(object), node_(&node) {}

TemplateParams::TemplateParams(const TemplateParams& parent, const nlohmann::json* node, std::string path)
    : tpl_(parent.tpl_), object_(parent.object_), node_(node ? node : &Missing()), path_(std::move(path)) {}

TemplateParams TemplateParams::At(std::string_view key) const {
  // The dot is added only below the root: "pos", then "pos.x".
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  // A key asked of a number or a list gives the missing view, so At calls can be chained without
  // checks between them.
  if (!node_->is_object()) return TemplateParams(*this, nullptr, std::move(path));
  auto it = node_->find(key);
  return TemplateParams(*this, it == node_->end() ? nullptr : &*it, std::move(path));
}

TemplateParams TemplateParams::Item(std::size_t i) const {
  std::string path = path_ + "[" + std::to_string(i) + "]";
  // The bounds test must come first: indexing a const JSON array past its end is undefined.
  const bool there = node_->is_array() && i < node_->size();
  return TemplateParams(*this, there ? &(*node_)[i] : nullptr, std::move(path));
}

std::size_t TemplateParams::Size() const {
  // The library's size() gives 1 for a number or a text and the key count for an object, hence the
  // test.
  return node_->is_array() ? node_->size() : 0;
}

bool TemplateParams::IsMissing() const {
  return node_->is_null();
}
bool TemplateParams::IsString() const {
  return node_->is_string();
}
bool TemplateParams::IsList() const {
  return node_->is_array();
}
bool TemplateParams::IsObject() const {
  return node_->is_object();
}

void TemplateParams::WrongKind(const char* wanted) const {
  const std::string who = object_ ? " on '" + object_->name() + "'" : std::string();
  // The object is left out of the key, so objects of one template share it for the same path.
  const std::string key = std::string(tpl_) + "|" + path_;
  eng::Log::WarningOnce("params|" + key, std::string(tpl_) + who + ": parameter \"" + path_ +
                                             "\" should be " + wanted + " (" + node_->type_name() +
                                             " given); the default is kept");
}

float TemplateParams::AsFloat(float def) const {
  if (IsMissing()) return def;
  // Outside float range the conversion itself would be undefined.
  if (!node_->is_number() || !(std::fabs(node_->get<double>()) <= FLT_MAX)) {
    WrongKind("a number");
    return def;
  }
  return static_cast<float>(node_->get<double>());
}

int TemplateParams::AsInt(int def) const {
  if (IsMissing()) return def;
  if (node_->is_number_integer()) {
    // Each integer form is compared in its own type before the cast: 3000000000 is stored
    // unsigned, exceeds INT_MAX and ends in the warning below.
    if (node_->is_number_unsigned()
            ? node_->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
            : node_->get<std::int64_t>() >= INT_MIN && node_->get<std::int64_t>() <= INT_MAX)
      return static_cast<int>(node_->get<std::int64_t>());
  } else if (node_->is_number_float()) {
    const double v = node_->get<double>();
    // 4.0 passes as 4, while 2.5 differs from its rounded value and is refused. The range test
    // precedes the cast, which would be undefined outside int.
    if (v >= INT_MIN && v <= INT_MAX && std::nearbyint(v) == v) return static_cast<int>(v);
  }
  WrongKind("a whole number");
  return def;
}

bool TemplateParams::AsBool(bool def) const {
  if (IsMissing()) return def;
  if (node_->is_boolean()) return node_->get<bool>();
  WrongKind("true or false");
  return def;
}

std::string TemplateParams::AsString(std::string_view def) const {
  if (IsMissing()) return std::string(def);
  if (node_->is_string()) return node_->get<std::string>();
  WrongKind("a text");
  return std::string(def);
}

eng::Vec2 TemplateParams::AsVec2(eng::Vec2 def) const {
  if (IsMissing()) return def;
  auto finite = [](const nlohmann::json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX;
  };
  // One bad component rejects the pair, so the result never mixes given and default values.
  // Further items are ignored: [1, 2, 9] gives (1, 2).
  if (!node_->is_array() || node_->size() < 2 || !finite((*node_)[0]) || !finite((*node_)[1])) {
    WrongKind("[x, y]");
    return def;
  }
  return {static_cast<float>((*node_)[0].get<double>()), static_cast<float>((*node_)[1].get<double>())};
}

TemplateParams TemplateParams::AsObject() const {
  if (!IsMissing() && !IsObject()) WrongKind("an object");
  // After a wrong kind the caller gets an empty view, so reads below it default quietly instead of
  // warning again.
  return TemplateParams(*this, IsObject() ? node_ : nullptr, path_);
}

TemplateParams TemplateParams::AsList() const {
  if (!IsMissing() && !IsList()) WrongKind("a list");
  return TemplateParams(*this, IsList() ? node_ : nullptr, path_);
}

void RegisterTemplate(std::string_view path, ParamBuilder build) {
  // The name is copied into the closure because the view keeps only a string_view, and the build
  // happens after the caller's text may be gone.
  eng::Templates::Register(path, [tpl = std::string(path), build = std::move(build)](
                                     eng::Object& root, const nlohmann::json& params) {
    build(root, TemplateParams(tpl, &root, params));
  });
}
