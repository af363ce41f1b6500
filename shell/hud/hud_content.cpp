/*
 * Builds the HUD's object trees in code and registers them as templates. Small helpers make
 * panels, images and labels; Bar, CooldownSlot and SkillCard combine these, and the two Build
 * functions place the results under the canvas. Each builder also stores its children in the
 * references of the component it adds, which is how SliderPlayer, SliderBoss and Trait reach them
 * later. Children are created from back to front, so moving a creation line can change what covers
 * what.
 */
#include "shell/hud/hud_content.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/hud/float_img.h"
#include "shell/hud/slider_boss.h"
#include "shell/hud/slider_player.h"
#include "shell/hud/trait.h"

namespace {
using eng::Color;
using eng::Object;
using eng::Vec2;
namespace ui = eng::ui;

// Where the boss bar's panel hangs from the top centre (reference pixels).
constexpr float kBossHudX = 200.f;
// Negative because y grows upwards: the panel's top edge lies 128 units below the canvas top.
constexpr float kBossHudTop = -128.f;

// Only controllers that exist are attached, so a missing one costs no warning per object.
eng::Animator* AddAnimatorIfAny(Object& o, std::string_view controller) {
  // Callers store the null as it is, so code that plays an animation has to check the reference
  // first, as SliderBoss does.
  if (!eng::Resources::Exists("Animators/" + std::string(controller), {".json"})) return nullptr;
  return o.Add<eng::Animator>(controller);
}

// Anchor and pivot are the same point, so pos is the distance between matching corners of panel
// and parent. With anchor {0, 1} and pos {40, -36}, the panel's top left corner sits 40 right of
// and 36 below the parent's.
Object* Panel(const char* name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object* o = ui::CreateUIObject(name, parent, {0, 0}, size);
  ui::RectTransform& r = ui::RectOf(*o);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(pos);
  return o;
}

// Raycasts are off so that decoration doesn't catch the pointer; an image meant to be pointed at
// must turn them on again. Without stretch the caller has to set the size itself.
ui::Image* Box(const char* name, Object* parent, Color color, bool stretch = true) {
  Object* o = ui::CreateUIObject(name, parent);
  if (stretch) ui::RectOf(*o).SetStretch();
  auto* img = o->Add<ui::Image>();
  img->SetColor(color);
  img->SetRaycastTarget(false);
  return img;
}

// A generated nine-slice frame over the whole parent, its pixels scale canvas units wide.
ui::Image* Framed(const char* name, Object* parent, const char* sprite, float scale, bool centre = true) {
  ui::Image* img = Box(name, parent, Color::White());
  img->SetSprite(eng::LoadSprite(sprite));
  img->SetType(ui::ImageType::Sliced);
  img->SetSliceScale(scale);
  img->SetFillCenter(centre);
  return img;
}

// The amount is a fraction from 0 to 1 that cuts the image along its width, so a bar shortens
// while its rectangle stays the same.
ui::Image* Filled(const char* name, Object* parent, Color color, float amount) {
  ui::Image* img = Box(name, parent, color);
  img->SetSprite(eng::LoadSprite("UI/Bar/Fill"));  // light and shadow bands, tinted by the colour
  img->SetFillMethod(ui::FillMethod::Horizontal);
  img->SetFillOrigin(0);
  img->SetFillAmount(amount);
  return img;
}

// The label covers its parent, and callers narrow it afterwards with offsets. Text that is too
// long runs past the edge instead of wrapping, unless the caller changes that.
ui::Text* Label(const char* name, Object* parent, float size, eng::TextAnchor align) {
  Object* o = ui::CreateUIObject(name, parent);
  ui::RectOf(*o).SetStretch();
  auto* t = o->Add<ui::Text>();
  t->SetFontSize(size);
  t->SetAlignment(align);
  t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
  t->SetOutlineWidth(1.5f);
  t->SetOutlineColor(Color::Black());
  t->SetRaycastTarget(false);
  return t;
}

// Callers fill this by position, so a new field belongs at the end; inserted earlier, it would
// silently shift the flags after it.
struct BarLook {
  Color fill;
  float startFill = 1.f;
  bool valueText = false;
  bool sideText = false;
  bool overlay = false;
};

// Fill1 is made before Fill and so lies behind it, showing only where its amount is larger. The
// slider's references for parts the look leaves out stay unset.
UISlider* Bar(const char* name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size, const BarLook& look) {
  Object* o = Panel(name, parent, anchor, pos, size);
  auto* s = o->Add<UISlider>();
  // Thin bars get a one-pixel frame, the rest two canvas pixels a frame pixel.
  const float px = size.y >= 24.f ? 3.f : 2.f;
  Framed("Bg", o, "UI/Bar/Back", px);
  s->fill1Image = Filled("Fill1", o, {1.f, 0.95f, 0.85f, 0.9f}, look.startFill);
  s->fillImage = Filled("Fill", o, look.fill, look.startFill);
  if (look.overlay) {
    // A thin strip along the bar's lower edge.
    s->godsStrengthBg = Box("GodsStrengthBg", o, {0.2f, 0.15f, 0.f, 0.6f});
    s->godsStrengthFill = Filled("GodsStrengthFill", o, {1.f, 0.84f, 0.2f, 1.f}, 1.f);
    // Both strips take the lower 30 percent of the bar, which is 7.8 units on the 26-high mana
    // bar.
    for (ui::Image* strip : {s->godsStrengthBg.get(), s->godsStrengthFill.get()})
      ui::RectOf(strip->object()).SetAnchors({0, 0}, {1, 0.3f});
    s->godsStrengthBg->object().SetActive(false);
    s->godsStrengthFill->object().SetActive(false);
  }
  // The centre is left out because this frame lies over the fills and would otherwise cover them.
  Framed("Frame", o, "UI/Bar/Frame", px, false);
  if (look.valueText) {
    s->hpNum = Label("HpNum", o, size.y * 0.7f, eng::TextAnchor::MiddleCenter);
    s->hpNum->SetPixelFont(true);
  }
  if (look.sideText) {
    s->hpNum1 = Label("HpNum1", o, size.y * 0.7f, eng::TextAnchor::MiddleRight);
    s->hpNum1->SetPixelFont(true);
    ui::RectOf(s->hpNum1->object()).SetOffsets({0, 0}, {-8, 0});
  }
  s->animator = AddAnimatorIfAny(*o, "UI/Bar");
  return s;
}

// Slots sit 84 + 12 = 96 units apart, so slot 2 starts at x = 192.
PlayerCD* CooldownSlot(int index, Object* parent) {
  const float side = 84.f;
  Object* o = Panel(("PlayerCd" + std::to_string(index)).c_str(), parent, {0, 1},
                    {index * (side + 12.f), 0.f}, {side, side});
  auto* cd = o->Add<PlayerCD>();
  Framed("Frame", o, "UI/Bar/Back", 4.f);
  cd->icon = Box("Icon", o, Color::White());
  // Six units off each side leave a 72-unit icon inside the 84-unit slot.
  ui::RectOf(cd->icon->object()).SetOffsets({6, 6}, {-6, -6});
  ui::Image* fill = Box("Fill", o, {0.f, 0.f, 0.f, 0.65f});
  // This dark overlay lies over the icon and shows the fraction of cooldown left, so it starts at
  // 0, meaning ready.
  fill->SetFillMethod(ui::FillMethod::Radial360);
  fill->SetFillOrigin(2);
  fill->SetFillAmount(0.f);
  cd->fill = fill;
  o->SetActive(false);  // shown when handed out
  return cd;
}

// Rows are placed by hand from the top: health covers 0 to -40, mana -48 to -74, experience -82 to
// -102 and the cooldowns start at -112. Making one taller means moving those below it.
void BuildPlayerHud(Object* canvas) {
  Object* root = Panel("PlayerHUD", canvas, {0, 1}, {40, -36}, {720, 260});
  auto* sp = root->Add<SliderPlayer>();
  sp->anim = AddAnimatorIfAny(*root, "UI/PlayerHUD");
  sp->hpSlider =
      Bar("HpSlider", root, {0, 1}, {0, 0}, {640, 40}, {{0.86f, 0.16f, 0.2f, 1.f}, 1.f, true, true});
  // Shares the health bar's top left corner and is made after it, so it covers the upper 10 of its
  // 40 units. It starts empty.
  sp->shieldSlider = Bar("ShieldSlider", root, {0, 1}, {0, 0}, {640, 10}, {{0.7f, 0.9f, 1.f, 1.f}, 0.f});
  sp->mpSlider =
      Bar("MpSlider", root, {0, 1}, {0, -48}, {520, 26}, {{0.2f, 0.5f, 1.f, 1.f}, 1.f, true, true, true});
  sp->expSlider =
      Bar("ExpSlider", root, {0, 1}, {0, -82}, {520, 20}, {{0.4f, 0.9f, 0.4f, 1.f}, 0.f, false, true});
  sp->expSlider->object().SetActive(false);  // rogue stages show it
  Object* row = Panel("PlayerCd", root, {0, 1}, {0, -112}, {720, 84});
  for (int i = 0; i < kPlayerCdSlots; ++i) sp->playerCd.push_back(CooldownSlot(i, row));
  for (int i = 0; i < kPlayerCdIcons; ++i)
    sp->playerCdIcon.push_back(eng::LoadSprite("UI/PlayerCdIcon/" + std::to_string(i)));
}

// Sets only the parts this card shows. The control, slot and selection references stay empty, and
// CharSkillCell skips them.
CharSkillCell* SkillCard(Object* parent) {
  // Below the button, right edges aligned.
  Object* card = Panel("Card", parent, {1, 0}, {0, -8}, {520, 220});
  // Panel made the pivot equal to the anchor, the parent's lower right corner. Moving it to the
  // card's top right makes the card hang below the button instead of covering it.
  ui::RectOf(*card).SetPivot({1, 1});
  auto* cell = card->Add<CharSkillCell>();
  Framed("Bg", card, "UI/Frame/WindowClear", 4.f);
  ui::Image* icon = Box("Icon", card, Color::White(), false);
  ui::RectOf(icon->object()).SetAnchors({0, 1}, {0, 1});
  ui::RectOf(icon->object()).SetPivot({0, 1});
  ui::RectOf(icon->object()).SetSizeDelta({96, 96});
  ui::RectOf(icon->object()).SetAnchoredPosition({16, -16});
  cell->icon = icon;
  cell->textName = Label("TextName", card, 30.f, eng::TextAnchor::UpperLeft);
  // The left offset is the icon's margin of 16, its width of 96 and a gap of 16.
  ui::RectOf(cell->textName->object()).SetOffsets({128, 0}, {-16, -20});
  cell->textDescription = Label("TextDescription", card, 24.f, eng::TextAnchor::UpperLeft);
  cell->textDescription->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
  // The icon ends 16 + 96 = 112 units down, so starting at 124 keeps the description clear of it.
  ui::RectOf(cell->textDescription->object()).SetOffsets({16, 16}, {-16, -124});
  Object* cooldown = Panel("Cooldown", card, {1, 1}, {-16, -64}, {150, 30});
  cell->Cooldown = cooldown;
  cell->textCooldown = Label("TextCooldown", cooldown, 22.f, eng::TextAnchor::MiddleRight);
  Object* mana = Panel("Mana", card, {1, 1}, {-16, -96}, {150, 30});
  cell->Mana = mana;
  cell->textMana = Label("TextMana", mana, 22.f, eng::TextAnchor::MiddleRight);
  card->SetActive(false);  // shown while a pointer rests on the button
  return cell;
}

void BuildBossHud(Object* canvas) {
  // Below the clock and clear of the player's bars and cooldown row; the name sits over the bar.
  Object* root = Panel("BossHUD", canvas, {0.5f, 1}, {kBossHudX, kBossHudTop}, {760, 120});
  auto* sb = root->Add<SliderBoss>();
  sb->anim = AddAnimatorIfAny(*root, "UI/BossHUD");
  Object* name = Panel("BossName", root, {0.5f, 1}, {0, 0}, {720, 40});
  sb->bossNameText = Label("Text", name, 30.f, eng::TextAnchor::MiddleCenter);
  sb->hpSlider = Bar("HpSlider", root, {0.5f, 1}, {0, -44}, {720, 32}, {{0.75f, 0.1f, 0.15f, 1.f}});
  sb->mpSlider = Bar("MpSlider", root, {0.5f, 1}, {0, -82}, {720, 12}, {{0.7f, 0.9f, 1.f, 1.f}});
  sb->mpSlider->object().SetActive(false);  // a boss shield asks for it

  // The right edge lies 72 units outside the root and the panel is 64 wide, which leaves a gap of
  // 8 beside the root. The top lines up with the health bar.
  Object* traitRoot = Panel("Trait", root, {1, 1}, {72, -44}, {64, 64});
  auto* trait = traitRoot->Add<Trait>();
  ui::Image* btn = Box("Btn", traitRoot, Color::White());
  btn->SetSprite(eng::LoadSprite("UI/TraitButton"));
  btn->SetRaycastTarget(true);
  btn->object().SetActive(false);
  trait->btn = btn;
  // The card hangs on the trait panel rather than on the button image, so hiding the button
  // doesn't hide the card.
  trait->charSkillCell = SkillCard(traitRoot);
  trait->card = &trait->charSkillCell->object();
}

// Ends a number's flight when there is no animator. The timer starts in OnEnable because pooled
// numbers are switched on again for each use, while a start hook would cover only the first.
class FloatNumberLife : public eng::Component {
 public:
  void OnEnable() override { StartRoutine(Life()); }

