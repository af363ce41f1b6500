#include "engine/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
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
  if (path.find('\0') != std::string_view::npos || path.size() > Resources::kMaxPathLength) return false;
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

// Paths already reported in this run. Content can name any number of distinct bad paths, so the
// set stops growing at a bound and one last line says that the rest go unreported.
class PathWarnings : public Service {
 public:
  explicit PathWarnings(Runtime&) {}

  void Warn(std::string_view path, std::string_view what) {
    // Long paths are remembered by a prefix and a hash, so each entry stays small.
    std::string key = path.size() <= kKeepWhole ? std::string(path)
                                                : std::string(path.substr(0, kKeepWhole)) + "#" +
                                                      std::to_string(std::hash<std::string_view>{}(path));
    if (seen_.contains(key)) return;
    if (seen_.size() >= Resources::kMaxPathWarnings) {
      if (!full_)
        Log::Warning("More than " + std::to_string(Resources::kMaxPathWarnings) +
                     " resource paths were missing or not allowed; the rest are not listed");
      full_ = true;
      return;
    }
    seen_.insert(std::move(key));
    Log::Warning(what);
  }

 private:
  static constexpr size_t kKeepWhole = 160;
  std::set<std::string, std::less<>> seen_;
  bool full_ = false;
};

void Warn(std::string_view path, std::string_view what) {
  Runtime::Get().GetService<PathWarnings>().Warn(path, what);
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
    if (warn) Warn(path, "Resource path not allowed: '" + Resources::Printable(path) + "'");
    return std::nullopt;
  }
  for (const auto& ext : extensions) {
    fs::path f = root / fs::path(std::string(path) + ext);
    if (!fs::is_regular_file(f, ec)) continue;
    if (InsideRoot(f, root)) return f;
    if (warn)
      Warn(path,
           "Resource path not allowed: '" + Resources::Printable(path) + "' links outside the assets folder");
    return std::nullopt;
  }
  if (warn) Warn(path, "Resource not found: '" + Resources::Printable(path) + "'");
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

std::string Resources::Printable(std::string_view text, size_t maxBytes) {
  static const char* kHex = "0123456789abcdef";
  std::string s;
  size_t i = 0;
  for (; i < text.size() && s.size() < maxBytes; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) {
      s += "\\0";
    } else if (c < 0x20 || c == 0x7f) {
      s += "\\x";
      s += kHex[c >> 4];
      s += kHex[c & 15];
    } else {
      s += static_cast<char>(c);
    }
  }
  if (i < text.size()) {
    // Never end inside a UTF-8 sequence.
    size_t lead = s.size();
    while (lead > 0 && (static_cast<unsigned char>(s[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const auto c = static_cast<unsigned char>(s[lead - 1]);
      const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (s.size() - (lead - 1) < len) s.resize(lead - 1);
    }
    s += "...";
  }
  return s;
}

Template Resources::LoadTemplate(std::string_view path) {
  Template t = Templates::Find(path);
  if (t.IsEmpty())
    Warn("tpl:" + std::string(path), "Template not found: '" + Resources::Printable(path) + "'");
  return t;
}

}  // namespace eng
