/*
 * Shows subtitles one at a time: the text goes up at once, then a single routine waits out the
 * line's time and either closes the box or starts the next line by id. The coroutine handle marks
 * that pending step, and both Start methods cancel it before setting another. They return early
 * until OnStart has read the option, as enable begins false.
 */
#include "shell/stage/dialogue_box.h"

#include <algorithm>
#include <array>
#include <string>

#include "shell/data/options_sl.h"

namespace {
// Sizes the lookup table, one slot per id from 0, so the ids in AllLines() must not exceed it.
constexpr int kMaxId = 549;
}

// The table is built on the first call and kept. Ids without a line stay null, and of two lines
// with one id the later wins.
const DialogueLine* DialogueBox::Line(int id) {
  static const std::array<const DialogueLine*, kMaxId + 1> byId = [] {
    std::array<const DialogueLine*, kMaxId + 1> a{};
    for (const DialogueLine& l : AllLines()) a[l.id] = &l;
    return a;
  }();
  return id >= 0 && id <= kMaxId ? byId[id] : nullptr;
}

void DialogueBox::OnStart() {
  enable = OptionsSL::GetOptions("DialogueBox") == 1;
  if (!animator) animator = object().Get<eng::Animator>();
  // The box shows one line after another mid-fight: make room for the longest one now.
  size_t longest = 0;
  for (const DialogueLine& l : AllLines())
    longest = std::max(longest, std::char_traits<char>::length(l.text));
  text.reserve(longest);
  if (eng::ui::Text* t = DialogueText.get()) t->ReserveText(longest);
}

void DialogueBox::StopRunning() {
  if (coroutine) StopRoutine(coroutine);
  coroutine = {};
}

void DialogueBox::StartDialogue(int id) {
  if (!enable) return;
  // Read before StopRunning clears the handle, since the missing-line branch needs to know whether
  // a line was up.
  const bool wasRunning = static_cast<bool>(coroutine);
  StopRunning();
  const DialogueLine* line = Line(id);
  if (!line) {
    // Close rather than leave the cut line on screen with nothing left to close it.
    eng::Log::WarningOnce("DialogueBox." + std::to_string(id), "DialogueBox: no line " + std::to_string(id),
                          &object());
    if (wasRunning)
      if (eng::Animator* a = animator.get()) a->SetTrigger("off");
    return;
  }
  ChangeText(id);
  if (line->opens)
    if (eng::Animator* a = animator.get()) a->SetTrigger("on");
  coroutine = line->next == kNoLine ? StartRoutine(FadeOut(line->seconds))
                                    : StartRoutine(PlayNextPart(line->next, line->seconds));
}

void DialogueBox::StartDialogueCustom(std::string custom) {
  if (!enable) return;
  StopRunning();
  if (eng::ui::Text* t = DialogueText.get()) t->SetText(std::move(custom));
  if (eng::Animator* a = animator.get()) a->SetTrigger("on");
  coroutine = StartRoutine(FadeOut(kCustomSeconds));
}

// An unknown id puts the last stored text back; custom lines are not stored there.
void DialogueBox::ChangeText(int id) {
  if (const DialogueLine* line = Line(id)) text = line->text;
  if (eng::ui::Text* t = DialogueText.get()) t->SetText(text);
}

eng::Routine DialogueBox::FadeOut(float dur) {
  co_await eng::Wait{dur};
  // Marks the box as idle, so a later unknown id does not send a second "off".
  coroutine = {};
  if (eng::Animator* a = animator.get()) a->SetTrigger("off");
}

eng::Routine DialogueBox::PlayNextPart(int id, float time) {
  co_await eng::Wait{time};
  // Cleared first, or StartDialogue would try to stop the routine it is being called from.
  coroutine = {};
  StartDialogue(id);
}
