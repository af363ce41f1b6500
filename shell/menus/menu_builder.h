#pragma once
// Builds the menu screens' common pieces (canvas, camera, panels, labels, buttons, toggles, sliders)
// in one look. Positions and sizes are in the canvas's reference pixels (1920 x 1080), relative to
// the parent's centre unless an anchor says otherwise.
#include <string>

#include "engine/core/engine.h"
#include "engine/render/text_raster.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

class MenuBuilder {
 public:
  static constexpr eng::Color kPanel{0.08f, 0.09f, 0.13f, 0.92f};
  static constexpr eng::Color kButton{0.22f, 0.36f, 0.62f, 1.f};
  static constexpr eng::Color kLight{0.85f, 0.87f, 0.92f, 1.f};
  static constexpr eng::Color kAccent{0.98f, 0.75f, 0.22f, 1.f};
  static constexpr eng::Color kShade{0.f, 0.f, 0.f, 0.6f};
  static constexpr eng::Color kOpaque{0.12f, 0.14f, 0.20f, 1.f};  // windows over other pages

  // A camera tagged "MainCamera" that clears the screen behind the menus.
  static eng::Object* Camera(eng::Color background = {0.10f, 0.12f, 0.18f, 1.f});
  // A screen canvas scaled from 1920 x 1080, matching width and height halfway.
  static eng::Object* Canvas(std::string name, int sortingOrder = 0);

  static eng::ui::Image* Panel(std::string name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size,
                               eng::Color color = kPanel);
  // A panel over the whole parent.
  static eng::ui::Image* FullPanel(std::string name, eng::Object* parent, eng::Color color);
  static eng::ui::Text* Label(std::string name, eng::Object* parent, std::string text, eng::Vec2 pos,
                              eng::Vec2 size, float fontSize = 40.f,
                              eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
  // A button with its caption in a child "Text".
  static eng::ui::Button* Button(std::string name, eng::Object* parent, std::string caption, eng::Vec2 pos,
                                 eng::Vec2 size = {320, 100}, eng::Color color = kButton);
  // A box with a check mark (the toggle's graphic) and a caption to its right.
  static eng::ui::Toggle* Toggle(std::string name, eng::Object* parent, std::string caption, eng::Vec2 pos,
                                 float captionWidth = 320.f);
  // A horizontal track with fill and handle; whole steps when asked.
  static eng::ui::Slider* Slider(std::string name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size,
                                 float minValue, float maxValue, bool wholeNumbers);

  // Dresses an image in a generated nine-slice frame; scale is canvas units per frame pixel.
  static void Dress(eng::ui::Image& img, const char* sprite, float scale = kFramePixel);
  // One pixel of the frames in canvas units: 6 keeps them whole pixels at 1280 x 720 and 1920 x 1080.
  static constexpr float kFramePixel = 6.f;

  // The caption of a button built here (its child "Text"), or null.
  static eng::ui::Text* CaptionOf(eng::Object& o);
};
