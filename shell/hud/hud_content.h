#pragma once
// Object templates of the HUD, for stages to place:
//   "UI/HUD"         screen canvas with the player HUD (bars, cooldown slots) and the boss HUD
//                    (name, bars, trait button and card);
//   "UI/FloatImg"    the floating-number spawner with its pool;
//   "UI/FloatNumber" one floating number.
// Animator controllers "UI/PlayerHUD", "UI/BossHUD", "UI/Bar" and "UI/FloatNumber" are used when
// they exist; without "UI/FloatNumber" a number goes back to its pool after kFloatNumberLife seconds.
#include <string_view>

inline constexpr int kPlayerCdSlots = 8;
inline constexpr int kPlayerCdIcons = 32;
inline constexpr float kFloatNumberLife = 1.f;

// Registers the templates; safe to call more than once.
void RegisterHudContent();
