/*
 * Delivers each line to every live capture, then to stderr unless quiet. Captures form a stack
 * linked through previous_ with g_capture as its head, so nested captures all receive the line.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <set>

#include "engine/core/object.h"

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;
// The transparent comparator lets find take a string_view without building a string.
std::set<std::string, std::less<>>& OnceKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "I";
    case LogLevel::Warning:
      return "W";
    case LogLevel::Error:
      return "E";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  std::string ctx = context ? context->name() : std::string();
  for (LogCapture* c = g_capture; c; c = c->previous_) c->lines_.push_back({level, std::string(text), ctx});
  if (!g_quiet) {
    // A context with an empty name prints like no context. The explicit length is needed because a
    // string_view may lack a terminating null.
    if (ctx.empty())
      std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    else
      std::fprintf(stderr, "[%s] %.*s (%s)\n", Prefix(level), static_cast<int>(text.size()), text.data(),
                   ctx.c_str());
  }
}

void Log::Info(std::string_view text, const Object* context) {
  Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
  Write(LogLevel::Error, text, context);
}
void Log::SetQuiet(bool quiet) {
  g_quiet = quiet;
}

void Log::WarningOnce(std::string_view key, std::string_view text, const Object* context) {
  auto& keys = OnceKeys();
  if (keys.find(key) != keys.end()) return;
  // The key is spent even while quiet, and a capture opened later won't see the warning again.
  keys.emplace(key);
  Warning(text, context);
}

LogCapture::LogCapture() : previous_(g_capture) {
  g_capture = this;
}
// Puts back the head saved at construction, so captures must end in reverse order of creation.
LogCapture::~LogCapture() {
  g_capture = previous_;
}

// Matches the whole text, not a substring, and ignores the context.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text == text) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_) n += l.level == level;
  return n;
}

}  // namespace eng
