/*
 * Hands scene switches to the engine, in the background by fixed index or directly by name.
 */
#include "shell/scenes/load_scene.h"

std::shared_ptr<eng::AsyncLoad> LoadScene::Main() {
  return eng::LoadSceneAsync(kMainIndex);
}

std::shared_ptr<eng::AsyncLoad> LoadScene::Level() {
  return eng::LoadSceneAsync(kLevelIndex);
}

void LoadScene::Named(const std::string& sceneName) {
  eng::LoadScene(sceneName);
}
