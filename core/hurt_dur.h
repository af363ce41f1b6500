#pragma once
// How hard a survived hit shakes a fighter. Declared here so that Unit can name it before
// PlayerControl (which re-exports it as PlayerControl::HurtDur) is complete.
enum class HurtDur { normal = 0, light = 1, none = 2, hard = 3 };
