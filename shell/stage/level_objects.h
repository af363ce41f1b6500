#pragma once
// The level objects a map file may place under "objects", each a template with its parameters.
// The list in level_objects.cpp tells everything a map can build besides its boxes and tiles.
#include <string_view>
#include <vector>

// Registers the templates (idempotent; also done at start-up by the file's own registrar).
void RegisterLevelObjects();
// The paths of every placeable level object, in the list's order.
std::vector<std::string_view> LevelObjectPaths();
