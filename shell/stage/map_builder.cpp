/*
 * Turns a JSON map file into child objects of a root: solid boxes, unseen walls, tile blocks,
 * camera zones, parallax backgrounds, named points and placed templates. Load registers a template
 * whose builder calls Build; Build checks the name, the nesting and the file size, parses the text
 * and hands it to a MapReader. Run then walks the sections, and a faulty entry is reported and
 * left out, or given a default, while the rest is still built. The reader's counters last for the
 * whole file, so the tile and sprite limits span all its sections.
 */
#include "shell/stage/map_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/tilemap.h"
#include "engine/resources/json_read.h"
#include "shell/stage/camera_trigger.h"
#include "shell/stage/follow_camera.h"

using eng::JsonRead;
using eng::Resources;
using nlohmann::json;

namespace {
using Keys = std::initializer_list<const char*>;

// The keys each part of a map file may have; anything else is a typo or a leftover, said once.
const Keys kTopKeys = {"grounds",  "platforms",   "walls",         "tiles",  "cameraZones",
                       "parallax", "spawnPoints", "respawnPoints", "objects"};
const Keys kBoxKeys = {"pos", "size", "color"};
// Walls take no colour because Boxes does not draw them.
const Keys kWallKeys = {"pos", "size"};
const Keys kTileKeys = {"origin", "order", "rows", "palette"};
const Keys kZoneKeys = {"pos", "size", "up", "down", "left", "right"};
const Keys kParallaxKeys = {"pos", "size", "ppu", "layers"};
const Keys kLayerKeys = {"sprite", "color", "y", "size", "xLeft", "xRight", "order"};
const Keys kSpawnKeys = {"name", "pos"};
const Keys kPlacedKeys = {"template", "pos", "rotZ", "params"};

// Keys are counted as different by section and name together, so the same typo in two sections
// uses two of these.
constexpr size_t kMaxUnknownKeys = 16;  // named per file; past this one line sums them up

std::string Quoted(const std::string& key) {
  // Appended in place: g++ 12 at -O3 warns falsely on "literal" + a returned string.
  std::string out = "\"";
  out += Resources::Printable(key, 60);
  out += '"';
  return out;
}

// Reads one map file and reports its faults with the file's path.
class MapReader {
 public:
  MapReader(eng::Object& root, std::string path) : root_(root), path_(Resources::Printable(path)) {}

  void Run(const json& doc) {
    if (!doc.is_object()) return Fault("the file is not a JSON object");
    CheckKeys(doc, "", "the file", kTopKeys);
    Boxes(doc, "grounds", "Ground", true);
    Boxes(doc, "platforms", "Platform", true);
    Boxes(doc, "walls", "AirWall", false);
    Each(doc, "tiles", kTileKeys, &MapReader::Tiles);
    Each(doc, "cameraZones", kZoneKeys, &MapReader::Zone);
    Each(doc, "parallax", kParallaxKeys, &MapReader::Parallax);
    Points(doc);
    // Placed objects come last, so the map's boxes, zones and points already exist when their
    // templates are built.
    Each(doc, "objects", kPlacedKeys, &MapReader::Placed);
  }

  // Returns nothing, which lets a void caller report and leave in one statement with return
  // Fault(...).
  void Fault(const std::string& what) const { eng::Log::Error("Map '" + path_ + "': " + what, &root_); }

 private:
  using Entry = void (MapReader::*)(const json&, const std::string&);

  // The list under key, at most kMaxEntries long; null when absent or not a list (said). label
  // names a list inside an entry in messages.
  const json* List(const json& obj, const std::string& key, size_t& count, const std::string& label = {}) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    const std::string shown = label.empty() ? "\"" + key + "\"" : label;
    if (!it->is_array()) {
      Fault(shown + " is not a list");
      return nullptr;
    }
    // Only the count is capped, not the list, so callers must loop up to count and not to the
    // list's own size.
    count = std::min(it->size(), MapBuilder::kMaxEntries);
    if (it->size() > MapBuilder::kMaxEntries)
      Fault(shown + " has " + std::to_string(it->size()) + " entries; a map holds at most " +
            std::to_string(MapBuilder::kMaxEntries) + ", the rest are left out");
    return &*it;
  }

