/*
 * Keeps one process-wide map from behaviour name to factory: Register fills it, and Create looks a
 * name up and runs its factory.
 */
#include "engine/anim/state_behaviour.h"

#include <map>

namespace eng {
namespace {
// Built on first use, so a Register call during static initialization finds it ready.
std::map<std::string, StateBehaviours::Factory, std::less<>>& Registry() {
  static std::map<std::string, StateBehaviours::Factory, std::less<>> r;
  return r;
}
}  // namespace

void StateBehaviours::Register(std::string name, Factory factory) {
  Registry()[std::move(name)] = std::move(factory);
}

bool StateBehaviours::Has(std::string_view name) {
  return Registry().find(name) != Registry().end();
}

std::unique_ptr<StateBehaviour> StateBehaviours::Create(std::string_view name) {
  auto it = Registry().find(name);
  // A name registered with an empty factory gives null too.
  if (it == Registry().end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace eng
