#include "engine/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// Resource paths come from tables and maps: keep them inside the assets folder. A NUL would cut
// the path short at the system call, so it is refused too.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos) return false;
  fs::path p{std::string(path)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// After links are followed, the file must still lie under the assets folder.
bool InsideRoot(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  fs::path real = fs::canonical(file, ec);
  if (ec) return false;
  fs::path base = fs::canonical(root, ec);
  if (ec) return false;
  auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
  return b == base.end();
}

// Printable form for the log: a NUL shows as "\\0".
std::string Shown(std::string_view path) {
  std::string s;
  for (char c : path) s += c == '\0' ? std::string("\\0") : std::string(1, c);
  return s;
}
}  // namespace

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions,
                                           bool warn) {
  const fs::path& root = Runtime::Get().assetsRoot();
  std::error_code ec;
  if (!fs::is_directory(root, ec))
    Log::WarningOnce("res:root:" + root.string(), "The assets folder '" + root.string() +
                                                      "' is missing: every resource falls back to a default");
  if (!SafeRelative(path)) {
    if (warn) Log::WarningOnce("res:" + Shown(path), "Resource path not allowed: '" + Shown(path) + "'");
    return std::nullopt;
  }
  for (const auto& ext : extensions) {
    fs::path f = root / fs::path(std::string(path) + ext);
    if (!fs::is_regular_file(f, ec)) continue;
    if (InsideRoot(f, root)) return f;
    if (warn)
      Log::WarningOnce("res:" + std::string(path), "Resource path not allowed: '" + std::string(path) +
                                                       "' links outside the assets folder");
    return std::nullopt;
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
