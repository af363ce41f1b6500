/*
 * Assembles the panels as trees of UI objects, adds the component that runs each one and fills its
 * public references and lists. Texts that depend on the character start empty, and the components
 * write them when their events arrive. Each root stays active so that its component keeps
 * listening, while a child under it is animated or switched. The skill panel's cards are not built
 * along with it: they come from a template that a static initialiser registers, and the chooser
 * makes its two cards with the same function.
 */
#include "shell/menus/character_panel.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "shell/hud/char_skill_cell.h"
#include "shell/menus/char_skill_ui.h"
#include "shell/menus/character_ui.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/ui_grid_layout.h"
#include "shell/scenes/front_end.h"
#include "shell/stage/loading_ui.h"

namespace ui = eng::ui;
using eng::Object;

namespace {
// A root over the whole canvas that stays active (its component listens to the panel bus) and
// the "Panel" child its animator slides in and out.
Object* PanelRoot(const char* name, Object& canvas, Object** panel) {
  Object* root = ui::CreateUIObject(name, &canvas);
  ui::RectOf(*root).SetStretch();
  Object* p = ui::CreateUIObject("Panel", root);
  ui::RectOf(*p).SetStretch();
  *panel = p;
  return root;
}

eng::Animator* Anim(Object& o, const char* controller) {
  auto* a = o.Add<eng::Animator>(controller);
  a->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);  // menus move while the stage is paused
  return a;
}

// A skill card: icon, name view, description view, numbers, control kind and the slot button.
CharSkillCell* SkillCard(Object& root, bool forPanel) {
  // The size is repeated by the Inner panel below and by cellSize in SkillPanel, so they change
  // together.
  ui::RectOf(root).SetSizeDelta({460, 150});
  ui::Image* bg = root.Add<ui::Image>();
  bg->SetColor({0.16f, 0.19f, 0.27f, 1.f});
  auto* cell = root.Add<CharSkillCell>();
  // Larger than the card by 16 each way and covered by Inner, so when it is on only a rim 8 wide
  // shows.
  ui::Image* select = MenuBuilder::Panel("Select", &root, {0, 0}, {476, 166}, MenuBuilder::kAccent);
  // The decorations ignore the pointer, so a press on them reaches bg, the graphic of the card's
  // button.
  select->SetRaycastTarget(false);
  select->object().SetActive(false);
  cell->select = &select->object();
  ui::Image* inner = MenuBuilder::Panel("Inner", &root, {0, 0}, {460, 150}, {0.16f, 0.19f, 0.27f, 1.f});
  inner->SetRaycastTarget(false);
  ui::Image* icon = MenuBuilder::Panel("Icon", &root, {-170, 10}, {100, 100}, eng::Color::White());
  icon->SetRaycastTarget(false);
  cell->icon = icon;
  Object* name = ui::CreateUIObject("GoName", &root, {60, 10}, {320, 120});
  cell->textName =
      MenuBuilder::Label("TextName", name, "", {0, 0}, {320, 100}, 34.f, eng::TextAnchor::MiddleLeft);
  cell->goName = name;
  // Takes the same rectangle as GoName, so just one of the two may be active; it starts off
  // because the skill panel opens in the name view.
  Object* des = ui::CreateUIObject("GoDes", &root, {60, 10}, {320, 120});
  cell->textDescription =
      MenuBuilder::Label("TextDescription", des, "", {0, 0}, {320, 120}, 22.f, eng::TextAnchor::MiddleLeft);
  des->SetActive(false);
  cell->goDes = des;
  ui::Text* cd = MenuBuilder::Label("Cooldown", &root, "", {-170, -55}, {110, 34}, 22.f);
  cd->SetColor({0.6f, 0.85f, 1.f, 1.f});
  cell->Cooldown = &cd->object();
  cell->textCooldown = cd;
  ui::Text* mana = MenuBuilder::Label("Mana", &root, "", {-60, -55}, {110, 34}, 22.f);
  mana->SetColor({0.55f, 0.7f, 1.f, 1.f});
  cell->Mana = &mana->object();
  cell->textMana = mana;
  ui::Image* ctrl = MenuBuilder::Panel("BgCtrl", &root, {190, 50}, {44, 44}, {0.1f, 0.1f, 0.12f, 1.f});
  ctrl->SetRaycastTarget(false);
  ui::Image* ctrlIcon =
      MenuBuilder::Panel("ImageCtrl", &ctrl->object(), {0, 0}, {36, 36}, eng::Color::White());
  ctrlIcon->SetRaycastTarget(false);
  cell->bgCtrl = &ctrl->object();
  cell->imageCtrl = ctrlIcon;
  for (int i = 0; i < 4; ++i)
    cell->imageCtrlSprite.push_back(eng::LoadSprite("UI/Ctrl/" + std::to_string(i)));
  auto* card = root.Add<ui::Button>();
  card->SetTargetGraphic(bg);
  cell->card = card;
  // The chooser's cards are picked rather than swapped, so they get no slot button and no click
  // handler here.
  if (forPanel) {
    ui::Button* slot =
        MenuBuilder::Button("BtnSlot", &root, "替换", {180, -45}, {110, 50}, MenuBuilder::kAccent);
    if (ui::Text* t = MenuBuilder::CaptionOf(slot->object())) {
      t->SetFontSize(26.f);
      t->SetColor({0.1f, 0.1f, 0.1f, 1.f});
    }
    slot->onClick.Join(cell, [cell] { cell->BtnSlot(); });
    slot->object().SetActive(false);
    cell->btnSlot = &slot->object();
    card->onClick.Join(cell, [cell] { cell->OnButtonClicked(); });
  }
  return cell;
}

