#pragma once
// Opens a web address in the system's browser. Only http and https addresses are handed on, so a
// scene value can never start a local program or open a file; headless runs only log the request.
#include <string_view>

namespace eng {

bool IsWebAddress(std::string_view url);
// False when refused or when the platform could not open it.
bool OpenURL(std::string_view url);

}  // namespace eng
