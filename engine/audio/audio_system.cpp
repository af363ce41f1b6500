/*
 * Keeps the list of registered sources, advances them in the input phase and turns paths into
 * shared clips. The cache holds only weak references, so it keeps no clip alive by itself, and a
 * path that failed once is remembered and answered with an empty clip from then on. Teardown runs
 * in a fixed order: channels are dropped and samples freed while the backend still exists.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace eng {

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
  AudioMode mode = runtime.config().audio;
  bool device = mode == AudioMode::Device || (mode == AudioMode::Auto && !runtime.config().headless);
  if (device) backend_ = OpenMixerBackend();
  // Also covers a device that failed to open, so backend_ is never null while the system runs.
  if (!backend_) backend_ = std::make_unique<AudioBackend>();
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) {
    s->StopMain();
    for (auto& v : s->oneShots_) s->DropChannel(v.channel);
    s->oneShots_.clear();
    s->system_ = nullptr;
  }
  sources_.clear();
  // Clips held past the system keep their length but lose their decoded sound.
  for (auto& [path, weak] : clips_)
    if (auto clip = weak.lock()) {
      if (clip->samples && clip->freeSamples) clip->freeSamples(clip->samples);
      clip->samples = nullptr;
    }
  backend_.reset();
}

void AudioSystem::OnInput() {
  double dt = runtime_.clock().unscaledDeltaTime();
  // Reading size() on each pass and indexing keeps the loop valid if Advance leads to a Register
  // that reallocates the vector.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
}

AudioClip AudioSystem::Load(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end())
    if (auto data = it->second.lock()) return AudioClip(std::move(data));
  if (missing_.count(path)) return {};
  auto file = Resources::Resolve(path, {".ogg", ".wav"});
  if (!file) {
    missing_.emplace(path);
    return {};
  }
  auto data = std::make_shared<ClipData>();
  data->path = std::string(path);
  auto slash = data->path.find_last_of('/');
  data->name = slash == std::string::npos ? data->path : data->path.substr(slash + 1);
  auto length = ReadClipLength(*file);
  backend_->Decode(*data, *file);
  // Either a readable length or decoded samples is enough to accept the clip.
  if (!length && !data->samples) {
    Log::Warning("Audio clip unreadable: '" + data->path + "'");
    missing_.emplace(path);
    return {};
  }
  if (!data->samples && length) data->length = *length;
  clips_[data->path] = data;
  return AudioClip(std::move(data));
}

void AudioSystem::Register(AudioSource* source) {
  sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

}  // namespace eng
