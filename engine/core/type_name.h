#pragma once
// Readable class names for log lines ("Singleton of type X ...").
#include <string>
#include <typeinfo>

namespace eng {

std::string DemangleTypeName(const char* mangled);

template <class T>
const std::string& TypeName() {
  static const std::string name = DemangleTypeName(typeid(T).name());
  return name;
}

}  // namespace eng