 private:
  eng::Routine Life() {
    co_await eng::Wait{kFloatNumberLife};
    object().SetActive(false);
  }
};
}  // namespace

// float_img.cpp calls this during static initialisation, so loading and building stay inside the
// lambdas and only the registering happens here.
void RegisterHudContent() {
  eng::Templates::Register("UI/HUD", [](Object& root, const nlohmann::json&) {
    auto* canvas = root.Add<ui::Canvas>();
    canvas->SetReferenceResolution({1920, 1080});
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(10);
    BuildPlayerHud(&root);
    BuildBossHud(&root);
  });

  eng::Templates::Register("UI/FloatNumber", [](Object& root, const nlohmann::json&) {
    auto* n = root.Add<FloatNumber>();
    auto* tm = root.Add<eng::TextMesh>();
    // A starting size only: FloatNumber::Fire sets it again for each kind it knows.
    tm->SetFontSize(0.6f);
    tm->SetPixelFont(true);  // numbers in pixel lettering, like the art they float over
    tm->SetOutlineWidth(0.06f);
    tm->SetOutlineColor(Color::Black());
    tm->SetSortingOrder(100);
    n->textMesh = tm;
    n->body2d = root.Add<FloatMover>();
    n->anim = AddAnimatorIfAny(root, "UI/FloatNumber");
    if (!n->anim) root.Add<FloatNumberLife>();
  });

  eng::Templates::Register("UI/FloatImg", [](Object& root, const nlohmann::json&) {
    auto* pool = root.Add<SimpleObjectPooler>();
    // Looked up when the spawner is built, by which time the number's template above is
    // registered.
    pool->GameObjectToPool = eng::Templates::Find("UI/FloatNumber");
    root.Add<FloatImg>()->objectPooler = pool;
  });
}
