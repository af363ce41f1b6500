#include "shell/stage/map_builder.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/tilemap.h"
#include "shell/stage/camera_trigger.h"
#include "shell/stage/follow_camera.h"

using nlohmann::json;

namespace {
// Reads one map file and reports its faults with the file's path.
class MapReader {
 public:
  MapReader(eng::Object& root, std::string path) : root_(root), path_(std::move(path)) {}

  void Run(const json& doc) {
    if (!doc.is_object()) return Fault("the file is not a JSON object");
    Boxes(doc, "grounds", "Ground", true);
    Boxes(doc, "platforms", "Platform", true);
    Boxes(doc, "walls", "AirWall", false);
    Each(doc, "tiles", &MapReader::Tiles);
    Each(doc, "cameraZones", &MapReader::Zone);
    Each(doc, "parallax", &MapReader::Parallax);
    Points(doc);
    Each(doc, "objects", &MapReader::Placed);
  }

  void Fault(const std::string& what) const { eng::Log::Error("Map '" + path_ + "': " + what, &root_); }

 private:
  using Entry = void (MapReader::*)(const json&, const std::string&);

  void Each(const json& doc, const char* key, Entry fn) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) return Fault(std::string("\"") + key + "\" is not a list");
    for (size_t i = 0; i < it->size(); ++i) {
      std::string where = std::string(key) + "[" + std::to_string(i) + "]";
      const json& e = (*it)[i];
      if (!e.is_object()) {
        Fault(where + " is not an object");
        continue;
      }
      (this->*fn)(e, where);
    }
  }

  static bool Vec(const json& e, const char* key, eng::Vec2& out) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
  }
  static float Num(const json& e, const char* key, float def = 0.f) {
    auto it = e.find(key);
    return it != e.end() && it->is_number() ? it->get<float>() : def;
  }
  static std::string Str(const json& e, const char* key) {
    auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
  }

  static eng::Color ColorOf(const json& e, eng::Color def) {
    auto c = e.find("color");
    if (c == e.end() || !c->is_array() || c->size() < 3) return def;
    for (size_t i = 0; i < 3; ++i)
      if (!(*c)[i].is_number()) return def;
    return eng::Color((*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), 1.f);
  }

  bool Box(const json& e, const std::string& where, eng::Vec2& pos, eng::Vec2& size) {
    if (!Vec(e, "pos", pos) || !Vec(e, "size", size) || size.x <= 0.f || size.y <= 0.f) {
      Fault(where + " needs \"pos\" [x, y] and a positive \"size\" [w, h]");
      return false;
    }
    return true;
  }

  eng::Object* Child(std::string name, eng::Vec2 pos) {
    eng::Object* o = eng::CreateObject(std::move(name));
    o->SetParent(&root_, false);
    o->transform().SetLocalPosition(eng::Vec3(pos, 0.f));
    return o;
  }

  const eng::SpritePtr& Solid() {
    if (!solid_) {
      auto tex = std::make_shared<eng::Texture2D>(4, 4);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, eng::Color::White());
      tex->SetName("MapSolid");
      solid_ = eng::Sprite::Create(tex, eng::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.f);
    }
    return solid_;
  }

  void Boxes(const json& doc, const char* key, const char* name, bool visible) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) return Fault(std::string("\"") + key + "\" is not a list");
    const int layer = eng::Layers::NameToLayer(visible ? "Platforms" : "AirWall");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      std::string where = std::string(key) + "[" + std::to_string(i) + "]";
      eng::Vec2 pos, size;
      if (!e.is_object() || !Box(e, where, pos, size)) continue;
      eng::Object* o = Child(name, pos);
      o->SetLayer(layer);
      o->Add<eng::BoxCollider>(size);
      if (!visible) continue;
      auto* sr = o->Add<eng::SpriteRenderer>();
      sr->SetSprite(Solid());
      sr->SetSize(size);
      sr->SetSortingOrder(1);
      sr->SetColor(ColorOf(e, eng::Color(0.36f, 0.30f, 0.26f, 1.f)));
    }
  }

  void Tiles(const json& e, const std::string& where) {
    eng::Vec2 origin;
    auto rows = e.find("rows");
    auto palette = e.find("palette");
    if (!Vec(e, "origin", origin) || rows == e.end() || !rows->is_array() || palette == e.end() ||
        !palette->is_object())
      return Fault(where + " needs \"origin\", \"rows\" and \"palette\"");
    eng::Object* o = Child("Tiles", origin);
    auto* map = o->Add<eng::Tilemap>();
    map->SetSortingOrder(static_cast<int>(Num(e, "order", 2.f)));
    const int height = static_cast<int>(rows->size());
    for (int r = 0; r < height; ++r) {
      const json& row = (*rows)[r];
      if (!row.is_string()) {
        Fault(where + ".rows[" + std::to_string(r) + "] is not a string");
        continue;
      }
      const std::string s = row.get<std::string>();
      for (int x = 0; x < static_cast<int>(s.size()); ++x) {
        if (s[x] == ' ' || s[x] == '.') continue;
        auto p = palette->find(std::string(1, s[x]));
        if (p == palette->end() || !p->is_string()) {
          Fault(where + ": no palette entry for '" + std::string(1, s[x]) + "'");
          continue;
        }
        map->SetTile(x, height - 1 - r, p->get<std::string>());
      }
    }
  }

  void Zone(const json& e, const std::string& where) {
    eng::Vec2 pos, size;
    if (!Box(e, where, pos, size)) return;
    eng::Object* o = Child("CameraTrigger", pos);
    o->SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    o->Add<eng::BoxCollider>(size)->SetTrigger(true);
    auto* z = o->Add<CameraTrigger>();
    z->up = Num(e, "up");
    z->down = Num(e, "down");
    z->left = Num(e, "left");
    z->right = Num(e, "right");
  }

  void Parallax(const json& e, const std::string& where) {
    eng::Vec2 pos, size;
    if (!Box(e, where, pos, size)) return;
    eng::Object* area = Child("ParallaxArea", pos);
    area->SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    area->Add<eng::BoxCollider>(size)->SetTrigger(true);
    auto* fc = area->Add<FollowCamera>();
    fc->PPU = static_cast<int>(Num(e, "ppu", 16.f));
    if (fc->PPU <= 0) fc->PPU = 16;
    auto layers = e.find("layers");
    if (layers == e.end()) return;
    if (!layers->is_array()) return Fault(where + ".layers is not a list");
    for (size_t i = 0; i < layers->size(); ++i) {
      const json& l = (*layers)[i];
      eng::Vec2 lsize;
      if (!l.is_object() || !Vec(l, "size", lsize)) {
        Fault(where + ".layers[" + std::to_string(i) + "] needs \"size\"");
        continue;
      }
      eng::Object* go = Child("ParallaxLayer" + std::to_string(i), {pos.x + Num(l, "xLeft"), Num(l, "y")});
      auto* sr = go->Add<eng::SpriteRenderer>();
      std::string sprite = Str(l, "sprite");
      if (sprite.empty()) {
        sr->SetSprite(Solid());
        sr->SetColor(ColorOf(l, eng::Color(0.55f, 0.68f, 0.80f, 1.f)));
      } else {
        sr->SetSprite(std::string_view(sprite));
      }
      sr->SetSize(lsize);
      sr->SetSortingOrder(static_cast<int>(Num(l, "order", -10.f)));
      fc->backgroundParallaxes.push_back({go, Num(l, "xLeft"), Num(l, "xRight")});
    }
  }

  void Points(const json& doc) {
    auto sp = doc.find("spawnPoints");
    if (sp != doc.end()) {
      eng::Object* group = Child("SpawnPoints", {0, 0});
      if (!sp->is_array()) Fault("\"spawnPoints\" is not a list");
      for (size_t i = 0; sp->is_array() && i < sp->size(); ++i) {
        const json& e = (*sp)[i];
        eng::Vec2 pos;
        std::string name = e.is_object() ? Str(e, "name") : std::string();
        if (name.empty() || !Vec(e, "pos", pos)) {
          Fault("spawnPoints[" + std::to_string(i) + "] needs \"name\" and \"pos\"");
          continue;
        }
        eng::Object* p = eng::CreateObject(name);
        p->SetParent(group, false);
        p->transform().SetLocalPosition(eng::Vec3(pos, 0.f));
      }
    }
    auto rp = doc.find("respawnPoints");
    if (rp == doc.end()) return;
    if (!rp->is_array()) return Fault("\"respawnPoints\" is not a list");
    for (size_t i = 0; i < rp->size(); ++i) {
      const json& e = (*rp)[i];
      if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number()) {
        Fault("respawnPoints[" + std::to_string(i) + "] is not [x, y]");
        continue;
      }
      Child("RespawnPoint" + std::to_string(i), {e[0].get<float>(), e[1].get<float>()});
    }
  }

  void Placed(const json& e, const std::string& where) {
    std::string path = Str(e, "template");
    eng::Vec2 pos;
    if (path.empty() || !Vec(e, "pos", pos)) return Fault(where + " needs \"template\" and \"pos\"");
    // A map may place another map file as a part of itself.
    eng::Template t =
        path.starts_with(MapBuilder::kPrefix) ? MapBuilder::Load(path) : eng::Resources::LoadTemplate(path);
    if (!t) return Fault(where + ": no template '" + path + "'");
    auto params = e.find("params");
    if (params != e.end() && params->is_object()) t = t.WithParams(*params);
    eng::Vec3 world = root_.transform().position() + eng::Vec3(pos, 0.f);
    eng::Instantiate(t, world, Num(e, "rotZ"), &root_);
  }

  eng::Object& root_;
  std::string path_;
  eng::SpritePtr solid_;
};
}  // namespace

