#pragma once
// Content under the assets folder, by path without extension ("Data/AllStageInfo").
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template.h"

namespace eng {

class AudioClip;
class AnimatorController;
class Sprite;

// The typed loaders (clips, sprites, controllers) are defined beside their types, in the
// modules above this one, so this folder depends on none of them.
class Resources {
 public:
  // Longer resource paths are refused.
  static constexpr size_t kMaxPathLength = 1024;
  // Distinct bad paths reported per run; past this they are counted out with one last line.
  static constexpr size_t kMaxPathWarnings = 256;

  // The file for a resource path, trying the extensions in order; nullopt (and one warning)
  // when there is none or the path leaves the assets folder.
  static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                      const std::vector<std::string>& extensions,
                                                      bool warn = true);
  static std::optional<std::string> LoadText(std::string_view path);
  static Template LoadTemplate(std::string_view path);
  // "Bgm/..." or "Audio/...": OGG or WAV; an empty clip and one warning when missing.
  static AudioClip LoadClip(std::string_view path);
  // "Sprites/..." (the prefix may be left out); a labelled placeholder when the file is missing.
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // "Animators/<path>", loaded once per runtime and shared.
  static std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
  // Text fit for a log line: a NUL shows as \0 and other control bytes as \xNN, so the line is
  // never cut short; past about maxBytes the rest becomes "...".
  static std::string Printable(std::string_view text, size_t maxBytes = 200);
  static bool Exists(std::string_view path, const std::vector<std::string>& extensions);
};

}  // namespace eng
