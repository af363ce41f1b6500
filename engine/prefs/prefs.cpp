/*
 * Holds preferences in a map of typed values and mirrors them to a JSON file. Open fills the map
 * from the main file or, when that is missing or unreadable, from the backup. Setters change only
 * memory and mark the store dirty; Save, called directly or through MaybeFlush, then writes the
 * whole map out and swaps the new file in. The static functions at the end forward to the store of
 * the current runtime.
 */
#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/json_read.h"
#include "engine/resources/resources.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
constexpr double kFlushInterval = 0.5;

// Appends to the whole name instead of replacing the extension: "prefs.json" gives
// "prefs.json.tmp". The result stays in the same folder, which lets Save rename it into place
// within one filesystem.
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

// write may take fewer bytes than asked: if 60 of 100 are taken, the next round offers the other
// 40. An interrupted call is repeated; any other error returns with errno still set for the
// caller's message.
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

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF. Bad bytes become U+FFFD.
bool RepairUtf8(std::string_view in, std::string& out) {
  out.clear();
  bool clean = true;
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const size_t n = in.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = p[i];
    size_t len = 0;
    uint32_t cp = 0, min = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      // min is the smallest code point that needs this many bytes. It exposes overlong forms: C0
      // 80 decodes to 0, which is below 0x80.
      len = 2, cp = c & 0x1Fu, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0Fu, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07u, min = 0x10000;
    }
    // len is still 0 for a stray continuation byte or an impossible lead byte. The length test
    // must come before the loop, which would otherwise read past the end on a cut-off sequence.
    bool ok = len > 0 && i + len <= n;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (p[i + k] & 0x3Fu);
    }
    ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out.append("\xEF\xBF\xBD");
      clean = false;
      // Skips one byte, not the whole expected length, so good text after a broken sequence
      // survives: E2 82 41 becomes two U+FFFD and then "A".
      ++i;
    }
  }
  return clean;
}

// A read of the wrong kind answers the default; it is said once per key, since a hand-edited or
// damaged file would otherwise change what the game does without a word.
template <class Wanted, class Value>
void WarnIfOtherKind(std::string_view key, const Value& v) {
  // Indexed by v.index(), so the order must match the alternatives of PrefsStore::Value.
  static const char* kKinds[] = {"an int", "a float", "a string"};
  const char* wanted = std::is_same_v<Wanted, int>     ? kKinds[0]
                       : std::is_same_v<Wanted, float> ? kKinds[1]
                                                       : kKinds[2];
  const std::string shown = Resources::Printable(key);
  // The tag holds the stored and the wanted kind, so one key read in two wrong ways is reported
  // for each.
  Log::WarningOnce(std::string("prefs:kind:") + kKinds[v.index()] + ":" + wanted + ":" + shown,
                   "Preferences value '" + shown + "' is " + kKinds[v.index()] + ", not " + wanted +
                       "; read as the default, kept as stored");
}

