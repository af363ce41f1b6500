#pragma once
// Sound clips by resource path ("Bgm/1st/MM3boss", "Audio/MM6ok"): OGG or WAV under assets/.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Shared by every handle of one loaded clip.
struct ClipData {
  ClipData() = default;
  ClipData(const ClipData&) = delete;
  ClipData& operator=(const ClipData&) = delete;
  ~ClipData();

  std::string path;                      // resource path, no extension
  std::string name;                      // its last part: "MM3boss"
  double length = 0;                     // seconds
  void* samples = nullptr;               // back-end data (decoded sound), if any
  void (*freeSamples)(void*) = nullptr;  // how to let go of it
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<ClipData> data) : data_(std::move(data)) {}

  // Tries "<path>.ogg" then "<path>.wav". Loaded clips are shared while any handle holds them.
  // A missing or unreadable file gives an empty clip and one warning.
  static AudioClip Load(std::string_view path);

  bool IsEmpty() const { return !data_; }
  explicit operator bool() const { return data_ != nullptr; }
  float length() const { return data_ ? static_cast<float>(data_->length) : 0.f; }
  double lengthExact() const { return data_ ? data_->length : 0.0; }
  const std::string& name() const;
  const std::string& path() const;
  ClipData* data() const { return data_.get(); }
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

 private:
  std::shared_ptr<ClipData> data_;
};

// Length in seconds from a WAV or Ogg (Vorbis, Opus) file's headers; nullopt when unreadable.
std::optional<double> ReadClipLength(const std::filesystem::path& file);

}  // namespace eng
