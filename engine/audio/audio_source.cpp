/*
 * Plays one main clip and overlapping one-shots, keeping their time itself: Advance moves the
 * clocks, and a back-end channel, or -1 for none, only carries the sound. Starts and seeks of the
 * main clip go through StartMainChannel, which reads clip, time, loop, volume and pause from the
 * fields, so these must be set before it is called. Channels belong to the source and go back
 * through DropChannel.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/math.h"

namespace eng {

// With no current runtime the source still keeps its state, but has no system to sound through.
AudioSource::AudioSource() {
  if (Runtime* rt = Runtime::Current()) {
    system_ = &rt->GetService<AudioSystem>();
    system_->Register(this);
  }
}

AudioSource::~AudioSource() {
  if (!system_) return;
  StopMain();
  for (auto& v : oneShots_) DropChannel(v.channel);
  system_->Unregister(this);
}

// Resets the caller's variable as well, so a channel number the back end may since have given to
// another voice is not stopped twice.
void AudioSource::DropChannel(int& channel) {
  if (channel >= 0 && system_) system_->backend().Stop(channel);
  channel = -1;
}

// While paused this only drops the old channel. A fresh start also settles any restart left
// waiting by SetTime.
void AudioSource::StartMainChannel() {
  DropChannel(channel_);
  if (system_ && clip_ && !paused_) channel_ = system_->backend().Start(*clip_.data(), time_, loop_, volume_);
  restartOnUnpause_ = false;
}

void AudioSource::StopMain() {
  DropChannel(channel_);
  playing_ = false;
  restartOnUnpause_ = false;
  time_ = 0;
  startAt_.reset();
}

void AudioSource::SetClip(AudioClip clip) {
  // Setting the same clip again leaves its playback running.
  if (clip == clip_) return;
  StopMain();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  if (!system_) return;
  if (channel_ >= 0) system_->backend().SetVolume(channel_, volume_);
  for (auto& v : oneShots_)
    if (v.channel >= 0) system_->backend().SetVolume(v.channel, volume_ * v.scale);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  if (playing_ && channel_ >= 0) StartMainChannel();  // the channel was started with the old setting
}

void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  double t = seconds > 0 ? seconds : 0.0;
  double length = clip_.lengthExact();
  if (t >= length) {
    if (!loop_ || length <= 0) {
      StopMain();
      return;
    }
    // Seeking to 7 seconds in a looping 3-second clip lands at 1.
    t = std::fmod(t, length);
  }
  time_ = t;
  // Kept for the next Play, which would otherwise begin at 0; StopMain clears it.
  startAt_ = t;
  if (!playing_) return;
  if (paused_)
    restartOnUnpause_ = true;
  else
    StartMainChannel();
}

// Also ends a pause: one-shots resume, while the main clip starts afresh. paused_ must be cleared
// before StartMainChannel, which starts nothing while it is set.
void AudioSource::Play() {
  bool wasPaused = paused_;
  paused_ = false;
  if (wasPaused && system_)
    for (auto& v : oneShots_)
      if (v.channel >= 0) system_->backend().Resume(v.channel);
  time_ = startAt_.value_or(0.0);
  startAt_.reset();
  playing_ = true;
  StartMainChannel();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!clip) return;
  Voice v;
  v.clip = clip;
  v.scale = volumeScale < 0 ? 0.f : volumeScale;
  // The scale may exceed 1, but the product is capped: 0.5 * 3 plays at 1.
  if (system_ && !paused_)
    v.channel = system_->backend().Start(*clip.data(), 0, false, Clamp01(volume_ * v.scale));
  oneShots_.push_back(std::move(v));
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (!system_) return;
  if (channel_ >= 0) system_->backend().Pause(channel_);
  for (auto& v : oneShots_)
    if (v.channel >= 0) system_->backend().Pause(v.channel);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (!system_) return;
  if (restartOnUnpause_)
    StartMainChannel();
  else if (channel_ >= 0)
    system_->backend().Resume(channel_);
  for (auto& v : oneShots_)
    if (v.channel >= 0) system_->backend().Resume(v.channel);
}

void AudioSource::Stop() {
  StopMain();
}

// Goes further than Stop: one-shots are cut off too, and the pause is forgotten.
void AudioSource::OnDisable() {
  StopMain();
  paused_ = false;
  for (auto& v : oneShots_) DropChannel(v.channel);
  oneShots_.clear();
}

// A pause freezes the main clip and the one-shots alike. A loop carries its overshoot over: 2.9 +
// 0.3 seconds in a 3-second clip continues at 0.2. An empty clip has length 0, so it stops at its
// first step.
void AudioSource::Advance(double dt) {
  if (paused_) return;
  if (playing_) {
    time_ += dt;
    double length = clip_.lengthExact();
    if (time_ >= length) {
      if (loop_ && length > 0)
        time_ = std::fmod(time_, length);
      else
        StopMain();
    }
  }
  // One pass that closes the gaps as it goes: a busy fight keeps hundreds of one-shots, and
  // erasing each finished one shifted all those after it.
  size_t kept = 0;
  // With voices A, B, C and B finished, C moves into slot 1, kept ends at 2 and the erase below
  // drops the leftover slot. Order is preserved, and the index check avoids moving a voice onto
  // itself.
  for (size_t i = 0; i < oneShots_.size(); ++i) {
    Voice& v = oneShots_[i];
    v.time += dt;
    if (v.time >= v.clip.lengthExact()) {
      DropChannel(v.channel);
      continue;
    }
    if (kept != i) oneShots_[kept] = std::move(v);
    ++kept;
  }
  oneShots_.erase(oneShots_.begin() + static_cast<long>(kept), oneShots_.end());
}

}  // namespace eng
