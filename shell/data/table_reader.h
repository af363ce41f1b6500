#pragma once
// Reads a table's JSON into its row types field by field, walking each row's TableFields. A field
// of the wrong kind or out of range is logged once with the file and key and keeps its default.
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/resources/json_read.h"
#include "shell/data/records.h"

template <class T>
concept TableRow = requires {
  TableFields<T>::list;
};

class TableReader {
 public:
  explicit TableReader(std::string file) : file_(std::move(file)) {}

  void Read(const nlohmann::json& v, int& out, const std::string& key) {
    if (auto x = eng::JsonRead::Int(v))
      out = *x;
    else
      Reject(key, v, "a whole number in the int range");
  }
  void Read(const nlohmann::json& v, float& out, const std::string& key) {
    if (auto x = eng::JsonRead::Float(v))
      out = *x;
    else
      Reject(key, v, "a number in the float range");
  }
  void Read(const nlohmann::json& v, bool& out, const std::string& key) {
    if (auto x = eng::JsonRead::Bool(v))
      out = *x;
    else
      Reject(key, v, "true or false");
  }
  void Read(const nlohmann::json& v, std::string& out, const std::string& key) {
    if (auto x = eng::JsonRead::String(v))
      out = std::move(*x);
    else
      Reject(key, v, "a string");
  }
  // Row ids are positions, so a bad element keeps its place with the default value.
  template <class T>
  void Read(const nlohmann::json& v, std::vector<T>& out, const std::string& key) {
    if (!v.is_array()) {
      Reject(key, v, "an array");
      return;
    }
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      T item{};
      Read(v[i], item, key + "[" + std::to_string(i) + "]");
      out.push_back(std::move(item));
    }
  }
  template <TableRow T>
  void Read(const nlohmann::json& v, T& out, const std::string& key) {
    if (!v.is_object()) {
      Reject(key, v, "an object");
      return;
    }
    std::apply([&](const auto&... f) { (ReadField(v, out, f, key), ...); }, TableFields<T>::list);
  }

 private:
  template <class R, class M>
  void ReadField(const nlohmann::json& obj, R& row, const TableField<R, M>& f, const std::string& at) {
    auto it = obj.find(f.key);
    if (it == obj.end()) return;  // a missing key leaves the zero value
    Read(*it, row.*(f.member), at.empty() ? std::string(f.key) : at + "." + f.key);
  }
  void Reject(const std::string& key, const nlohmann::json& v, const char* wanted) {
    eng::JsonRead::Reject(file_, key, v, wanted);
  }
  std::string file_;
};
