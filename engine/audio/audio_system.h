#pragma once
// The audio service: clip cache, the sound output and the clock of every audio source.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/runtime.h"

namespace eng {

class AudioSource;

class AudioSystem : public Service {
 public:
  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;
  // Sources advance early in the frame, right after input, by the real (unscaled) frame time.
  int ServiceOrder() const override { return -900; }
  void OnInput() override;

  AudioClip Load(std::string_view path);
  bool usingDevice() const { return backend_->IsDevice(); }
  AudioBackend& backend() { return *backend_; }

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::weak_ptr<ClipData>, std::less<>> clips_;
  std::set<std::string, std::less<>> missing_;
  std::vector<AudioSource*> sources_;
};

}  // namespace eng
