#pragma once
// Builds the character panel with its avatar, the skill panel, the slot chooser and the loading
// overlay under a canvas: the part of every mode scene (and of the stage) that leads to a stage.
#include "engine/core/engine.h"

namespace character_panel {

constexpr const char* kSkillCardPath = "UI/SkillCard";
void Create(eng::Object& canvas);
void RegisterTemplates();

}  // namespace character_panel
