#pragma once
// A typed, read-only view of the parameters a template is built with (a map's "params" or the
// ones a pool passes on). Nothing here throws: a missing key gives the default quietly, a value of
// another kind gives the default and one warning naming the template, the object and the key.
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Object;
}

class TemplateParams {
 public:
  // tpl names the template in warnings; object, when given, is named too (its name at read time).
  TemplateParams(std::string_view tpl, const eng::Object* object, const nlohmann::json& node);

  float Float(std::string_view key, float def) const { return At(key).AsFloat(def); }
  // Whole numbers only, inside int range: 1e20 or 2.5 are of the wrong kind.
  int Int(std::string_view key, int def) const { return At(key).AsInt(def); }
  bool Bool(std::string_view key, bool def) const { return At(key).AsBool(def); }
  std::string String(std::string_view key, std::string_view def = {}) const { return At(key).AsString(def); }
  // [x, y]: a list whose first two items are numbers.
  eng::Vec2 Vec2(std::string_view key, eng::Vec2 def) const { return At(key).AsVec2(def); }

  // The value under a key, of whatever kind (a missing key gives an empty view).
  TemplateParams At(std::string_view key) const;
  // An item of a list view (past the end: an empty view).
  TemplateParams Item(std::size_t i) const;
  // Items of a list view; 0 for anything else.
  std::size_t Size() const;

  bool IsMissing() const;
  bool IsString() const;
  bool IsList() const;
  bool IsObject() const;

  float AsFloat(float def) const;
  int AsInt(int def) const;
  bool AsBool(bool def) const;
  std::string AsString(std::string_view def = {}) const;
  eng::Vec2 AsVec2(eng::Vec2 def) const;
  // A nested object ({"pos": ..., "size": ...}); anything else gives an empty view, with a warning
  // when it is there but of another kind.
  TemplateParams AsObject() const;
  // A list; the same rule.
  TemplateParams AsList() const;

  // Where this view sits ("points[2]"), for messages.
  const std::string& path() const { return path_; }

 private:
  TemplateParams(const TemplateParams& parent, const nlohmann::json* node, std::string path);
  void WrongKind(const char* wanted) const;

  std::string_view tpl_;
  const eng::Object* object_ = nullptr;
  const nlohmann::json* node_ = nullptr;
  std::string path_;
};

using ParamBuilder = std::function<void(eng::Object& root, const TemplateParams& params)>;

// Registers a template whose builder reads its parameters through the view.
void RegisterTemplate(std::string_view path, ParamBuilder build);
