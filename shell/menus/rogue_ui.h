#pragma once
// The rogue screen: three entry cards under a moving highlight, and the permanent-upgrade shop.
// The shop never spends stored gold: what is left is always the total earned minus the price of
// every upgrade's current level.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/data/records.h"
#include "shell/menus/menu_common.h"

class RogueUI : public eng::Component {
 public:
  eng::AudioClip bgm;
  int stageID = 0;
  eng::Ref<eng::ui::RectTransform> cardLight;
  std::array<eng::Ref<eng::ui::RectTransform>, 3> btnStage{};

  void OnStart() override;
  void BtnStage(int id);
  void BtnOK();
  void BtnPowerUps();
  void BtnBack();

 private:
  void MoveLight(int id);
};

class PowerUpsUI;

class PowerUpsCell : public eng::Component {
 public:
  static constexpr int kNoPrice = -1;  // the top level has nothing left to buy

  eng::Ref<PowerUpsUI> powerUpsUI;
  int cellID = 0;
  eng::Ref<eng::ui::Text> textName, textDescription, cost;
  std::vector<eng::Ref<eng::ui::Image>> lvImage;
  std::array<eng::SpritePtr, 3> lvSprite{};  // 0 not bought, 1 next level affordable, 2 bought
  eng::Ref<eng::ui::Button> btnPurchase;

  void UpdateContent(PowerUpsUI* owner, int id, std::string name, std::string description, int price,
                     int maxLv, int curLv, bool ableLvUp);
  void BtnPurchase();

  static constexpr const char* kTemplatePath = "UI/PowerUpsRow";
  static void RegisterTemplate();
};

class PowerUpsUI : public eng::Component {
 public:
  static inline eng::Event<bool> onUiSwitch;

  const AllRogueUpgrade* allRogueUpgrade = nullptr;
  bool testLvUp = false;
  eng::Ref<eng::ui::Text> textGold;
  int gold = 0;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Object> updateContentGo;
  int updateContentCurLv = 0, updateContentMaxLv = 0;
  std::string updateContentData;
  bool updateContentAbleLvUp = false;
  menu::RowPool pool;

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual eng::Object* AddOneObjectToThePool();

  void UiSwitch(bool on);
  void RefreshGold();
  void RefreshAllCell();
  void CellLvUp(int id);
  void BtnReset();
  void BtnBack();
  // The stored level, clamped into the table's levels of that upgrade.
  int GetLv(int id) const;
  void SetLv(int id, int lv);

 private:
  const RogueUpgrade* Upgrade(int id) const;
  static int MaxLv(const RogueUpgrade& u) { return static_cast<int>(u.Description.size()) - 1; }
  eng::Event<bool>::Token token_ = 0;
};
