#pragma once
// Object templates of the stage screen: the clock display, the five-to-one countdown, the event
// banner, the dialogue box and the frames-per-second counter; and the
// builders of the pause, victory and defeat panels that the "Level" scene places on its canvas.
#include "engine/core/engine.h"

class MenuUI;
class VictoryUI;
class LoseUI;
class NotBuiltUI;

// Registers the templates (idempotent; also done at start-up by this file's own registrar).
void RegisterStageContent();

// The pause button "BtnMenu" and the pause panel "MenuUI" with its four buttons.
MenuUI* BuildPauseMenu(eng::Object& canvas);
VictoryUI* BuildVictoryPanel(eng::Object& canvas);
LoseUI* BuildLosePanel(eng::Object& canvas);
// Over everything else of the stage: built last.
NotBuiltUI* BuildNotBuiltPanel(eng::Object& canvas);