  // The shared loop for sections whose entries are objects. It names the entry, for example
  // tiles[2], checks its keys and passes it to the member function given as fn, which uses that
  // name in its messages. With no list the pointer is null and the loop body never runs.
  void Each(const json& doc, const char* key, Keys keys, Entry fn) {
    size_t count = 0;
    const json* list = List(doc, key, count);
    for (size_t i = 0; list && i < count; ++i) {
      std::string where = std::string(key) + "[" + std::to_string(i) + "]";
      const json& e = (*list)[i];
      if (!e.is_object()) {
        Fault(where + " is not an object");
        continue;
      }
      CheckKeys(e, key, where, keys);
      (this->*fn)(e, where);
    }
  }

  // Unknown keys are remembered by section rather than by entry: a stray "colour" in fifty
  // platforms is named once, with the place where it was first met. When the set is full, the next
  // new key gives one summary line and later new ones are silent.
  void CheckKeys(const json& e, const std::string& section, const std::string& where, Keys keys) {
    for (const auto& item : e.items()) {
      const std::string& key = item.key();
      if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) != keys.end())
        continue;
      const std::string shown = Quoted(key);
      std::string id = section + "." + shown;
      if (unknown_.contains(id)) continue;
      if (unknown_.size() >= kMaxUnknownKeys) {
        if (!unknownFull_)
          eng::Log::Warning("Map '" + path_ + "': more than " + std::to_string(kMaxUnknownKeys) +
                                " unknown keys; the rest are not listed",
                            &root_);
        unknownFull_ = true;
        continue;
      }
      unknown_.insert(id);
      // The map's path is part of the id, so the same typo in another map is still reported, while
      // building this map again does not repeat it.
      eng::Log::WarningOnce("map:" + path_ + ":" + id,
                            "Map '" + path_ + "': unknown key " + shown + " in " + where + "; ignored",
                            &root_);
    }
  }

  // A finite number within the map's extent.
  static std::optional<float> Coord(const json& v) {
    auto f = JsonRead::Float(v);
    if (!f || std::fabs(*f) > MapBuilder::kMaxExtent) return std::nullopt;
    return f;
  }
  // Writes out only when the list has exactly two numbers and both are in range; on failure the
  // caller's value is untouched.
  static bool Vec(const json& e, const char* key, eng::Vec2& out) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_array() || it->size() != 2) return false;
    auto x = Coord((*it)[0]), y = Coord((*it)[1]);
    if (!x || !y) return false;
    out = {*x, *y};
    return true;
  }
  // An optional number: when present it must be finite and within lo..hi, or it is said and the
  // default kept.
  float Num(const json& e, const std::string& where, const char* key, float def,
            float lo = -MapBuilder::kMaxExtent, float hi = MapBuilder::kMaxExtent) {
    auto it = e.find(key);
    if (it == e.end()) return def;
    auto f = JsonRead::Float(*it);
    // Both limits are themselves allowed. The test states what must hold, so a value that compares
    // false with everything also ends at the default.
    if (f && *f >= lo && *f <= hi) return *f;
    Fault(where + ": \"" + key + "\" is " + JsonRead::Describe(*it) + ", not a number from " + Short(lo) +
          " to " + Short(hi) + "; " + Short(def) + " is used");
    return def;
  }
  int Int(const json& e, const std::string& where, const char* key, int def, int lo, int hi) {
    auto it = e.find(key);
    if (it == e.end()) return def;
    auto i = JsonRead::Int(*it);
    if (i && *i >= lo && *i <= hi) return *i;
    Fault(where + ": \"" + key + "\" is " + JsonRead::Describe(*it) + ", not a whole number from " +
          std::to_string(lo) + " to " + std::to_string(hi) + "; " + std::to_string(def) + " is used");
    return def;
  }
  // Trims the six decimals of to_string: 0.500000 becomes 0.5. Zeros are removed only while a dot
  // remains, so 100.000000 becomes 100 and not 1.
  static std::string Short(float f) {
    std::string s = std::to_string(f);
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
      const bool dot = s.back() == '.';
      s.pop_back();
      if (dot) break;
    }
    return s;
  }
  // A missing key and a value of another type both give an empty string, so callers handle the two
  // alike.
  static std::string Str(const json& e, const char* key) {
    auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
  }

  eng::Color ColorOf(const json& e, const std::string& where, eng::Color def) {
    auto c = e.find("color");
    if (c == e.end()) return def;
    std::array<float, 3> rgb{};
    // Success returns from inside the loop at the third number; a value that is no list, is too
    // short or holds a non-number falls through to the fault. Channels are clamped, so [1.5, 0.2,
    // 0] gives 1, 0.2, 0. A fourth number is ignored and alpha is 1.
    for (size_t i = 0; c->is_array() && c->size() >= 3 && i < 3; ++i) {
      auto f = JsonRead::Float((*c)[i]);
      if (!f) break;
      rgb[i] = std::clamp(*f, 0.f, 1.f);
      if (i == 2) return eng::Color(rgb[0], rgb[1], rgb[2], 1.f);
    }
    Fault(where + ": \"color\" is not [r, g, b]; the default colour is used");
    return def;
  }

  bool Box(const json& e, const std::string& where, eng::Vec2& pos, eng::Vec2& size) {
    constexpr float kMin = MapBuilder::kMinSize;
    // The order of the tests matters: size is compared only after Vec has filled it. Zero and
    // negative sides fail the minimum too.
    if (!Vec(e, "pos", pos) || !Vec(e, "size", size) || size.x < kMin || size.y < kMin) {
      Fault(where + " needs \"pos\" [x, y] and a positive \"size\" [w, h] (within " +
            Short(MapBuilder::kMaxExtent) + " units; sides of at least " + Short(kMin) + ")");
      return false;
    }
    return true;
  }

  // The parent is set first and the local position after it, so pos counts from the map's root
  // wherever the map stands.
  eng::Object* Child(std::string name, eng::Vec2 pos) {
    eng::Object* o = eng::CreateObject(std::move(name));
    o->SetParent(&root_, false);
    o->transform().SetLocalPosition(eng::Vec3(pos, 0.f));
    return o;
  }

  // Made on first use and then shared by the boxes and the layers without a picture. One white
  // sprite is enough because SetSize gives each user its extent and SetColor its tint.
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

  // A sprite by path, counted against the file's bound on distinct sprites (each missing one
  // becomes a drawn placeholder, so they are not free).
  bool SpriteAllowed(const std::string& path, const std::string& where) {
    // Tested before the limits, so a sprite already counted can still be used when the set is
    // full.
    if (sprites_.contains(path)) return true;
    if (path.size() > Resources::kMaxPathLength) {
      Fault(where + ": a sprite path of " + std::to_string(path.size()) + " bytes; left out");
      return false;
    }
    if (sprites_.size() >= MapBuilder::kMaxSprites) {
      if (!spritesFull_)
        Fault(where + ": more than " + std::to_string(MapBuilder::kMaxSprites) +
              " distinct sprites; the rest are left out");
      spritesFull_ = true;
      return false;
    }
    // Counted before it is loaded, so a path whose file is missing uses up a place as well.
    sprites_.insert(path);
    return true;
  }

  // visible decides the layer, the keys allowed and whether a sprite is added; the collider is
  // made either way. This has its own loop because an Each handler has no way to receive name and
  // visible.
  void Boxes(const json& doc, const char* key, const char* name, bool visible) {
    size_t count = 0;
    const json* list = List(doc, key, count);
    if (!list) return;
    const int layer = eng::Layers::NameToLayer(visible ? "Platforms" : "AirWall");
    for (size_t i = 0; i < count; ++i) {
      const json& e = (*list)[i];
      std::string where = std::string(key) + "[" + std::to_string(i) + "]";
      if (!e.is_object()) {
        Fault(where + " is not an object");
        continue;
      }
      CheckKeys(e, key, where, visible ? kBoxKeys : kWallKeys);
      eng::Vec2 pos, size;
      if (!Box(e, where, pos, size)) continue;
      eng::Object* o = Child(name, pos);
      o->SetLayer(layer);
      o->Add<eng::BoxCollider>(size);
      if (!visible) continue;
      // Drawn as sprites rather than tiles, the ground still turns in a time stop.
      o->SetTag("TheWorldAnim");
      auto* sr = o->Add<eng::SpriteRenderer>();
      sr->SetSprite(Solid());
      sr->SetSize(size);
      sr->SetSortingOrder(1);
      sr->SetColor(ColorOf(e, where, eng::Color(0.36f, 0.30f, 0.26f, 1.f)));
    }
  }

  // Each string in rows is one line of tiles and each byte in it a key into palette; a space or a
  // dot leaves the cell empty.
  void Tiles(const json& e, const std::string& where) {
    eng::Vec2 origin;
    auto rows = e.find("rows");
    auto palette = e.find("palette");
    if (!Vec(e, "origin", origin) || rows == e.end() || !rows->is_array() || palette == e.end() ||
        !palette->is_object())
      return Fault(where + " needs \"origin\", \"rows\" and \"palette\"");
    eng::Object* o = Child("Tiles", origin);
    o->SetTag("TheWorld");
    auto* map = o->Add<eng::Tilemap>();
    map->SetSortingOrder(Int(e, where, "order", 2, -MapBuilder::kMaxOrder, MapBuilder::kMaxOrder));
    // Each palette character is looked up once per block: its sprite, or a fault said once.
    enum class Mark : uint8_t { Unread, Bad, Good };
    std::array<Mark, 256> marks{};
    std::array<eng::SpritePtr, 256> sprites;
    const size_t height = rows->size();
    for (size_t r = 0; r < height; ++r) {
      const json& row = (*rows)[r];
      if (!row.is_string()) {
        Fault(where + ".rows[" + std::to_string(r) + "] is not a string");
        continue;
      }
      const std::string& s = row.get_ref<const std::string&>();
      // A row that does not fit is dropped whole and ends the block. Comparing with the remainder
      // avoids a sum that could overflow.
      if (s.size() > MapBuilder::kMaxTileCells - tileCells_) {
        if (!tilesFull_)
          Fault(where + ": more than " + std::to_string(MapBuilder::kMaxTileCells) +
                " tile cells in the map; the rest are left out");
        tilesFull_ = true;
        return;
      }
      tileCells_ += s.size();
      // The first string is the top line: with three rows, r = 0 gives y = 2 and r = 2 gives y =
      // 0. A row that is not a string still takes up its height, so the others keep their places.
      const int y = static_cast<int>(height - 1 - r);
      for (size_t x = 0; x < s.size(); ++x) {
        const char ch = s[x];
        if (ch == ' ' || ch == '.') continue;
        // Without the cast, a byte above 127 could become a negative index into the two 256-entry
        // tables.
        const auto k = static_cast<unsigned char>(ch);
        if (marks[k] == Mark::Unread) {
          const std::string key(1, ch);
          auto p = palette->find(key);
          // Bad is the starting verdict, so every way out except a loaded sprite keeps it, and
          // later uses of the character are skipped without another message.
          marks[k] = Mark::Bad;
          if (p == palette->end() || !p->is_string()) {
            Fault(where + ": no palette entry for '" + Resources::Printable(key) + "'");
          } else if (SpriteAllowed(p->get<std::string>(), where)) {
            sprites[k] = eng::LoadSprite(p->get<std::string>());
            marks[k] = sprites[k] ? Mark::Good : Mark::Bad;
          }
        }
        if (marks[k] == Mark::Good) map->SetTile(static_cast<int>(x), y, sprites[k]);
      }
    }
  }

  // The area is a trigger, so it blocks nothing; the four side values are handed to CameraTrigger,
  // with 0 for each one left out.
  void Zone(const json& e, const std::string& where) {
    eng::Vec2 pos, size;
    if (!Box(e, where, pos, size)) return;
    eng::Object* o = Child("CameraTrigger", pos);
    o->SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    o->Add<eng::BoxCollider>(size)->SetTrigger(true);
    auto* z = o->Add<CameraTrigger>();
    z->up = Num(e, where, "up", 0.f);
    z->down = Num(e, where, "down", 0.f);
    z->left = Num(e, where, "left", 0.f);
    z->right = Num(e, where, "right", 0.f);
  }

  // The trigger area and its layers all become direct children of the root, and the area's
  // FollowCamera receives each layer together with its two x values. A faulty layer is left out
  // without losing the area or the other layers.
  void Parallax(const json& e, const std::string& where) {
    eng::Vec2 pos, size;
    if (!Box(e, where, pos, size)) return;
    eng::Object* area = Child("ParallaxArea", pos);
    area->SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    area->Add<eng::BoxCollider>(size)->SetTrigger(true);
    auto* fc = area->Add<FollowCamera>();
    fc->PPU = Int(e, where, "ppu", 16, 1, MapBuilder::kMaxPpu);
    size_t count = 0;
    const json* layers = List(e, "layers", count, where + ".layers");
    for (size_t i = 0; layers && i < count; ++i) {
      const json& l = (*layers)[i];
      const std::string at = where + ".layers[" + std::to_string(i) + "]";
      // Layers do not pass through Each, so their shape and keys are checked here. They share one
      // section name, so a typo repeated across several backgrounds is named once.
      if (l.is_object()) CheckKeys(l, "parallax.layers", at, kLayerKeys);
      eng::Vec2 lsize;
      if (!l.is_object() || !Vec(l, "size", lsize)) {
        Fault(at + " needs \"size\"");
        continue;
      }
      const float xLeft = Num(l, at, "xLeft", 0.f), xRight = Num(l, at, "xRight", 0.f);
      // x is counted from the area but y is not: an area at x 20 with xLeft -5 puts the layer at
      // 15, while y is used as written, from the map's root.
      eng::Object* go = Child("ParallaxLayer" + std::to_string(i), {pos.x + xLeft, Num(l, at, "y", 0.f)});
      go->SetTag("TheWorldAnim");
      auto* sr = go->Add<eng::SpriteRenderer>();
      std::string sprite = Str(l, "sprite");
      // The colour is read only in this branch, so it has no effect on a layer that has its own
      // picture. A refused sprite still leaves a plain coloured layer.
      if (sprite.empty() || !SpriteAllowed(sprite, at)) {
        sr->SetSprite(Solid());
        sr->SetColor(ColorOf(l, at, eng::Color(0.55f, 0.68f, 0.80f, 1.f)));
      } else {
        sr->SetSprite(std::string_view(sprite));
      }
      sr->SetSize(lsize);
      // The default of -10 puts layers behind the boxes at 1 and tile blocks at their default of
      // 2.
      sr->SetSortingOrder(Int(l, at, "order", -10, -MapBuilder::kMaxOrder, MapBuilder::kMaxOrder));
      fc->backgroundParallaxes.push_back({go, xLeft, xRight});
    }
  }

  // Spawn points keep the names from the file and share a parent of their own, while respawn
  // points hang directly under the root and are named by index. Entries left out are not closed
  // up: if the second respawn point is faulty, RespawnPoint0 is followed by RespawnPoint2.
  void Points(const json& doc) {
    if (doc.contains("spawnPoints")) {
      eng::Object* group = Child("SpawnPoints", {0, 0});
      size_t count = 0;
      const json* sp = List(doc, "spawnPoints", count);
      for (size_t i = 0; sp && i < count; ++i) {
        const json& e = (*sp)[i];
        const std::string where = "spawnPoints[" + std::to_string(i) + "]";
        if (e.is_object()) CheckKeys(e, "spawnPoints", where, kSpawnKeys);
        eng::Vec2 pos;
        std::string name = e.is_object() ? Str(e, "name") : std::string();
        if (name.empty() || !Vec(e, "pos", pos)) {
          Fault(where + " needs \"name\" and \"pos\"");
          continue;
        }
        eng::Object* p = eng::CreateObject(name);
        p->SetParent(group, false);
        p->transform().SetLocalPosition(eng::Vec3(pos, 0.f));
      }
    }
    size_t count = 0;
    const json* rp = List(doc, "respawnPoints", count);
    for (size_t i = 0; rp && i < count; ++i) {
      const json& e = (*rp)[i];
      std::optional<float> x, y;
      if (e.is_array() && e.size() == 2) x = Coord(e[0]), y = Coord(e[1]);
      if (!x || !y) {
        Fault("respawnPoints[" + std::to_string(i) + "] is not [x, y]");
        continue;
      }
      Child("RespawnPoint" + std::to_string(i), {*x, *y});
    }
  }

  void Placed(const json& e, const std::string& where) {
    std::string path = Str(e, "template");
    eng::Vec2 pos;
    if (path.empty() || !Vec(e, "pos", pos)) return Fault(where + " needs \"template\" and \"pos\"");
    auto params = e.find("params");
    // Copying a value recurses once per level: a deep one would run out of stack.
    if (params != e.end() && JsonRead::Depth(*params) > JsonRead::kMaxDepth)
      return Fault(where + ": \"params\" nest deeper than " + std::to_string(JsonRead::kMaxDepth) +
                   " levels; left out");
    const float rotZ = Num(e, where, "rotZ", 0.f, -MapBuilder::kMaxRotation, MapBuilder::kMaxRotation);
    // A map may place another map file as a part of itself. Such a part is built here rather
    // than registered, so that names read from files do not pile up in the template registry.
    eng::Template t;
    // There are three cases: a path without the map prefix is an ordinary template, a map already
    // registered is reused, and another map gets a template made on the spot. That one captures
    // its own copy of the name, since it must outlast this expression.
    if (!path.starts_with(MapBuilder::kPrefix))
      t = Resources::LoadTemplate(path);
    else if (eng::Templates::Has(path))
      t = eng::Templates::Find(path);
    else
      t = eng::Template("Map", [name = path.substr(MapBuilder::kPrefix.size())](
                                   eng::Object& root, const json&) { MapBuilder::Build(root, name); });
    if (!t) return Fault(where + ": no template '" + Resources::Printable(path) + "'");
    if (params != e.end()) {
      if (params->is_object())
        t = t.WithParams(*params);
      else
        Fault(where + ": \"params\" is " + JsonRead::Describe(*params) + ", not an object; placed without");
    }
    // The entry's position is relative to the map, so the root's is added: a root at (10, 0) and
    // pos [3, 2] give (13, 2).
    eng::Vec3 world = root_.transform().position() + eng::Vec3(pos, 0.f);
    eng::Instantiate(t, world, rotZ, &root_);
  }

  eng::Object& root_;
  std::string path_;  // printable
  eng::SpritePtr solid_;
  // Cells used by all tile blocks so far, blanks included. It never exceeds kMaxTileCells, which
  // keeps the unsigned subtraction in Tiles from wrapping.
  size_t tileCells_ = 0;
  bool tilesFull_ = false;
  std::set<std::string, std::less<>> sprites_;
  bool spritesFull_ = false;
  std::set<std::string, std::less<>> unknown_;
  bool unknownFull_ = false;
};

