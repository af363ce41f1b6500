/*
 * Runs the character choice and the avatar beside it. CharacterUI reads the saved character when
 * its switch event opens it, gives cell i the ID i, and takes a press back through
 * CharacterCell::BtnChar and SetChar, which saves the choice at once. Each change goes on to
 * CharAvatarUI as a numbered event, with the facet saved for that character. BtnUpgrade hands over
 * to the skill panel, and BtnOK starts the level load behind the loading cover.
 */
#include "shell/menus/character_ui.h"

#include "characters/player_kits.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/temp_data.h"
#include "shell/menus/char_skill_ui.h"
#include "shell/menus/menu_common.h"
#include "shell/scenes/load_scene.h"
#include "shell/stage/loading_ui.h"
#include "shell/stage/menu_ui.h"
#include "shell/stage/time_scale.h"

namespace ui = eng::ui;

namespace {
template <class T>
const T* Entry(const std::vector<T>& list, int i, const char* what) {
  return menu::EntryOf(list, i, "Character panel", what);
}
}  // namespace

// ---- CharacterCell ----

void CharacterCell::UpdateContent(CharacterUI* owner, int id) {
  characterUI = owner;
  cellID = id;
  if (ui::Image* i = icon.get())
    if (const eng::SpritePtr* s = Entry(icons, id, "icon")) i->SetSprite(*s);
}

void CharacterCell::SetLocked(bool on) {
  locked = on;
  if (eng::Object* o = lockedGo.get()) o->SetActive(on);
}

void CharacterCell::SetSelect(bool on) {
  if (eng::Object* o = selectGo.get()) o->SetActive(on);
}

void CharacterCell::BtnChar() {
  if (locked) return;
  if (CharacterUI* c = characterUI.get()) c->SetChar(cellID);
}

// ---- CharacterUI ----

void CharacterUI::OnEnable() {
  token_ = onUiSwitch.Join(this, [this](int t) { UiSwitch(t); });
}

void CharacterUI::OnDisable() {
  if (token_) onUiSwitch.Leave(token_);
  token_ = 0;
}

void CharacterUI::Play(const char* state) {
  if (eng::Animator* a = anim.get())
    a->Play(state);
  else
    menu::ReportMissing("CharacterUI", "anim", &object());
}

void CharacterUI::UiSwitch(int type) {
  switch (type) {
    case 0:
      Play("toOn");
      // Read before RefreshCell, whose last step marks the cell that matches characterID.
      characterID = TempData::GetCharacterID();
      RefreshCell();
      CharAvatarUI::onUiSwitch.Raise(0, characterID, TempData::GetCharFacetsID(characterID));
      break;
    case 1:
      Play("toOff");
      CharAvatarUI::onUiSwitch.Raise(1, -1, -1);
      MenuUI::onUiSwitch.Raise(true);
      break;
    case 2:
      Play("charSkillOn");
      break;
    case 3:
      Play("charSkillOff");
      break;
    default:
      break;
  }
}

void CharacterUI::RefreshCell() {
  for (int i = 0; i < kCharacters; ++i)
    if (CharacterCell* c = characterCells[static_cast<size_t>(i)].get()) {
      c->UpdateContent(this, i);
      c->SetLocked(false);
    } else {
      menu::ReportMissing("CharacterUI", ("characterCells[" + std::to_string(i) + "]").c_str(), &object());
    }
  // Cell -> the collection's character entry that opens it.
  constexpr std::pair<int, int> kLocks[] = {{3, 0}, {1, 1}, {2, 2}, {4, 3}};
  // The cells were opened above, so one without a pair here stays open. The numberings differ:
  // cell 4 opens with collection entry 3, cell 3 with entry 0.
  for (auto [cell, entry] : kLocks)
    if (CharacterCell* c = characterCells[static_cast<size_t>(cell)].get())
      c->SetLocked(!CollectionSL::GetIsUnlockedCharacter(entry));
  SetSelect();
}

void CharacterUI::SetSelect() {
  for (int i = 0; i < kCharacters; ++i)
    if (CharacterCell* c = characterCells[static_cast<size_t>(i)].get()) c->SetSelect(i == characterID);
  // Shown as soon as an unbuilt character is chosen; BtnOK turns it on again when it refuses to
  // start.
  if (eng::Object* n = notBuiltGo.get()) n->SetActive(!PlayerKits::IsBuilt(characterID));
}

void CharacterUI::SetChar(int id) {
  // A repeated press neither replays the voice nor retriggers the avatar's select animation.
  if (id == characterID) return;
  if (const eng::AudioClip* clip = Entry(charAnswer, id, "voice"); clip && *clip)
    if (SoundManager* s = SoundManager::Instance()) s->PlayPlayerAudio(*clip);
  characterID = id;
  TempData::SetCharacterID(id);
  SetSelect();
  // Type 2 changes the picture and names without sliding the panel in again, as type 0 would.
  CharAvatarUI::onUiSwitch.Raise(2, id, TempData::GetCharFacetsID(id));
}

void CharacterUI::BtnUpgrade() {
  menu::Sound(2);
  // Only moves this panel aside; the skill panel is opened by the raise after it, with the saved
  // facet.
  onUiSwitch.Raise(2);
  CharSkillUI::onUiSwitch.Raise(0, characterID, TempData::GetCharFacetsID(characterID));
}

