/*
 * Turns parsed JSON values into optional C++ values, giving nullopt when the kind or the range is
 * wrong. A loader that gets nullopt can hand the value to Reject, which words its warning through
 * Describe. Depth stands apart: it measures nesting, so a loader can refuse a value before doing
 * anything recursive with it.
 */
#include "engine/resources/json_read.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng {
using nlohmann::json;

std::optional<int> JsonRead::Int(const json& v) {
  // is_number_integer also holds for unsigned values, so this test must come first. Read as
  // signed, 18446744073709551615 would become -1 and pass the range check below.
  if (v.is_number_unsigned()) {
    auto u = v.get<json::number_unsigned_t>();
    if (u <= static_cast<json::number_unsigned_t>(INT_MAX)) return static_cast<int>(u);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    auto i = v.get<json::number_integer_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    return std::nullopt;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined.
    if (std::isfinite(d) && d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0)
      return static_cast<int>(d);
  }
  return std::nullopt;
}

std::optional<float> JsonRead::Float(const json& v) {
  // Large integers are accepted but rounded to the nearest float: 16777217 becomes 16777216.
  if (v.is_number_unsigned()) return static_cast<float>(v.get<json::number_unsigned_t>());
  if (v.is_number_integer()) return static_cast<float>(v.get<json::number_integer_t>());
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
  }
  return std::nullopt;
}

std::optional<bool> JsonRead::Bool(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  return std::nullopt;
}

std::optional<std::string> JsonRead::String(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  return std::nullopt;
}

int JsonRead::Depth(const json& v, int limit) {
  // Each entry pairs a value with the number of containers around it. For [[1]] the outer array
  // raises deepest to 1, the inner one to 2, and the number is skipped.
  std::vector<std::pair<const json*, int>> todo{{&v, 0}};
  int deepest = 0;
  while (!todo.empty()) {
    auto [j, d] = todo.back();
    todo.pop_back();
    if (!j->is_structured()) continue;
    if (d + 1 > deepest) deepest = d + 1;
    if (deepest > limit) return limit + 1;
    for (const json& child : *j) todo.emplace_back(&child, d + 1);
  }
  return deepest;
}

std::string JsonRead::Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      // Only numbers are dumped, so a message never carries the contents of a string or a
      // container.
      return "the number " + v.dump();
    default:
      return "an unusable value";
  }
}

void JsonRead::Reject(std::string_view file, std::string_view key, const json& value,
                      std::string_view wanted) {
  const std::string f(file), k(key);
  Log::WarningOnce("json:" + f + ":" + k, "'" + f + "': field '" + k + "' is " + Describe(value) + ", not " +
                                              std::string(wanted) + "; its default is kept");
}

}  // namespace eng
