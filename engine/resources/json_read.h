#pragma once
// Typed reads of JSON values for loaders: kinds and ranges are checked, nothing is coerced
// (3.7, true or 1e10 are not ints; 1e300 is not a float). A refused field keeps its default.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class JsonRead {
 public:
  // How deep a loader lets arrays and objects nest; copying or printing a value recurses.
  static constexpr int kMaxDepth = 32;

  // A whole number that fits an int; 3.0 counts, 3.7 does not.
  static std::optional<int> Int(const nlohmann::json& v);
  // A finite number that fits a float.
  static std::optional<float> Float(const nlohmann::json& v);
  static std::optional<bool> Bool(const nlohmann::json& v);
  static std::optional<std::string> String(const nlohmann::json& v);
  // How deeply arrays and objects nest in v (a number or string is 0, [] is 1), counted without
  // recursion; the count stops at limit + 1.
  static int Depth(const nlohmann::json& v, int limit = kMaxDepth);
  // What the value is, for messages: "a string", "the number 3.7", "an array".
  static std::string Describe(const nlohmann::json& v);
  // One warning per file and key: the value was refused, the default kept.
  static void Reject(std::string_view file, std::string_view key, const nlohmann::json& value,
                     std::string_view wanted);
};

}  // namespace eng