// A name is a relative path under the maps folder in plain characters.
bool UsableName(std::string_view name) {
  // Forward slashes are allowed, so a map may lie in a subfolder. The test for two dots looks at
  // the text and not at path parts, so a name such as a..b is refused as well.
  if (name.empty() || name.find("..") != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return false;
  // Only control characters are refused here; the unsigned cast lets bytes above 127 pass, so
  // names need not be ASCII.
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}
}  // namespace

// The path is registered on the first request and found again on later ones. No file is read here,
// so a missing or broken map shows up only when the template is built. The builder keeps its own
// string because the view passed in may be gone by then.
eng::Template MapBuilder::Load(std::string_view path) {
  if (!eng::Templates::Has(path)) {
    std::string name(path.starts_with(kPrefix) ? path.substr(kPrefix.size()) : path);
    eng::Templates::Register(path, [name](eng::Object& root, const json&) { Build(root, name); });
  }
  return eng::Templates::Find(path);
}

void MapBuilder::Build(eng::Object& root, std::string_view name) {
  const std::string path = std::string(kFolder) + std::string(name);
  root.SetName("Map " + Resources::Printable(name));
  // Created before the checks because they report through its Fault, which adds the path and the
  // root.
  MapReader reader(root, path);
  // Names that would leave the maps folder are refused, whatever the stage row says.
  if (!UsableName(name)) {
    reader.Fault("not a map name; the arena stays empty");
    return;
  }
  // A map that places itself, directly or not, would never end.
  static int depth = 0;
  // The counter is shared by every build in progress, not kept per map, so a chain of different
  // maps is bounded just like one that places itself.
  if (depth >= kMaxNesting) {
    reader.Fault("maps placed inside maps go deeper than " + std::to_string(kMaxNesting) + "; left out");
    return;
  }
  // The size first, so that a huge file is never read into memory.
  if (auto file = Resources::Resolve(path, {".json", ".txt", ""}, false)) {
    std::error_code ec;
    // If the size cannot be read, the error is passed over here and the length test after loading
    // decides.
    const auto bytes = std::filesystem::file_size(*file, ec);
    if (!ec && bytes > kMaxFileBytes) {
      reader.Fault("the file has " + std::to_string(bytes) + " bytes; a map may have at most " +
                   std::to_string(kMaxFileBytes) + "; the arena stays empty");
      return;
    }
  }
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    reader.Fault("no such file; the arena stays empty");
    return;
  }
  // Repeats the limit for cases the first test could not judge, such as a path that did not
  // resolve or a size that could not be read.
  if (text->size() > kMaxFileBytes) {
    reader.Fault("the file has more than " + std::to_string(kMaxFileBytes) + " bytes; the arena stays empty");
    return;
  }
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
  // tested next.
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    reader.Fault("not valid JSON; the arena stays empty");
    return;
  }
  // Raised only around Run, so a map placed while Run is active enters Build one level deeper. The
  // early returns above come before it and have nothing to undo.
  ++depth;
  reader.Run(doc);
  --depth;
}
