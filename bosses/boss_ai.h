#pragma once
// What every story and versus boss shares on top of the enemy base: voice arrays, the boss bar,
// damages from the base attack, lines, the victory pose on the player's death and the stage win on
// its own. A boss class derives from BossAI and overrides the hooks of AI it needs.
#include <string>
#include <vector>

#include "core/ai.h"
#include "engine/audio/audio_clip.h"

class BossAI : public AI {
 public:
  std::vector<eng::AudioClip> bossSE;      // voice lines: each boss gives every index its role
  std::vector<eng::AudioClip> bossAction;  // shouts that go with actions

  // The victory pose joins the player's death while the boss is enabled.
  void OnEnable() override;
  void OnDisable() override;

  // The pose struck when the player dies; empty for a boss that keeps fighting.
  virtual void Victory() {}

  // Set-up helpers, in the order a set-up uses them.
  void SetUpBossBar(int bossNameId);

  // A voice that goes with a subtitle line (-1 for none).
  struct VoiceLine {
    int se;
    int line;
  };
  void Say(VoiceLine v);

  // Voices and lines; an index without a clip plays nothing.
  void PlayBossSE(int index);
  void PlayBossAction(int index);
  void PlayActionSE(int index);  // an action sound on the effects channel, at the boss
  static void StartLine(int lineId);

  // Ending the stage: onVictory when anybody listens.
  static void RaiseVictory();
  // The usual pose: a voice, a line (-1 for none), no action, optionally facing the player,
  // "Victory", and back on the ground line.
  void StrikeVictoryPose(int seIndex, int lineId, bool facePlayer);
  // The barrage reaction: a random damage state while the player's rush holds the boss.
  void OraOraReaction();
  // The phase test: true once when health falls below percent while in phase `from`.
  bool NextPhase(int from, float percent);
  // The spell's turn: in phase `phase` with the spell off cooldown, the cooldown starts and this
  // is true.
  bool SpellTurn(int phase);

  // One leg of a move inside the boss's action range: the point is x of fromX plus dx, y of fromY
  // plus dy; the boss looks at lookAt first, then steps `action` from step `step` on.
  struct Leg {
    Target lookAt = Target::none;
    Target fromX = Target::self;
    float dx = 0.f;
    Target fromY = Target::self;
    float dy = 0.f;
  };
  void MoveLeg(Action action, int step, const Leg& leg);
  // The jump attack as a hop and a dive: step 2 dashes to 4 short of the player and hops 2 up and
  // ahead, step 0 dives 2 down and ahead from the top, step 1 lands and ends the move.
  void StepHopDive();
  // Faces a point and makes it the next leg of `action`.
  void HeadFor(eng::Vec2 point, int step, Action action);

 private:
  static const eng::AudioClip* At(const std::vector<eng::AudioClip>& clips, int index);
  eng::Event<>::Token loseToken_ = 0;
  bool joined_ = false;
};

// Carries its object forward along its facing while switched on by a clip's events ("DriftOn",
// "DriftOff"), kept inside the arena's action range: the charge of a move-attack. A clip cut short
// (a hit, a stun) never reaches its "DriftOff", so the charge also ends when the animator leaves
// the state that started it, and at an arena wall.
class BossDrift : public eng::Component {
 public:
  float speed = 10.f;
  float minX = -1e9f, maxX = 1e9f;
  bool on = false;

  BossDrift();
  void DriftOn();
  void DriftOff() { on = false; }
  void OnDisable() override { on = false; }
  void Update() override;

 private:
  std::string state_;  // the animator state the charge belongs to
};