void Avatar(Object& canvas) {
  Object* panel = nullptr;
  Object* root = PanelRoot("CharAvatarUI", canvas, &panel);
  auto* c = root->Add<CharAvatarUI>();
  // There are two animators: this one slides the whole panel in and out, the one on the picture
  // below plays its moves and the select trigger.
  c->anim = Anim(*root, "UI/AvatarPanel");
  // The shade keeps the mode screen below from taking the pointer.
  ui::Image* shade = panel->Add<ui::Image>();
  shade->SetColor(MenuBuilder::kShade);
  panel->Add<ui::EventTrigger>();
  ui::Image* img = MenuBuilder::Panel("Avatar", panel, {-560, -20}, {600, 760}, eng::Color::White());
  img->SetRaycastTarget(false);
  c->imgChar = img;
  c->avatarAnim = Anim(img->object(), "UI/Avatar");
  for (int i = 0; i < CharacterUI::kCharacters; ++i) {
    c->imgCharFacets0.push_back(eng::LoadSprite("Avatar/" + std::to_string(i) + "_0"));
    c->imgCharFacets1.push_back(eng::LoadSprite("Avatar/" + std::to_string(i) + "_1"));
  }
  // The name texts are sized 8 and 14: the labels are drawn four times larger.
  ui::Text* stand = MenuBuilder::Label("TextName0", &img->object(), "", {0, -250}, {150, 50}, 14.f);
  // At scale 4 the sizes 8 and 14 come out as 32 and 56, the 150 by 50 box as 600 by 200, and the
  // 0.5 outline as 2, like that of the name below.
  stand->object().transform().SetLocalScale({4, 4, 1});
  stand->SetOutlineWidth(0.5f);
  ui::Text* name = MenuBuilder::Label("TextName1", &img->object(), "", {0, -350}, {560, 60}, 44.f);
  name->SetOutlineWidth(2.f);
  // The order is fixed: RefreshAvatar writes the title for the facet to entry 0 and the
  // character's name to entry 1.
  c->textName = {stand, name};
}

