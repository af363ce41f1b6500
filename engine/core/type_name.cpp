#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace eng {

std::string DemangleTypeName(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && out) ? out : mangled;
  std::free(out);
  // Drop namespaces: the game's classes live in the global namespace anyway.
  auto pos = name.rfind("::");
  if (pos != std::string::npos && name.find('<') == std::string::npos) name = name.substr(pos + 2);
  return name;
}

}  // namespace eng
