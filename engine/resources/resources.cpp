#include "engine/resources/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// Resource paths come from tables and maps: keep them inside the assets folder.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  fs::path p{std::string(path)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions,
                                           bool warn) {
  if (!SafeRelative(path)) {
    if (warn)
      Log::WarningOnce("res:" + std::string(path), "Resource path not allowed: '" + std::string(path) + "'");
    return std::nullopt;
  }
  const fs::path& root = Runtime::Get().assetsRoot();
  for (const auto& ext : extensions) {
    fs::path f = root / fs::path(std::string(path) + ext);
    std::error_code ec;
    if (fs::is_regular_file(f, ec)) return f;
  }
  if (warn) Log::WarningOnce("res:" + std::string(path), "Resource not found: '" + std::string(path) + "'");
  return std::nullopt;
}

bool Resources::Exists(std::string_view path, const std::vector<std::string>& extensions) {
  return Resolve(path, extensions, false).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Resolve(path, {".json", ".txt", ""});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Warning("Resource unreadable: '" + std::string(path) + "'");
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Template Resources::LoadTemplate(std::string_view path) {
  Template t = Templates::Find(path);
  if (t.IsEmpty())
    Log::WarningOnce("tpl:" + std::string(path), "Template not found: '" + std::string(path) + "'");
  return t;
}

}  // namespace eng
