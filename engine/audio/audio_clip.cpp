/*
 * Works out clip lengths from WAV and Ogg headers without decoding the sound, and carries out the
 * clip handles' loading and cleanup. ReadClipLength picks a parser by the first four bytes, and
 * both parsers give nullopt when the headers lack what the sum needs. Loading goes from
 * Resources::LoadClip through AudioClip::Load to the current runtime's AudioSystem. Back-end
 * samples are freed with the ClipData, once its last handle is gone.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {
const std::string kEmpty;

// Little-endian whatever the host's byte order. The top byte is widened before its shift, which
// could otherwise reach an int's sign bit.
uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint64_t U64(const unsigned char* p) {
  return U32(p) | (uint64_t(U32(p + 4)) << 32);
}

// Walks the chunks that follow the 12-byte RIFF header. Length is whole sample frames over the
// rate: 176400 data bytes in 4-byte blocks at 44100 Hz are 44100 frames, so 1 second.
std::optional<double> WavLength(std::ifstream& in, uint64_t fileSize) {
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return std::nullopt;
  uint32_t rate = 0, blockAlign = 0;
  uint64_t pos = 12;
  while (pos + 8 <= fileSize) {
    unsigned char head[8];
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(head), 8)) break;
    uint64_t size = U32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      rate = U32(fmt + 4);
      blockAlign = U16(fmt + 12);
    } else if (std::memcmp(head, "data", 4) == 0) {
      // The format must come before the data, since the division below needs both values.
      if (rate == 0 || blockAlign == 0) return std::nullopt;
      uint64_t avail = fileSize - (pos + 8);
      if (size > avail) size = avail;  // streamed or cut-off files
      return static_cast<double>(size / blockAlign) / rate;
    }
    pos += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

// Ogg: the sample rate from the first packet, the sample count from the last page's granule.
std::optional<double> OggLength(std::ifstream& in, uint64_t fileSize) {
  std::vector<unsigned char> head(std::min<uint64_t>(fileSize, 4096));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
    return std::nullopt;
  if (head.size() < 28) return std::nullopt;
  // A page header is 27 bytes plus a table with one byte per segment, counted in byte 26; with one
  // segment the packet starts at 28.
  size_t packet = 27 + head[26];
  double rate = 0, preSkip = 0;
  if (packet + 16 <= head.size() && std::memcmp(&head[packet], "\x01vorbis", 7) == 0) {
    rate = U32(&head[packet + 12]);
  } else if (packet + 12 <= head.size() && std::memcmp(&head[packet], "OpusHead", 8) == 0) {
    rate = 48000;  // Opus granules always count 48 kHz samples
    // Samples the decoder drops at the start; the granule counts them, so they come off the total:
    // (96312 - 312) / 48000 is 2 seconds.
    preSkip = U16(&head[packet + 10]);
  }
  if (rate <= 0) return std::nullopt;

  // A page takes at most 27 + 255 + 255 * 255 = 65307 bytes, so this tail reaches back to the
  // start of a last page that ends the file.
  uint64_t tailSize = std::min<uint64_t>(fileSize, 65536 + 27);
  std::vector<unsigned char> tail(tailSize);
  in.clear();
  in.seekg(static_cast<std::streamoff>(fileSize - tailSize));
  if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailSize)))
    return std::nullopt;
  constexpr size_t kPageHeader = 27;
  // Backwards, so the first match is the last page. The start leaves room for a whole header: in a
  // 100-byte tail i begins at 73, and 73 + 27 is 100.
  for (size_t i = tail.size() < kPageHeader ? 0 : tail.size() - kPageHeader + 1; i-- > 0;) {
    if (std::memcmp(&tail[i], "OggS", 4) != 0 || tail[i + 4] != 0) continue;
    uint64_t granule = U64(&tail[i + 6]);
    if (granule == ~uint64_t(0)) continue;  // no packet ends on this page
    double samples = static_cast<double>(granule) - preSkip;
    return samples > 0 ? samples / rate : 0.0;
  }
  return std::nullopt;
}
}  // namespace

ClipData::~ClipData() {
  if (samples && freeSamples) freeSamples(samples);
}

const std::string& AudioClip::name() const {
  return data_ ? data_->name : kEmpty;
}
const std::string& AudioClip::path() const {
  return data_ ? data_->path : kEmpty;
}

AudioClip AudioClip::Load(std::string_view path) {
  Runtime* rt = Runtime::Current();
  if (!rt) return {};
  return rt->GetService<AudioSystem>().Load(path);
}

std::optional<double> ReadClipLength(const std::filesystem::path& file) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(file, ec);
  if (ec || size < 12) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  unsigned char magic[4];
  if (!in.read(reinterpret_cast<char*>(magic), 4)) return std::nullopt;
  // The parsers expect the stream at the start of the file: WavLength reads its header from there.
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return WavLength(in, size);
  if (std::memcmp(magic, "OggS", 4) == 0) return OggLength(in, size);
  return std::nullopt;
}

AudioClip Resources::LoadClip(std::string_view path) {
  return AudioClip::Load(path);
}

}  // namespace eng
