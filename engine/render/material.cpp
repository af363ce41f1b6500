/*
 * Resolves a material path to one of the built-in kinds, whose name is then fixed by the kind.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace eng {

Material::Material(MaterialKind kind) : kind_(kind) {
  switch (kind) {
    case MaterialKind::Default:
      name_ = "Default";
      break;
    case MaterialKind::White:
      name_ = "White";
      break;
    case MaterialKind::Invert:
      name_ = "Invert";
      break;
  }
}

Material Material::Load(std::string_view path) {
  std::string_view name = path;
  // Only the part after the last slash counts: in "Material/White" the slash is at index 8, so the
  // name is "White".
  if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
  if (name == "Default") return Default();
  if (name == "White") return White();
  if (name == "Invert") return Invert();
  Log::WarningOnce("mat:" + std::string(path),
                   "Material not found: '" + std::string(path) + "', using Default");
  return Default();
}

}  // namespace eng
