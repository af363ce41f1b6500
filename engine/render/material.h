#pragma once
// Sprite materials: the normal look, a white silhouette (hit flash) and a colour inversion.
#include <string>
#include <string_view>

namespace eng {

enum class MaterialKind { Default, White, Invert };

class Material {
 public:
  Material() = default;
  explicit Material(MaterialKind kind);

  MaterialKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  bool operator==(const Material& o) const { return kind_ == o.kind_; }

  static Material Default() { return Material(MaterialKind::Default); }
  static Material White() { return Material(MaterialKind::White); }
  static Material Invert() { return Material(MaterialKind::Invert); }
  // "Material/White", "White", "Material/Invert"...; an unknown name logs once and gives Default.
  static Material Load(std::string_view path);

 private:
  MaterialKind kind_ = MaterialKind::Default;
  std::string name_ = "Default";
};

}  // namespace eng
