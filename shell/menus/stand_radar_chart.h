#pragma once
// A boss's six ratings as a filled hexagon with an outline, and their letter grades in six labels.
// Value 0 and 6 read "?"; 1 (A) to 5 (E) shrink the corner from the full radius toward the centre,
// and 0 draws the largest corner of all.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/mesh_graphic.h"
#include "engine/ui/text.h"

class StandRadarChart : public eng::ui::MeshGraphic {
 public:
  static constexpr const char* kWrongSize = "雷达图数据必须包含6个元素！";

  float _maxRadius = 45.f;
  eng::Color _fillColor{211.f / 255.f, 165.f / 255.f, 101.f / 255.f, 1.f};
  eng::Color _outlineColor{254.f / 255.f, 237.f / 255.f, 161.f / 255.f, 1.f};
  float _outlineWidth = 1.f;
  std::array<eng::Ref<eng::ui::Text>, 6> panelText{};
  std::vector<int> _radarData{3, 3, 3, 3, 3, 3};
  std::vector<eng::Vec2> _vertices;

  eng::Color color() const override { return _fillColor; }
  void SetColor(const eng::Color& c) override;
  void OnRectTransformDimensionsChange() override;

  // Needs six values; they are copied and clamped into 0..6, the caller's array stays as it was.
  void SetRadarData(const std::vector<int>* newData);
  void SetRadarData(const std::vector<int>& newData) { SetRadarData(&newData); }
  static std::string IntToString(float i);

  void AddTriangle(eng::ui::VertexHelper& vh, int a, int b, int c, const eng::Color& color);
  void DrawOutline(eng::ui::VertexHelper& vh);
  void AddLine(eng::ui::VertexHelper& vh, eng::Vec2 start, eng::Vec2 end, const eng::Color& color,
               float width);

 protected:
  void OnPopulateMesh(eng::ui::VertexHelper& vh) override;
};
