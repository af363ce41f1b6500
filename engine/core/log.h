#pragma once
// Engine debug log. Lines go to stderr (logcat on Android later) and to any active capture.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  std::string context;  // name of the context object, if any
};

class Log {
 public:
  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  // Logs a warning only the first time this key is seen in the process.
  static void WarningOnce(std::string_view key, std::string_view text, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context);
  // Quiet stops echoing to stderr (captures still see everything).
  static void SetQuiet(bool quiet);
};

// Collects every log line written while it is alive; tests use it to check exact texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  LogCapture* previous_;
};

}  // namespace eng
