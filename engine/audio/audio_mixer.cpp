// The SDL_mixer sound output. Each voice (a source's main clip or a one-shot) owns a mixer
// channel; clips are decoded once into the device format, and seeks play from inside them.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kInitialChannels = 64;

// Has the signature ClipData::freeSamples asks for, so a clip can free its chunk without knowing
// the mixer.
void FreeChunk(void* chunk) {
  Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

// A slot's index is its mixer channel number, so slots_ must grow together with the mixer's
// channels. A slot stays used until Stop, even after its sound has run out: whoever called Start
// must call Stop to give the channel back.
class MixerBackend : public AudioBackend {
 public:
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("No audio: ") + SDL_GetError());
      return false;
    }
    sdlInit_ = true;
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG failing is reported on load
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Log::Warning(std::string("No audio device: ") + Mix_GetError());
      return false;
    }
    opened_ = true;
    Uint16 format = 0;
    // The device may settle on other values than those asked for, so all later sums use what it
    // reports. 16-bit stereo gives 2 * 2 = 4 bytes a frame.
    Mix_QuerySpec(&freq_, &format, &channels_);
    frameBytes_ = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels_);
    slots_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
    return frameBytes_ > 0 && freq_ > 0;
  }

  ~MixerBackend() override {
    if (opened_) {
      // Playback ends before FreeTemp, as the mixer would otherwise read freed buffers.
      Mix_HaltChannel(-1);
      for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch) FreeTemp(ch);
      Mix_CloseAudio();
    }
    Mix_Quit();
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool IsDevice() const override { return true; }
  int channelCount() const override { return static_cast<int>(slots_.size()); }

  void Decode(ClipData& clip, const std::filesystem::path& file) override {
    std::u8string utf8 = file.u8string();
    Mix_Chunk* chunk = Mix_LoadWAV(reinterpret_cast<const char*>(utf8.c_str()));
    if (!chunk) {
      Log::Warning("Audio clip not decoded: '" + clip.path + "': " + Mix_GetError());
      return;
    }
    clip.samples = chunk;
    clip.freeSamples = &FreeChunk;
    // The chunk is already in the device format, so its size gives the time: 441000 bytes at 4
    // bytes a frame and 44100 Hz are 2.5 seconds.
    clip.length = static_cast<double>(chunk->alen / frameBytes_) / freq_;
  }

  // Gives -1 when the clip has no samples, the offset is past the end of a clip that doesn't loop,
  // or no channel can be had. The channel may read straight from the clip's memory, so the clip
  // must outlive the playback.
  int Start(const ClipData& clip, double offset, bool loop, float volume) override {
    auto* full = static_cast<Mix_Chunk*>(clip.samples);
    if (!full || full->alen < frameBytes_) return -1;
    Uint32 frames = full->alen / frameBytes_;
    // Whole frames keep left and right in step, and the cap keeps the cast in range. At 44100 Hz
    // and 4 bytes a frame, 0.5 seconds is frame 22050, byte 88200.
    auto startFrame = static_cast<Uint32>(std::min<double>(std::floor(offset * freq_), frames));
    Uint32 off = startFrame * frameBytes_;
    if (off >= full->alen && !loop) return -1;
    if (off >= full->alen) off = 0;
    int ch = FreeChannel();
    if (ch < 0) return -1;
    Slot& slot = slots_[static_cast<size_t>(ch)];
    Mix_Chunk* play = full;
    if (off > 0 && !loop) {
      // Wraps the rest of the clip without copying it.
      slot.temp = Mix_QuickLoad_RAW(full->abuf + off, full->alen - off);
      play = slot.temp;
    } else if (off > 0) {
      // A loop entered part-way: the clip rotated to start there, so every pass stays seamless.
      slot.owned = static_cast<Uint8*>(SDL_malloc(full->alen));
      // A clip ABCDE entered at C becomes CDEAB. If the allocation fails, play is still the whole
      // clip and the loop starts from its beginning.
      if (slot.owned) {
        std::memcpy(slot.owned, full->abuf + off, full->alen - off);
        std::memcpy(slot.owned + (full->alen - off), full->abuf, off);
        slot.temp = Mix_QuickLoad_RAW(slot.owned, full->alen);
        play = slot.temp;
      }
    }
    if (!play) {
      FreeTemp(ch);
      return -1;
    }
    Mix_Volume(ch, ToMixVolume(volume));
    if (Mix_PlayChannel(ch, play, loop ? -1 : 0) < 0) {
      Log::WarningOnce("mixplay", std::string("Audio channel failed: ") + Mix_GetError());
      FreeTemp(ch);
      return -1;
    }
    // Set only once the channel plays, so each failure above leaves it free for the next Start.
    slot.used = true;
    return ch;
  }

  void SetVolume(int ch, float volume) override {
    if (Valid(ch)) Mix_Volume(ch, ToMixVolume(volume));
  }
  void Pause(int ch) override {
    if (Valid(ch)) Mix_Pause(ch);
  }
  void Resume(int ch) override {
    if (Valid(ch)) Mix_Resume(ch);
  }
  void Stop(int ch) override {
    if (!Valid(ch)) return;
    // Halted first: the mixer may still be reading the buffers that FreeTemp releases.
    Mix_HaltChannel(ch);
    FreeTemp(ch);
    slots_[static_cast<size_t>(ch)].used = false;
  }

 private:
  struct Slot {
    bool used = false;
    Mix_Chunk* temp = nullptr;  // a view into a clip, or over `owned`
    Uint8* owned = nullptr;
  };

  // Volumes outside 0 to 1 are clamped; with the mixer's maximum of 128, 0.5 becomes 64.
  static int ToMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
  }
  // Turns away the -1 of a failed Start and channels already stopped, so callers may pass either.
  bool Valid(int ch) const {
    return ch >= 0 && ch < static_cast<int>(slots_.size()) && slots_[static_cast<size_t>(ch)].used;
  }

  // Only finds a channel: Start marks it used. Slot references taken before the call may dangle,
  // as growing moves slots_.
  int FreeChannel() {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (!slots_[i].used) return static_cast<int>(i);
    // Every channel busy: double them so overlapping one-shots never cut each other.
    size_t first = slots_.size();
    // From 64 channels this asks for 128, and the first new one, 64, is returned. Sounds already
    // playing go on.
    int now = Mix_AllocateChannels(static_cast<int>(std::max<size_t>(first * 2, 8)));
    if (now <= static_cast<int>(first)) return -1;
    slots_.resize(static_cast<size_t>(now));
    return static_cast<int>(first);
  }

  void FreeTemp(int ch) {
    Slot& s = slots_[static_cast<size_t>(ch)];
    if (s.temp) Mix_FreeChunk(s.temp);  // quick-loaded: frees the header only
    if (s.owned) SDL_free(s.owned);
    s.temp = nullptr;
    s.owned = nullptr;
  }

  bool sdlInit_ = false;
  bool opened_ = false;
  int freq_ = 0;
  int channels_ = 0;
  // Bytes of one sample across all output channels.
  Uint32 frameBytes_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend() {
  auto backend = std::make_unique<MixerBackend>();
  // On failure the destructor undoes just the steps that Open got through.
  if (!backend->Open()) return nullptr;
  return backend;
}

}  // namespace eng
