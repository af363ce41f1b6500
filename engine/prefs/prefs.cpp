#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
constexpr double kFlushInterval = 0.5;

fs::path WithSuffix(const fs::path& p, const char* suffix) {
  return fs::path(p.string() + suffix);
}

bool ReadAll(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool WriteAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

bool PrefsStore::LoadFile(const fs::path& file) {
  std::string text;
  if (!ReadAll(file, text)) return false;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("values") || !j["values"].is_object()) return false;
  values_.clear();
  for (auto& [k, v] : j["values"].items()) {
    if (v.is_number_integer())
      values_[k] = static_cast<int>(v.get<int64_t>());
    else if (v.is_number_float())
      values_[k] = static_cast<float>(v.get<double>());
    else if (v.is_string())
      values_[k] = v.get<std::string>();
  }
  return true;
}

void PrefsStore::Open(const fs::path& path) {
  path_ = path;
  values_.clear();
  dirty_ = false;
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  fs::remove(WithSuffix(path_, ".tmp"), ec);  // a write that never finished

  if (fs::exists(path_)) {
    if (LoadFile(path_)) return;
    fs::path aside = WithSuffix(path_, ".corrupt");
    Log::Error("Preferences file " + path_.string() + " is unreadable; kept as " + aside.string());
    fs::rename(path_, aside, ec);
  }
  fs::path bak = WithSuffix(path_, ".bak");
  if (fs::exists(bak)) {
    if (LoadFile(bak)) {
      Log::Warning("Preferences restored from " + bak.string());
      dirty_ = true;  // write the main file again
      return;
    }
    Log::Error("Preferences backup " + bak.string() + " is unreadable too; starting with defaults");
    values_.clear();
  }
}

std::string PrefsStore::Serialize() const {
  nlohmann::json values = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      values[k] = *i;
    else if (auto* f = std::get_if<float>(&v))
      values[k] = static_cast<double>(*f);
    else
      values[k] = std::get<std::string>(v);
  }
  nlohmann::json j{{"format", 1}, {"values", values}};
  return j.dump(1);
}

bool PrefsStore::Save() {
  if (!dirty_) return true;
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  std::string text = Serialize();
  fs::path tmp = WithSuffix(path_, ".tmp");
  fs::path bak = WithSuffix(path_, ".bak");
  auto fail = [&](const char* what) {
    if (!failureLogged_)
      Log::Error("Preferences not saved (" + std::string(what) + "): " + std::strerror(errno));
    failureLogged_ = true;
    return false;
  };

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return fail("open");
  size_t n = crashAt_ == CrashPoint::MidTempWrite ? text.size() / 2 : text.size();
  if (!WriteAll(fd, text.data(), n)) {
    ::close(fd);
    return fail("write");
  }
  if (crashAt_ == CrashPoint::MidTempWrite) {
    ::close(fd);
    return false;
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("sync");
  }
  ::close(fd);
  if (crashAt_ == CrashPoint::AfterTempSync) return false;

  std::error_code ec;
  if (fs::exists(path_)) {
    fs::rename(path_, bak, ec);
    if (ec) return fail("backup");
  }
  if (crashAt_ == CrashPoint::AfterBackup) return false;
  fs::rename(tmp, path_, ec);
  if (ec) return fail("rename");
  SyncFolder(path_.parent_path());
  dirty_ = false;
  failureLogged_ = false;
  return true;
}

void PrefsStore::MaybeFlush(double now) {
  if (!dirty_ || now - lastFlush_ < kFlushInterval) return;
  lastFlush_ = now;
  Save();
}

int PrefsStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(def);
}

void PrefsStore::SetInt(std::string_view key, int v) {
  values_.insert_or_assign(std::string(key), Value(v));
  Touch();
}
void PrefsStore::SetFloat(std::string_view key, float v) {
  values_.insert_or_assign(std::string(key), Value(v));
  Touch();
}
void PrefsStore::SetString(std::string_view key, std::string_view v) {
  values_.insert_or_assign(std::string(key), Value(std::string(v)));
  Touch();
}
bool PrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}
void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Touch();
}
void PrefsStore::DeleteAll() {
  values_.clear();
  Touch();
}

int Prefs::GetInt(std::string_view key, int def) {
  return Runtime::Get().prefs().GetInt(key, def);
}
float Prefs::GetFloat(std::string_view key, float def) {
  return Runtime::Get().prefs().GetFloat(key, def);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return Runtime::Get().prefs().GetString(key, def);
}
void Prefs::SetInt(std::string_view key, int v) {
  Runtime::Get().prefs().SetInt(key, v);
}
void Prefs::SetFloat(std::string_view key, float v) {
  Runtime::Get().prefs().SetFloat(key, v);
}
void Prefs::SetString(std::string_view key, std::string_view v) {
  Runtime::Get().prefs().SetString(key, v);
}
bool Prefs::HasKey(std::string_view key) {
  return Runtime::Get().prefs().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
  Runtime::Get().prefs().DeleteKey(key);
}
void Prefs::DeleteAll() {
  Runtime::Get().prefs().DeleteAll();
}
void Prefs::Save() {
  Runtime::Get().prefs().Save();
}

}  // namespace eng
