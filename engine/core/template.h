#pragma once
// Object templates: named C++ builders registered by resource path ("Player/Jsk").
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class Object;

class Template {
 public:
  using Builder = std::function<void(Object& root, const nlohmann::json& params)>;

  Template() = default;
  Template(std::string name, Builder builder, nlohmann::json params = nlohmann::json::object())
      : name_(std::move(name)),
        builder_(std::move(builder)),
        params_(std::move(params)),
        identity_(std::make_shared<const char>(0)) {}

  bool IsEmpty() const { return !builder_; }
  explicit operator bool() const { return !IsEmpty(); }
  const std::string& name() const { return name_; }
  const nlohmann::json& params() const { return params_; }
  // Copies of a template share this; two templates of the same name ("A/Spark", "B/Spark") do not.
  const void* identity() const { return identity_.get(); }
  // A copy whose builder sees other parameters (maps place templates with their own).
  Template WithParams(nlohmann::json params) const { return Template(name_, builder_, std::move(params)); }
  void Build(Object& root) const {
    if (builder_) builder_(root, params_);
  }

 private:
  std::string name_;
  Builder builder_;
  nlohmann::json params_ = nlohmann::json::object();
  std::shared_ptr<const char> identity_;
};

class Templates {
 public:
  // The template's name is the last segment of its path.
  static void Register(std::string_view path, Template::Builder builder);
  static bool Has(std::string_view path);
  // Empty template when none is registered under the path.
  static Template Find(std::string_view path);
};

// Creates a copy of a template. An active template runs OnCreate and OnEnable of its components
// before this returns. With a parent, pos is still a world position.
Object* Instantiate(const Template& tpl, Vec3 pos, float rotZ = 0.f, Object* parent = nullptr);
// Keeps the position the builder gave.
Object* Instantiate(const Template& tpl, Object* parent = nullptr);

}  // namespace eng
