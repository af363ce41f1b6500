#pragma once
// A component that plays one main clip plus any number of overlapping one-shots.
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClip& clip() const { return clip_; }
  // A new clip stops the main clip (one-shots play on).
  void SetClip(AudioClip clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1; one-shots follow, scaled
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // Position of the main clip in seconds.
  float time() const { return static_cast<float>(time_); }
  // Seeks when playing; otherwise the next Play starts there. Past the end a looping source
  // wraps around, any other stops.
  void SetTime(float seconds);

  // Restarts the main clip from 0 s or from the time set since; one-shots play on.
  void Play();
  // Plays the clip once on top of everything else at volume x volumeScale.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.f);
  void Pause();  // holds the main clip and the one-shots where they are
  void UnPause();
  void Stop();  // the main clip only; one-shots end on their own
  // The main clip is playing and not paused. A missing clip plays 0 s of silence.
  bool isPlaying() const { return playing_ && !paused_; }
  bool IsPlaying() const { return isPlaying(); }
  bool isPaused() const { return paused_; }
  int playingOneShots() const { return static_cast<int>(oneShots_.size()); }

  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    AudioClip clip;
    double time = 0;
    float scale = 1;
    int channel = -1;
  };
  void Advance(double dt);
  void StopMain();
  void StartMainChannel();
  void DropChannel(int& channel);

  AudioSystem* system_ = nullptr;
  AudioClip clip_;
  float volume_ = 1;
  bool loop_ = false;
  double time_ = 0;
  std::optional<double> startAt_;
  bool playing_ = false;
  bool paused_ = false;
  bool restartOnUnpause_ = false;
  int channel_ = -1;
  std::vector<Voice> oneShots_;
};

}  // namespace eng