eng::Template MapBuilder::Load(std::string_view path) {
  if (!eng::Templates::Has(path)) {
    std::string name(path.starts_with(kPrefix) ? path.substr(kPrefix.size()) : path);
    eng::Templates::Register(path, [name](eng::Object& root, const json&) { Build(root, name); });
  }
  return eng::Templates::Find(path);
}

void MapBuilder::Build(eng::Object& root, std::string_view name) {
  const std::string path = std::string(kFolder) + std::string(name);
  root.SetName("Map " + std::string(name));
  MapReader reader(root, path);
  // Names that would leave the maps folder are refused, whatever the stage row says.
  if (name.empty() || name.find("..") != std::string_view::npos ||
      name.find('\\') != std::string_view::npos) {
    reader.Fault("not a map name; the arena stays empty");
    return;
  }
  // A map that places itself, directly or not, would never end.
  static int depth = 0;
  if (depth >= kMaxNesting) {
    reader.Fault("maps placed inside maps go deeper than " + std::to_string(kMaxNesting) + "; left out");
    return;
  }
  std::optional<std::string> text = eng::Resources::LoadText(path);
  if (!text) {
    reader.Fault("no such file; the arena stays empty");
    return;
  }
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    reader.Fault("not valid JSON; the arena stays empty");
    return;
  }
  ++depth;
  reader.Run(doc);
  --depth;
}