void CharacterPanel(Object& canvas) {
  Object* panel = nullptr;
  Object* root = PanelRoot("CharacterUI", canvas, &panel);
  auto* c = root->Add<CharacterUI>();
  c->anim = Anim(*root, "UI/CharacterPanel");
  c->charAnswer.resize(CharacterUI::kCharacters);  // voice clips: none yet, each entry plays silence
  ui::Image* window = MenuBuilder::Panel("Window", panel, {380, 0}, {1040, 900}, MenuBuilder::kOpaque);
  MenuBuilder::Label("Heading", &window->object(), "选择角色", {0, 380}, {600, 90}, 56.f);
  Object* grid = ui::CreateUIObject("Cells", &window->object(), {0, 90}, {1000, 380});
  auto* layout = grid->Add<UiGridLayout>();
  // Seven cells of 130 with six gaps of 12 take 982 of the grid's width of 1000.
  layout->cellSize = {130, 130};
  layout->spacing = {12, 20};
  layout->columns = 7;
  for (int i = 0; i < CharacterUI::kCharacters; ++i) {
    Object* o = ui::CreateUIObject("Cell" + std::to_string(i), grid, {0, 0}, {130, 130});
    ui::Image* select = MenuBuilder::Panel("Select", o, {0, 0}, {146, 146}, MenuBuilder::kAccent);
    select->SetRaycastTarget(false);
    ui::Image* frame = MenuBuilder::Panel("Frame", o, {0, 0}, {130, 130}, MenuBuilder::kButton);
    auto* cell = o->Add<CharacterCell>();
    auto* b = o->Add<ui::Button>();
    b->SetTargetGraphic(frame);
    b->onClick.Join(cell, [cell] { cell->BtnChar(); });
    ui::Image* icon = MenuBuilder::Panel("Icon", o, {0, 0}, {116, 116}, eng::Color::White());
    icon->SetRaycastTarget(false);
    // Lies over the icon but lets the pointer through: the press still reaches the button, and
    // BtnChar drops it for a locked cell.
    ui::Image* lock = MenuBuilder::Panel("Locked", o, {0, 0}, {130, 130}, {0.f, 0.f, 0.f, 0.7f});
    lock->SetRaycastTarget(false);
    MenuBuilder::Label("Text", &lock->object(), "未解锁", {0, 0}, {130, 60}, 28.f);
    lock->object().SetActive(false);
    // Each cell holds the icons of all characters, because UpdateContent chooses one by the ID it
    // is given.
    for (int k = 0; k < CharacterUI::kCharacters; ++k)
      cell->icons.push_back(eng::LoadSprite("CharIcon/" + std::to_string(k)));
    cell->icon = icon;
    cell->lockedGo = &lock->object();
    cell->selectGo = &select->object();
    c->characterCells[static_cast<size_t>(i)] = cell;
  }
  layout->Arrange();
  ui::Text* notBuilt = MenuBuilder::Label("NotBuilt", &window->object(), "这名角色还在制作中，暂时不能出战",
                                          {0, -220}, {900, 60}, 36.f);
  notBuilt->SetColor(MenuBuilder::kAccent);
  notBuilt->object().SetActive(false);
  c->notBuiltGo = &notBuilt->object();
  ui::Button* skills = MenuBuilder::Button("BtnUpgrade", &window->object(), "技能", {-330, -340}, {280, 100});
  skills->onClick.Join(c, [c] { c->BtnUpgrade(); });
  ui::Button* ok =
      MenuBuilder::Button("BtnOK", &window->object(), "出发", {0, -340}, {280, 100}, MenuBuilder::kAccent);
  if (ui::Text* t = MenuBuilder::CaptionOf(ok->object())) t->SetColor({0.1f, 0.1f, 0.1f, 1.f});
  ok->onClick.Join(c, [c] { c->BtnOK(); });
  ui::Button* back = MenuBuilder::Button("BtnBack", &window->object(), "返回", {330, -340}, {280, 100});
  back->onClick.Join(c, [c] { c->BtnBack(); });
  front_end::Scope(*panel, c, [c] { c->BtnBack(); })->firstSelected = ok;
}

void SkillPanel(Object& canvas) {
  Object* panel = nullptr;
  Object* root = PanelRoot("CharSkillUI", canvas, &panel);
  auto* s = root->Add<CharSkillUI>();
  s->anim = Anim(*root, "UI/PanelLeft");
  ui::Image* window = MenuBuilder::Panel("Window", panel, {-380, 0}, {1040, 960}, MenuBuilder::kOpaque);
  for (int i = 0; i < 2; ++i) {
    // The tabs sit at x -250 and 170; being 400 wide, they leave a gap of 20. The captions are
    // empty because RefreshSkill writes them for each character.
    ui::Button* tab = MenuBuilder::Button("BtnFacetSection" + std::to_string(i), &window->object(), "",
                                          {-250.f + 420.f * i, 410}, {400, 90});
    auto* f = tab->object().Add<BtnFacetSection>();
    f->textName = MenuBuilder::CaptionOf(tab->object());
    ui::Image* mark = MenuBuilder::Panel("Select", &tab->object(), {0, -52}, {400, 10}, MenuBuilder::kAccent);
    mark->SetRaycastTarget(false);
    f->select = &mark->object();
    s->btnFacetSection[static_cast<size_t>(i)] = f;
  }
  // Two columns take 2 * 460 + 20 = 940 of the 980, and four rows 4 * 150 + 3 * 16 = 648 of the
  // 660. That is room for eight cards, the length of the longest list in SkillList.
  Object* cards = ui::CreateUIObject("Cards", &window->object(), {0, 20}, {980, 660});
  auto* layout = cards->Add<UiGridLayout>();
  layout->cellSize = {460, 150};
  layout->spacing = {20, 16};
  layout->columns = 2;
  s->pool.parent = cards;
  // The path is the one RegisterTemplates uses, so rows made from this template go through
  // SkillCard with forPanel set.
  s->pool.rowTemplate = eng::Resources::LoadTemplate(character_panel::kSkillCardPath);
  ui::Image* stats =
      MenuBuilder::Panel("Stats", &window->object(), {300, 20}, {340, 220}, {0.05f, 0.06f, 0.09f, 0.95f});
  stats->SetRaycastTarget(false);
  // RefreshStats writes its numbers in this order, and the equal height and font size keep each
  // one beside its caption.
  MenuBuilder::Label("Captions", &stats->object(), "生命\n能量恢复\n攻击", {-60, 0}, {200, 200}, 32.f,
                     eng::TextAnchor::MiddleLeft);
  s->textName = MenuBuilder::Label("TextName", &stats->object(), "", {100, 0}, {120, 200}, 32.f,
                                   eng::TextAnchor::MiddleRight);
  s->stats = &stats->object();
  stats->object().SetActive(false);
  ui::Button* info = MenuBuilder::Button("BtnSkillInfo", &window->object(), "详情", {-200, -400}, {280, 100});
  info->onClick.Join(s, [s] { s->BtnSkillInfo(); });
  ui::Button* back = MenuBuilder::Button("BtnBack", &window->object(), "返回", {200, -400}, {280, 100});
  back->onClick.Join(s, [s] { s->BtnBack(); });
  front_end::Scope(*panel, s, [s] { s->BtnBack(); })->firstSelected = back;
}

