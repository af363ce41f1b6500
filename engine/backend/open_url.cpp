/*
 * Passes a string to the platform's browser through SDL once it has passed the http or https
 * check, or just logs it when headless or without a current runtime.
 */
#include "engine/backend/open_url.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

bool IsWebAddress(std::string_view url) {
  auto starts = [url](std::string_view p) { return url.size() > p.size() && url.substr(0, p.size()) == p; };
  if (!starts("http://") && !starts("https://")) return false;
  // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
  // control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\\') return false;
  return true;
}

bool OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("OpenURL: refused '" + std::string(url) + "': not an http or https address");
    return false;
  }
  Runtime* rt = Runtime::Current();
  if (!rt || rt->config().headless) {
    Log::Info("OpenURL: " + std::string(url) + " (headless: not opened)");
    return true;
  }
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    Log::Warning("OpenURL: could not open " + std::string(url) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
