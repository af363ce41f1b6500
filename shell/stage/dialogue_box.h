#pragma once
// The subtitle box of bosses and some kits. A speaker names a line by id; each line either closes
// the box some seconds later or is replaced by the next line of its chain.
#include <span>
#include <string>

#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "engine/ui/text.h"

struct DialogueLine {
  int id;
  float seconds;  // how long it stays before what follows
  int next;       // the next line of the chain, or -1: the box closes
  bool opens;     // sets "on"; chain members only change the text
  const char* text;
};

class DialogueBox : public Singleton<DialogueBox> {
 public:
  static constexpr int kNoLine = -1;
  static constexpr float kCustomSeconds = 2.5f;

  eng::Ref<eng::ui::Text> DialogueText;
  eng::Ref<eng::Animator> animator;
  std::string text;
  eng::RoutineHandle coroutine;
  bool enable = false;

  void OnStart() override;

  void StartDialogue(int id);
  void StartDialogueCustom(std::string custom);
  void ChangeText(int id);

  // Null for an id with no line.
  static const DialogueLine* Line(int id);
  static std::span<const DialogueLine> AllLines();

  static constexpr const char* kTemplatePath = "UI/DialogueBox";

 private:
  eng::Routine FadeOut(float dur);
  eng::Routine PlayNextPart(int id, float time);
  void StopRunning();
};