void CharacterUI::BtnOK() {
  // Loading stores its handle here, so a further press does not start a second load.
  if (loading_) return;
  if (!PlayerKits::IsBuilt(characterID)) {
    // Never another character in its place: the notice says why nothing happens.
    menu::BackSound();
    if (eng::Object* n = notBuiltGo.get()) n->SetActive(true);
    return;
  }
  LoadingUI::onLoading.Raise();
  TimeScale::onTimeScale1.Raise();
  StartRoutine(Loading());
}

eng::Routine CharacterUI::Loading() {
  loading_ = LoadScene::Level();
  // Set before the wait, so a fast load cannot switch scenes early and the loading cover has at
  // least kHoldSeconds. A slower load switches when it is ready.
  loading_->allowActivation = false;
  co_await eng::Wait{kHoldSeconds};
  loading_->allowActivation = true;
}

void CharacterUI::BtnBack() {
  menu::BackSound();
  onUiSwitch.Raise(1);
}

// ---- CharAvatarUI ----

namespace {
std::string TwoLines(const char* small, const char* large) {
  return std::string("<size=8>") + small + "</size>\n<size=14>" + large + "</size>";
}
std::string OneLine(const char* large) {
  return std::string("<size=14>") + large + "</size>";
}
}  // namespace

void CharAvatarUI::OnCreate() {
  // The position is the character ID, here and in name1s, so an entry cannot be moved or left out.
  name0sFacets0 = {TwoLines("スタープラチナ", "星の白金"),
                   TwoLines("ハイエロファントグリーン", "法皇の緑"),
                   TwoLines("シルバーチャリオッツ", "銀の戦車"),
                   TwoLines("マジシャンズレッド", "魔術師の赤"),
                   TwoLines("ザ・ワールド", "世界"),
                   OneLine("鬼滅の刃"),
                   TwoLines("ストーン・フリー", "石之自由"),
                   OneLine(kTitle7),
                   TwoLines("スケアリー・モンスターズ", "駭人惡獸"),
                   TwoLines("ゴールド・エクスペリエンス", "黄金体験"),
                   OneLine(kTitle10),
                   OneLine("波紋タイプ"),
                   TwoLines("クレイジー・ダイヤモンド", "瘋狂鑽石"),
                   OneLine("波紋タイプ")};
  name0sFacets1 = name0sFacets0;
  // Characters 8, 10 and 11 get their title for facet 1 set anew; the rest keep the copied one.
  name0sFacets1[8] = TwoLines("ザ・ワールド", "世界");
  name0sFacets1[10] = OneLine("Ball Breaker");
  name0sFacets1[11] = OneLine("幸運と勇気");
  name1s = {"空條 承太郎", "花京院 典明",   "波魯納雷夫",    "阿布德爾",      "DIO",
            "竈門 炭治郎", "空條 徐倫",     "喬瑟夫•喬斯達", "迪亞哥•布蘭度", "喬魯諾•喬巴納",
            "傑洛•齊貝林", "喬納森•喬斯達", "東方 仗助",     "西撒 A•齊貝林"};
}

void CharAvatarUI::OnEnable() {
  token_ = onUiSwitch.Join(this, [this](int t, int c, int f) { UiSwitch(t, c, f); });
}

void CharAvatarUI::OnDisable() {
  if (token_) onUiSwitch.Leave(token_);
  token_ = 0;
}

void CharAvatarUI::UiSwitch(int type, int charID, int facetsID) {
  auto play = [](const eng::Ref<eng::Animator>& a, const char* state) {
    if (eng::Animator* p = a.get()) p->Play(state);
  };
  switch (type) {
    case 0:
      play(anim, "toOn");
      // Opening also needs the picture, the names and the select trigger that type 2 gives, so it
      // runs on.
      [[fallthrough]];
    case 2:
      RefreshAvatar(charID, facetsID);
      if (eng::Animator* a = avatarAnim.get()) a->SetTrigger("select");
      break;
    case 1:
      play(anim, "toOff");
      break;
    case 3:
      play(avatarAnim, "moveRight");
      break;
    case 4:
      // A facet change refreshes the picture and title but sends no select trigger, as the
      // character is the same.
      RefreshAvatar(charID, facetsID);
      break;
    case 5:
      play(avatarAnim, "moveLeft");
      break;
    default:
      break;
  }
}

void CharAvatarUI::RefreshAvatar(int charID, int facetsID) {
  // A facet other than 0 uses the second set. The three lookups are separate, so a missing entry
  // leaves that one element as it was and the others still change.
  const auto& sprites = facetsID != 0 ? imgCharFacets1 : imgCharFacets0;
  if (ui::Image* i = imgChar.get())
    if (const eng::SpritePtr* s = Entry(sprites, charID, "avatar")) i->SetSprite(*s);
  const auto& names = facetsID != 0 ? name0sFacets1 : name0sFacets0;
  if (ui::Text* t = textName[0].get())
    if (const std::string* s = Entry(names, charID, "name")) t->SetText(*s);
  if (ui::Text* t = textName[1].get())
    if (const std::string* s = Entry(name1s, charID, "name")) t->SetText(*s);
}
