#pragma once
// Authoring aid that writes a table back out as JSON text; the game itself never calls it.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>

#include "shell/data/records.h"

// Row types as JSON objects, field by field (found by the JSON library through argument lookup).
template <class T>
requires requires {
  TableFields<T>::list;
}
void to_json(nlohmann::json& j, const T& row) {
  j = nlohmann::json::object();
  std::apply([&](const auto&... f) { ((j[f.key] = row.*(f.member)), ...); }, TableFields<T>::list);
}

class CreateText {
 public:
  // The application's data folder; empty means the working folder.
  static inline std::filesystem::path dataPath;

  // Makes sure dataPath + "/Resources/Data" exists, then writes data as JSON to dataPath + path
  // (the path is appended as given, with no separator added).
  template <class T>
  static void LocalDataCreateText(const T& data, std::string_view path) {
    const std::string base = dataPath.empty() ? "." : dataPath.string();
    CreateDirectory(base + "/Resources/Data");
    WriteText(base + std::string(path), nlohmann::json(data).dump());
  }
  static void CreateDirectory(const std::string& fileName);
  static void WriteText(const std::string& fileName, const std::string& serializedString);
};
