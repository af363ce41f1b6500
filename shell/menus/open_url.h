#pragma once
// A link button: opens its address (set on the scene object) in the system's browser.
#include <string>

#include "engine/core/engine.h"

class OpenURL : public eng::Component {
 public:
  std::string websiteAddress;
  void OpenURLOnClick();
};
