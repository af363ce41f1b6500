#pragma once
// Key-value preferences: ints, floats and strings in one JSON file in the user's data folder.
// Changes are kept in memory and flushed at the end of a frame (at most twice a second), on Save,
// on scene switch and on quit. A write never loses the last saved state: it goes to a temporary
// file that is synced, the old file becomes ".bak", then the temporary file is renamed in place.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class PrefsStore {
 public:
  // Where a write may be cut short, for tests that simulate a crash.
  enum class CrashPoint { None, MidTempWrite, AfterTempSync, AfterBackup };

  PrefsStore() = default;
  // Loads the file (or its backup); a corrupt file is moved aside as ".corrupt".
  void Open(const std::filesystem::path& path);
  const std::filesystem::path& path() const { return path_; }

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetInt(std::string_view key, int v);
  // NaN and infinity are refused (logged): the previous value stays.
  void SetFloat(std::string_view key, float v);
  // Invalid UTF-8 is repaired (bad bytes become U+FFFD, logged) so that a save never fails.
  void SetString(std::string_view key, std::string_view v);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes now if anything changed; false if the write failed (the change stays pending).
  bool Save();
  // End-of-frame flush, coalesced to at most one write per half second.
  void MaybeFlush(double unscaledNow);
  bool dirty() const { return dirty_; }

  void SimulateCrashAt(CrashPoint p) { crashAt_ = p; }

 private:
  using Value = std::variant<int, float, std::string>;
  bool LoadFile(const std::filesystem::path& file);
  // Keys must be valid UTF-8 to be written; a bad one is refused (logged once).
  bool KeyUsable(std::string_view key) const;
  std::string Serialize() const;
  void Touch() { dirty_ = true; }

  std::filesystem::path path_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  double lastFlush_ = -1e9;
  bool failureLogged_ = false;
  CrashPoint crashAt_ = CrashPoint::None;
};

// Static access to the current runtime's store.
class Prefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.f);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static void SetInt(std::string_view key, int v);
  static void SetFloat(std::string_view key, float v);
  static void SetString(std::string_view key, std::string_view v);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace eng