void Chooser(Object& canvas) {
  // Built without PanelRoot, as nothing here is animated: CharSkillReplaceUI switches the shade on
  // and off. The component sits on the root because the shade is inactive while closed, which
  // would stop it from hearing slot presses.
  Object* root = ui::CreateUIObject("CharSkillReplaceUI", &canvas);
  ui::RectOf(*root).SetStretch();
  auto* r = root->Add<CharSkillReplaceUI>();
  ui::Image* shade = MenuBuilder::FullPanel("ReplacePanel", root, MenuBuilder::kShade);
  auto* close = shade->object().Add<ui::Button>();
  // The same white in all four states keeps the shade from changing tint under the pointer.
  close->SetColors({eng::Color::White(), eng::Color::White(), eng::Color::White(), eng::Color::White()});
  r->ReplacePanel = close;
  MenuBuilder::Label("Heading", &shade->object(), "选择替换的技能", {0, 200}, {800, 90}, 52.f);
  for (int i = 0; i < 2; ++i) {
    // Centres at -260 and 260 leave 60 between the two cards, which are 460 wide.
    Object* o =
        ui::CreateUIObject("Candidate" + std::to_string(i), &shade->object(), {-260.f + 520.f * i, 0});
    r->charSkillCells[static_cast<size_t>(i)] = SkillCard(*o, false);
  }
  front_end::Scope(shade->object(), r, [r] { r->BtnBack(); });
  shade->object().SetActive(false);
}

void Loading(Object& canvas) {
  Object* root = ui::CreateUIObject("LoadingUI", &canvas);
  ui::RectOf(*root).SetStretch();
  auto* l = root->Add<LoadingUI>();
  ui::Image* cover = MenuBuilder::FullPanel("Cover", root, {0.03f, 0.03f, 0.05f, 1.f});
  cover->object().Add<ui::EventTrigger>();  // nothing below takes the pointer while loading
  MenuBuilder::Label("Text", &cover->object(), "加载中…", {700, -440}, {400, 90}, 48.f);
  cover->object().SetActive(false);
  l->anim = Anim(*root, "UI/Loading");
}
}  // namespace

void character_panel::Create(Object& canvas) {
  // Later children lie over earlier ones, so the chooser opens above the skill panel and the
  // loading cover above both.
  Avatar(canvas);
  CharacterPanel(canvas);
  SkillPanel(canvas);
  Chooser(canvas);
  Loading(canvas);
}

void character_panel::RegisterTemplates() {
  eng::Templates::Register(kSkillCardPath,
                           [](Object& root, const nlohmann::json&) { SkillCard(root, true); });
}

namespace {
// The constant exists for its initialiser, which registers the template during static
// initialisation, before a scene can ask for it. At that stage there is no guarantee that globals
// of other files are built yet.
const bool kTemplatesRegistered = (character_panel::RegisterTemplates(), true);
}  // namespace
