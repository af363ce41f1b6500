/*
 * Turns six ratings into a mesh and six letters. SetRadarData copies and clamps the values,
 * updates the labels at once and marks the vertices dirty; OnPopulateMesh later builds the shape
 * from the stored copy. _vertices holds the centre at index 0 and the corners at 1 to 6, which
 * both the fill and the outline rely on.
 */
#include "shell/menus/stand_radar_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace {
eng::Color32 To32(const eng::Color& c) {
  auto ch = [](float v) { return static_cast<uint8_t>(eng::RoundToInt(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
}  // namespace

void StandRadarChart::SetColor(const eng::Color& c) {
  _fillColor = c;
  SetVerticesDirty();
}

void StandRadarChart::OnRectTransformDimensionsChange() {
  MeshGraphic::OnRectTransformDimensionsChange();
  SetVerticesDirty();
}

void StandRadarChart::SetRadarData(const std::vector<int>* newData) {
  // Rejected data leaves the previous ratings, labels and shape in place.
  if (!newData || newData->size() != 6) {
    eng::Log::Error(kWrongSize, &object());
    return;
  }
  _radarData = *newData;
  for (int& v : _radarData) v = std::clamp(v, 0, 6);
  SetVerticesDirty();
  for (size_t i = 0; i < 6; ++i)
    if (eng::ui::Text* t = panelText[i].get()) t->SetText(IntToString(static_cast<float>(_radarData[i])));
}

std::string StandRadarChart::IntToString(float i) {
  static const char* const kLetters[] = {"?", "A", "B", "C", "D", "E", "?"};
  // Exact float comparison works because small whole numbers are represented exactly; a fraction
  // such as 2.5 matches nothing and gives an empty string.
  for (int k = 0; k <= 6; ++k)
    if (i == static_cast<float>(k)) return kLetters[k];
  return "";
}

void StandRadarChart::OnPopulateMesh(eng::ui::VertexHelper& vh) {
  vh.Clear();
  _vertices.clear();
  _vertices.push_back({0.f, 0.f});
  const float pi = std::numbers::pi_v<float>;
  for (int i = 0; i < 6; ++i) {
    // Corner 0 points straight up at 90 degrees, and each next one is 60 degrees further
    // clockwise: 30, -30 and so on.
    const float angle = pi / 2.f - static_cast<float>(i) * 2.f * pi / 6.f;
    const float value = i < static_cast<int>(_radarData.size())
                            ? static_cast<float>(_radarData[static_cast<size_t>(i)])
                            : 6.f;
    // With a radius of 45, rating 0 gives 45, 3 gives 22.5 and 6 puts the corner on the centre.
    const float r = _maxRadius * (1.f - value / 6.f);
    _vertices.push_back({std::cos(angle) * r, std::sin(angle) * r});
  }
  for (int v = 1; v <= 5; ++v) AddTriangle(vh, 0, v, v + 1, _fillColor);
  // The last triangle closes the fan from corner 6 back to corner 1.
  AddTriangle(vh, 0, 6, 1, _fillColor);
  DrawOutline(vh);
}

void StandRadarChart::AddTriangle(eng::ui::VertexHelper& vh, int a, int b, int c, const eng::Color& color) {
  const int s = vh.currentVertCount();
  const eng::Color32 c32 = To32(color);
  // Each triangle gets its own three vertices, so the indices start at the current count.
  for (int i : {a, b, c}) vh.AddVert(eng::Vec3(_vertices[static_cast<size_t>(i)], 0.f), c32, {0, 0});
  vh.AddTriangle(s, s + 1, s + 2);
}

void StandRadarChart::DrawOutline(eng::ui::VertexHelper& vh) {
  for (size_t k = 1; k <= 6; ++k)
    AddLine(vh, _vertices[k], _vertices[k == 6 ? 1 : k + 1], _outlineColor, _outlineWidth);
}

void StandRadarChart::AddLine(eng::ui::VertexHelper& vh, eng::Vec2 start, eng::Vec2 end,
                              const eng::Color& color, float width) {
  const eng::Vec2 d = end - start;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Two neighbouring ratings of 6 give a line of zero length; the zero normal avoids a division by
  // zero and collapses the quad.
  const eng::Vec2 n = len > 0.00001f ? eng::Vec2(-d.y, d.x) / len : eng::Vec2(0.f, 0.f);
  const eng::Vec2 o = n * width * 0.5f;
  const int s = vh.currentVertCount();
  const eng::Color32 c32 = To32(color);
  for (eng::Vec2 p : {start + o, start - o, end + o, end - o}) vh.AddVert(eng::Vec3(p, 0.f), c32, {0, 0});
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 1, s + 3, s + 2);
}
