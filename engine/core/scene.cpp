/*
 * Keeps a process-wide table of scene definitions and turns load calls into requests for the
 * running Runtime. Loads check the name against the table first, then queue an AsyncLoad; Runtime
 * looks the name up again at the end of a frame and runs the builder there. Index overloads
 * resolve to a name and go through the name versions. Loading and the active-scene queries need a
 * live Runtime, while registering and lookups do not.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {
struct SceneDef {
  std::string name;
  int index;
  Scenes::Builder builder;
};
// Built on first call, so registering from another file's static initializer works.
std::vector<SceneDef>& Defs() {
  static std::vector<SceneDef> defs;
  return defs;
}
const SceneDef* ByName(std::string_view name) {
  for (auto& d : Defs())
    if (d.name == name) return &d;
  return nullptr;
}
// Indices are not kept unique: with duplicates, the earliest entry in the table wins.
const SceneDef* ByIndex(int index) {
  for (auto& d : Defs())
    if (d.index == index) return &d;
  return nullptr;
}
}  // namespace

// A known name is overwritten in place and keeps its position.
void Scenes::Register(std::string name, int buildIndex, Builder builder) {
  for (auto& d : Defs())
    if (d.name == name) {
      d.index = buildIndex;
      d.builder = std::move(builder);
      return;
    }
  Defs().push_back({std::move(name), buildIndex, std::move(builder)});
}
bool Scenes::Has(std::string_view name) {
  return ByName(name) != nullptr;
}
bool Scenes::HasIndex(int buildIndex) {
  return ByIndex(buildIndex) != nullptr;
}
std::string Scenes::NameOf(int buildIndex) {
  auto* d = ByIndex(buildIndex);
  return d ? d->name : std::string();
}
int Scenes::IndexOf(std::string_view name) {
  auto* d = ByName(name);
  return d ? d->index : -1;
}
// Points into the vector, so a later Register can invalidate or change it; copy the builder before
// running it.
const Scenes::Builder* Scenes::Find(std::string_view name) {
  auto* d = ByName(name);
  return d ? &d->builder : nullptr;
}
std::vector<std::string> Scenes::Names() {
  std::vector<std::string> names;
  for (const auto& d : Defs()) names.push_back(d.name);
  std::sort(names.begin(), names.end());
  return names;
}

void LoadScene(std::string_view name) {
  if (!Scenes::Has(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return;
  }
  auto op = std::make_shared<AsyncLoad>();
  op->scene = std::string(name);
  Runtime::Get().RequestScene(op);
}

void LoadScene(int buildIndex) {
  std::string name = Scenes::NameOf(buildIndex);
  if (name.empty()) {
    Log::Error("No scene with build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(name);
}

std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncLoad>();
  op->scene = std::string(name);
  // An unknown name returns an operation already done, with progress still 0, so a caller polling
  // isDone does not wait forever.
  if (!Scenes::Has(name)) {
    Log::Error("Scene '" + op->scene + "' is not registered");
    op->isDone = true;
    return op;
  }
  op->progress = 0.9f;
  Runtime::Get().RequestScene(op);
  return op;
}

std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex) {
  std::string name = Scenes::NameOf(buildIndex);
  if (name.empty()) {
    Log::Error("No scene with build index " + std::to_string(buildIndex));
    auto op = std::make_shared<AsyncLoad>();
    op->isDone = true;
    return op;
  }
  return LoadSceneAsync(name);
}

const std::string& ActiveSceneName() {
  return Runtime::Get().activeScene();
}
int ActiveSceneIndex() {
  return Scenes::IndexOf(Runtime::Get().activeScene());
}

}  // namespace eng