// A rename is recorded in the folder, so the folder itself needs a sync for the swap to survive a
// power loss. An empty path means the current folder. Failure is ignored, as the data is already
// in place.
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
  // With exceptions off, a syntax error gives a discarded value instead of a throw.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("values") || !j["values"].is_object()) return false;
  // Cleared only once the structure has been accepted, so a false return leaves the map as it was.
  // A single bad entry does not fail the load.
  values_.clear();
  // Values are ints, floats or strings; anything else (or out of range) is dropped with a warning.
  for (auto& [k, v] : j["values"].items()) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
      if (auto i = JsonRead::Int(v))
        values_[k] = *i;
      else
        JsonRead::Reject(file.string(), k, v, "a whole number in the int range");
    } else if (v.is_number_float()) {
      if (auto f = JsonRead::Float(v))
        values_[k] = *f;
      else
        JsonRead::Reject(file.string(), k, v, "a number in the float range");
    } else if (v.is_string()) {
      values_[k] = v.get<std::string>();
    } else {
      JsonRead::Reject(file.string(), k, v, "a number or a string");
    }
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
    // Moving the bad file away also protects the backup: otherwise the next Save would rename the
    // damaged file over ".bak".
    fs::rename(path_, aside, ec);
    if (ec)
      Log::Error("Preferences file " + path_.string() + " is unreadable and could not be moved aside (" +
                 ec.message() + ")");
    else
      Log::Error("Preferences file " + path_.string() + " is unreadable; kept as " + aside.string());
  }
  // Also reached when the main file is missing, the state left by a stop between the two renames
  // in Save. With neither file present the store starts empty and clean.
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
  // The kind survives a round trip: a float 2 is written as 2.0, which LoadFile sees as a float
  // and not an int.
  for (auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      values[k] = *i;
    else if (auto* f = std::get_if<float>(&v))
      values[k] = static_cast<double>(*f);
    else
      values[k] = std::get<std::string>(v);
  }
  nlohmann::json j{{"format", 1}, {"values", values}};
  // Strings are checked when set; replacing here too means a save can never throw.
  return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PrefsStore::Save() {
  if (!dirty_) return true;
  // Without a path the store lives in memory alone; dropping the flag spares MaybeFlush from
  // trying again.
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  std::string text = Serialize();
  fs::path tmp = WithSuffix(path_, ".tmp");
  fs::path bak = WithSuffix(path_, ".bak");
  // dirty_ stays set after a failure, so MaybeFlush keeps retrying. Only the first failure is
  // logged until a save succeeds.
  auto fail = [&](const char* what) {
    if (!failureLogged_)
      Log::Error("Preferences not saved (" + std::string(what) + "): " + std::strerror(errno));
    failureLogged_ = true;
    return false;
  };

  // Mode 0600 gives a newly created file to its owner only.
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
  // The data must be on disk before the renames; otherwise a power loss could leave the new name
  // on an empty or partial file.
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("sync");
  }
  ::close(fd);
  if (crashAt_ == CrashPoint::AfterTempSync) return false;

  std::error_code ec;
  // The first save has nothing to back up. After a failed final rename the main file is also
  // absent, so the next attempt skips this step and leaves the good backup alone.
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
  // After a flush at 10.0, a change at 10.2 waits until 10.5. lastFlush_ starts far in the past,
  // so the first change is not delayed.
  if (!dirty_ || now - lastFlush_ < kFlushInterval) return;
  // Set before the outcome is known, so a failing disk is also tried at most twice a second.
  lastFlush_ = now;
  Save();
}

int PrefsStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  WarnIfOtherKind<int>(key, it->second);
  return def;
}

// Numbers are not converted: a stored int 3 read here gives def and a warning.
float PrefsStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  WarnIfOtherKind<float>(key, it->second);
  return def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  WarnIfOtherKind<std::string>(key, it->second);
  return std::string(def);
}

// Repairing a bad key instead would let two different keys collapse into the same text and
// overwrite each other.
bool PrefsStore::KeyUsable(std::string_view key) const {
  std::string repaired;
  if (RepairUtf8(key, repaired)) return true;
  Log::WarningOnce("prefs:key:" + repaired,
                   "Preferences key '" + repaired + "' is not valid UTF-8; not stored");
  return false;
}

void PrefsStore::SetInt(std::string_view key, int v) {
  if (!KeyUsable(key)) return;
  values_.insert_or_assign(std::string(key), Value(v));
  Touch();
}
void PrefsStore::SetFloat(std::string_view key, float v) {
  if (!KeyUsable(key)) return;
  // The file cannot hold NaN or infinity: keep the last good value rather than lose the key.
  if (!std::isfinite(v)) {
    Log::WarningOnce("prefs:float:" + std::string(key), "Preferences float '" + std::string(key) +
                                                            "' set to " + std::to_string(v) +
                                                            "; not stored, the previous value stays");
    return;
  }
  values_.insert_or_assign(std::string(key), Value(v));
  Touch();
}
void PrefsStore::SetString(std::string_view key, std::string_view v) {
  if (!KeyUsable(key)) return;
  std::string text;
  if (!RepairUtf8(v, text))
    Log::WarningOnce(
        "prefs:utf8:" + std::string(key),
        "Preferences string '" + std::string(key) + "' is not valid UTF-8; bad bytes stored as U+FFFD");
  values_.insert_or_assign(std::string(key), Value(std::move(text)));
  Touch();
}
bool PrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}
void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting an absent key leaves the store clean and causes no write.
  if (it == values_.end()) return;
  values_.erase(it);
  Touch();
}
// Marks the store dirty even if it was already empty. The next save still moves the old file to
// ".bak", so the deleted values stay on disk until a later save replaces it.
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
// The result is dropped here, so callers learn of a failed write only from the log.
void Prefs::Save() {
  Runtime::Get().prefs().Save();
}

}  // namespace eng
