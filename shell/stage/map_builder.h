#pragma once
// Maps are data: assets/Maps/<name>.json holds the ground and platform boxes, walls, tiles, camera
// zones, parallax areas, spawn and respawn points and the templates placed with their parameters.
// One builder turns any such file into objects, so "Map/" + name is a template for every map file.
//
// {
//   "grounds":   [{"pos": [x, y], "size": [w, h], "color": [r, g, b]}],  solid, layer "Platforms"
//   "platforms": [{"pos": [x, y], "size": [w, h], "color": [r, g, b]}],  the same, named "Platform"
//   "walls":     [{"pos": [x, y], "size": [w, h]}],                      invisible, layer "AirWall"
//   "tiles":     [{"origin": [x, y], "order": n, "rows": ["##..", ...],  the top row first; one cell
//                  "palette": {"#": "Sprites/..."}}],                     is one unit, origin its corner
//   "cameraZones": [{"pos": [x, y], "size": [w, h], "up": n, "down": n, "left": n, "right": n}],
//   "parallax":  [{"pos": [x, y], "size": [w, h], "ppu": 16,
//                  "layers": [{"sprite": "..." or "color": [r, g, b], "y": y, "size": [w, h],
//                              "xLeft": a, "xRight": b, "order": n}]}],
//   "spawnPoints":   [{"name": "Boss", "pos": [x, y]}],   children of "SpawnPoints", by name
//   "respawnPoints": [[x, y], ...],                        children "RespawnPoint0", "RespawnPoint1"...
//   "objects":   [{"template": "Props/...", "pos": [x, y], "rotZ": 0, "params": {...}}]
// }
// The level objects a map may place, with their parameters, are listed in level_objects.cpp.
// Every section is optional. A missing or broken file, or a bad entry, is logged with the map's path;
// what cannot be read is left out, so a bad file gives an empty arena. Files are bounded (size, entries
// per list, tile cells, sprites, nesting of "params"), numbers must be finite and within kMaxExtent,
// and a key the builder does not know is warned about once.
#include <string>
#include <string_view>

#include "engine/core/engine.h"

class MapBuilder {
 public:
  static constexpr std::string_view kPrefix = "Map/";
  static constexpr std::string_view kFolder = "Maps/";
  static constexpr int kMaxNesting = 4;  // maps placed by maps, as "objects" with a "Map/..." template
  static constexpr size_t kMaxFileBytes = size_t{4} << 20;
  static constexpr size_t kMaxEntries = 1000;               // in each list; the rest are left out
  static constexpr size_t kMaxTileCells = size_t{1} << 18;  // row characters over all "tiles"
  static constexpr size_t kMaxSprites = 256;                // distinct sprite paths in one file
  static constexpr float kMaxExtent = 10000.f;              // units: positions, sizes, camera margins
  static constexpr float kMinSize = 0.01f;                  // the smallest box side
  static constexpr float kMaxRotation = 3600.f;             // degrees
  static constexpr int kMaxOrder = 32767;                   // sorting orders within +-this
  static constexpr int kMaxPpu = 1024;

  // The template for "Map/<name>", registered on first request; never empty.
  static eng::Template Load(std::string_view path);
  // Builds the map file "Maps/<name>" under root.
  static void Build(eng::Object& root, std::string_view name);
};
