#pragma once
// The character panel and the big avatar beside it. Picking a character saves it at once; confirm
// covers the screen and loads the stage, holding the switch for one second.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class CharacterUI;

class CharacterCell : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> icon;
  std::vector<eng::SpritePtr> icons;  // by character id
  eng::Ref<eng::Object> lockedGo, selectGo;
  eng::Ref<CharacterUI> characterUI;
  int cellID = 0;
  bool locked = false;

  void UpdateContent(CharacterUI* owner, int id);
  void SetLocked(bool on);
  void SetSelect(bool on);
  void BtnChar();
};

class CharacterUI : public eng::Component {
 public:
  static constexpr int kCharacters = 14;
  static constexpr float kHoldSeconds = 1.f;
  static inline eng::Event<int> onUiSwitch;

  std::vector<eng::AudioClip> charAnswer;  // by character id
  std::array<eng::Ref<CharacterCell>, kCharacters> characterCells{};
  int characterID = 0;
  eng::Ref<eng::Animator> anim;
  // Shown while the chosen character cannot be played yet; the confirm then stays put.
  eng::Ref<eng::Object> notBuiltGo;

  void OnEnable() override;
  void OnDisable() override;
  void UiSwitch(int type);
  void RefreshCell();
  void SetSelect();
  void SetChar(int id);
  void BtnUpgrade();
  void BtnOK();
  void BtnBack();
  bool IsLoading() const { return loading_ != nullptr; }

 private:
  eng::Routine Loading();
  void Play(const char* state);
  std::shared_ptr<eng::AsyncLoad> loading_;  // latched: a second confirm starts no second load
  eng::Event<int>::Token token_ = 0;
};

class CharAvatarUI : public eng::Component {
 public:
  static inline eng::Event<int, int, int> onUiSwitch;
  // Our own titles for the two characters whose first label names their story.
  static constexpr const char* kTitle7 = "長い旅路";
  static constexpr const char* kTitle10 = "鉄球の技";

  eng::Ref<eng::Animator> avatarAnim;
  eng::Ref<eng::ui::Image> imgChar;
  std::vector<eng::SpritePtr> imgCharFacets0, imgCharFacets1;  // by character id
  std::array<eng::Ref<eng::ui::Text>, 2> textName{};
  std::vector<std::string> name0sFacets0, name0sFacets1, name1s;
  eng::Ref<eng::Animator> anim;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void UiSwitch(int type, int charID, int facetsID);
  void RefreshAvatar(int charID, int facetsID);

 private:
  eng::Event<int, int, int>::Token token_ = 0;
};
