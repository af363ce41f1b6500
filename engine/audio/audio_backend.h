#pragma once
// What the audio system asks of a sound output. The dummy output does nothing: sources still
// keep their own time, so headless runs behave like the real thing, minus the sound.
#include <filesystem>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool IsDevice() const { return false; }
  // Decodes the file into clip.samples, correcting clip.length from the decoded sound.
  virtual void Decode(ClipData& /*clip*/, const std::filesystem::path& /*file*/) {}
  // Starts the clip offset seconds in on a channel of its own; -1 when nothing sounds.
  virtual int Start(const ClipData& /*clip*/, double /*offset*/, bool /*loop*/, float /*volume*/) {
    return -1;
  }
  virtual void SetVolume(int /*channel*/, float /*volume*/) {}
  virtual void Pause(int /*channel*/) {}
  virtual void Resume(int /*channel*/) {}
  virtual void Stop(int /*channel*/) {}  // also frees the channel
  virtual int channelCount() const { return 0; }
};

// SDL_mixer on the default device; nullptr (and a warning) when no device opens.
std::unique_ptr<AudioBackend> OpenMixerBackend();

}  // namespace eng
