#pragma once
// Scenes are C++ builders registered by name and build index.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scenes {
 public:
  using Builder = std::function<void()>;
  static void Register(std::string name, int buildIndex, Builder builder);
  static bool Has(std::string_view name);
  static bool HasIndex(int buildIndex);
  // Name of the scene with this build index; empty if none.
  static std::string NameOf(int buildIndex);
  static int IndexOf(std::string_view name);
  static const Builder* Find(std::string_view name);
  // Every registered name, sorted.
  static std::vector<std::string> Names();
};

// A background load: the switch waits until allowActivation is set.
struct AsyncLoad {
  std::string scene;
  bool allowActivation = true;
  bool isDone = false;
  float progress = 0.f;  // 0.9 while waiting for activation, 1 when switched
};

// Switch at the end of the current frame.
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
const std::string& ActiveSceneName();
int ActiveSceneIndex();

}  // namespace eng
