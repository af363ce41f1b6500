#pragma once
// Object templates: named C++ builders registered by resource path ("Player/Jsk").
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Object;

class Template {
 public:
  using Builder = std::function<void(Object& root, const nlohmann::json& params)>;

  Template() = default;
  Template(std::string name, Builder builder);
  Template(std::string name, Builder builder, const nlohmann::json& params);

  bool IsEmpty() const { return !builder_; }
  explicit operator bool() const { return !IsEmpty(); }
  const std::string& name() const { return name_; }
  // An empty object when none were given.
  const nlohmann::json& params() const;
  // Copies of a template share this; two templates of the same name ("A/Spark", "B/Spark") do not.
  const void* identity() const { return identity_.get(); }
  // A copy whose builder sees other parameters (maps place templates with their own).
  Template WithParams(const nlohmann::json& params) const { return Template(name_, builder_, params); }
  void Build(Object& root) const;

 private:
  std::string name_;
  Builder builder_;
  // Shared and never changed, so copies of a template stay cheap; null means no parameters.
  std::shared_ptr<const nlohmann::json> params_;
  std::shared_ptr<const char> identity_;
};

class Templates {
 public:
  // The template's name is the last segment of its path.
  static void Register(std::string_view path, Template::Builder builder);
  static bool Has(std::string_view path);
  // Every registered path, in the order of registration.
  static std::vector<std::string> Paths();
  // Empty template when none is registered under the path.
  static Template Find(std::string_view path);
};

// Creates a copy of a template. An active template runs OnCreate and OnEnable of its components
// before this returns. With a parent, pos is still a world position.
Object* Instantiate(const Template& tpl, Vec3 pos, float rotZ = 0.f, Object* parent = nullptr);
// Keeps the position the builder gave.
Object* Instantiate(const Template& tpl, Object* parent = nullptr);

}  // namespace eng
