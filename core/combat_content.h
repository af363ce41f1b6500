#pragma once
// Templates of the status-effect visuals ("Effects/Burning" ...) and of the four projectile kinds
// ("Bullets/Straight", "Bullets/Homing", "Bullets/Wave", "Bullets/Force", "Bullets/IceShard").
// Registered with the rest of the core's content.
void RegisterCombatContent();
