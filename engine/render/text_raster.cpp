/*
 * Turns styled text into a texture, using SDL_ttf for the glyphs. Markup is parsed into runs of
 * equal style, the runs are decoded into glyphs and broken into lines, and the lines are painted
 * into floating point buffers before gradient, outline and final pixels are produced. Two font
 * caches, regular and pixel, hold open fonts and glyph widths, and a per-thread scratch area keeps
 * the working buffers between calls. Lengths in a style are in world units and become pixels
 * through the requested density.
 */
#include "engine/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/line_break.h"

namespace eng {
namespace fs = std::filesystem;

// Reads the enum as three columns by three rows, starting at the top left. Value 0 gives (0, 1),
// value 4 gives (0.5, 0.5) and value 8 gives (1, 0), with y pointing up.
Vec2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f};
}

// ---- colours and tags ----

namespace {
struct NamedColor {
  const char* name;
  // Red sits in the highest byte and alpha in the lowest.
  uint32_t rgba;
};
// Names must be lower case, because the lookup lowers only the text it is given.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"gray", 0x808080ff},
    {"green", 0x008000ff},   {"grey", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Accepts "#" with 3, 4, 6 or 8 hex digits, or a name in any case, optionally in matching quotes.
// On failure out is left untouched.
bool ParseColor(std::string_view s, Color& out) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
  if (!s.empty() && s[0] == '#') {
    std::string_view h = s.substr(1);
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
    int v[8];
    for (size_t i = 0; i < h.size(); ++i)
      if ((v[i] = Hex(h[i])) < 0) return false;
    // Alpha stays 1 when the text gives only three channels.
    float ch[4] = {1, 1, 1, 1};
    if (h.size() <= 4) {
      // Multiplying by 17 doubles the digit, so "8" becomes 0x88 = 136 and "f" reaches the full
      // 255.
      for (size_t i = 0; i < h.size(); ++i) ch[i] = (v[i] * 17) / 255.f;
    } else {
      for (size_t i = 0; i < h.size() / 2; ++i) ch[i] = (v[2 * i] * 16 + v[2 * i + 1]) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  auto same = [&](std::string_view name) {
    if (name.size() != s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != name[i]) return false;
    return true;
  };
  for (const auto& n : kNamed)
    if (same(n.name)) {
      out = {((n.rgba >> 24) & 255) / 255.f, ((n.rgba >> 16) & 255) / 255.f, ((n.rgba >> 8) & 255) / 255.f,
             (n.rgba & 255) / 255.f};
      return true;
    }
  return false;
}

namespace {
// A run as a stretch of one shared byte buffer, so parsing again reuses the same storage.
struct RunSpan {
  // Byte offsets into RunList::bytes, with end one past the last byte.
  size_t begin = 0, end = 0;
  float size = 0.f;
  Color color;
  bool bold = false, italic = false;
};
// sizes and colors are stacks of the open tags; their top entries style the text being read.
struct RunList {
  std::string bytes;
  std::vector<RunSpan> runs;
  std::vector<float> sizes;
  std::vector<Color> colors;
  // Holds a terminated copy of a size value, since strtof cannot read a string_view safely to its
  // end.
  std::string number;
  // The view points into bytes, so it is good only until the next parse.
  std::string_view Text(const RunSpan& r) const {
    return std::string_view(bytes).substr(r.begin, r.end - r.begin);
  }
};

// Copies the visible text into one buffer and cuts it into runs where the style changes.
// "a<b>b</b>c" leaves "abc" with the runs [0,1), [1,2) bold and [2,3). Tags that are unknown,
// malformed or close nothing stay in the text as written.
void ParseRuns(std::string_view text, float baseSize, Color baseColor, bool baseBold, RunList& out) {
  out.bytes.clear();
  out.runs.clear();
  // The base entry is never popped, so back() is valid throughout; a closing tag that would remove
  // it is treated as plain text.
  out.sizes.assign(1, baseSize);
  out.colors.assign(1, baseColor);
  std::vector<float>& sizes = out.sizes;
  std::vector<Color>& colors = out.colors;
  // Counters rather than flags, so nested tags need as many closings. A bold base starts at 1 and
  // "</b>" cannot take it lower.
  int bold = baseBold ? 1 : 0, italic = 0;
  size_t pending = 0;  // where the text not yet in a run starts
  // Has to run before a style change, because it stamps the pending bytes with the current style.
  // Merging equal neighbours keeps "a<b></b>b" as one run.
  auto flush = [&] {
    if (pending == out.bytes.size()) return;
    RunSpan r{pending, out.bytes.size(), sizes.back(), colors.back(), bold > 0, italic > 0};
    pending = out.bytes.size();
    if (!out.runs.empty() && out.runs.back().size == r.size && out.runs.back().color == r.color &&
        out.runs.back().bold == r.bold && out.runs.back().italic == r.italic)
      out.runs.back().end = r.end;  // runs are contiguous, so the last one just grows
    else
      out.runs.push_back(r);
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = true;
        if (tag.rfind("size=", 0) == 0) {
          std::string& num = out.number;
          num.assign(tag.substr(5));
          char* end = nullptr;
          float v = std::strtof(num.c_str(), &end);
          // The whole value must be a positive number, so "12px" and "0" leave the tag visible as
          // text.
          if (end && end != num.c_str() && *end == '\0' && v > 0.f) {
            flush();
            sizes.push_back(v);
          } else {
            handled = false;
          }
        } else if (tag == "/size" && sizes.size() > 1) {
          flush();
          sizes.pop_back();
        } else if (tag.rfind("color=", 0) == 0) {
          Color c;
          if (ParseColor(tag.substr(6), c)) {
            flush();
            colors.push_back(c);
          } else {
            handled = false;
          }
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else if (tag == "b") {
          flush();
          ++bold;
        } else if (tag == "/b" && bold > (baseBold ? 1 : 0)) {
          flush();
          --bold;
        } else if (tag == "i") {
          flush();
          ++italic;
        } else if (tag == "/i" && italic > 0) {
          flush();
          --italic;
        } else {
          handled = false;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unhandled "<" is copied as a single character and scanning goes on right behind it, so a
    // valid tag further along is still found.
    out.bytes += text[i++];
  }
  flush();
}
}  // namespace

// Copies each stretch into its own string, so the result does not depend on the local buffer.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor, bool baseBold) {
  RunList list;
  ParseRuns(text, baseSize, baseColor, baseBold, list);
  std::vector<TextRun> runs;
  runs.reserve(list.runs.size());
  for (const RunSpan& r : list.runs)
    runs.push_back({std::string(list.Text(r)), r.size, r.color, r.bold, r.italic});
  return runs;
}

// ---- fonts ----

namespace {
// Opens one font file at the sizes and styles asked for and remembers glyph widths for each. Init
// picks the file, and a changed assets folder discards everything and picks again.
class FontCache {
 public:
  explicit FontCache(bool pixel = false) : pixel_(pixel) {
    advances_.reserve(4096);  // a few sizes of a full set of Latin and the commoner CJK glyphs
  }
  ~FontCache() {
    // Fonts have to be closed before SDL_ttf shuts down, and it is shut down here only if this
    // cache started it.
    CloseAll();
    if (ttfStarted_) TTF_Quit();
  }

  // The cache owns the returned font; callers must not close it or keep it across a change of
  // assets folder. Sizes outside 1 to 512 are clamped and share an entry with the limit.
  TTF_Font* Get(int px, int style) {
    if (!Init()) return nullptr;
    px = std::clamp(px, 1, 512);
    auto key = std::make_pair(px, style);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(pathText_.c_str(), px, 0);
    if (!f) {
      Log::WarningOnce("font:open", "Font '" + pathText_ + "' could not be opened: " + TTF_GetError());
    } else {
      TTF_SetFontStyle(f, style);
      // The pixel font's outlines already sit on its grid; hinting would only move them.
      TTF_SetFontHinting(f, pixel_ ? TTF_HINTING_NONE : TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null too, so it is not attempted again for this size and style.
    fonts_[key] = f;
    if (f) WarmCounting(f);
    return f;
  }

  // Counts, timers and damage numbers change every few frames: their glyphs are measured when the
  // size is opened, so a number never shown before does not grow the cache mid-fight.
  void WarmCounting(TTF_Font* f) {
    for (char c : std::string_view("0123456789+-.,:/%x ")) {
      const char utf8[2] = {c, '\0'};
      Advance(f, static_cast<unsigned char>(c), utf8);
    }
  }

  // Gives the pen movement in pixels. If the glyph metrics cannot be read, the width of the
  // character rendered as a string is used, and 0 if that fails as well.
  float Advance(TTF_Font* f, uint32_t cp, const char* utf8) {
    auto key = std::make_pair(f, cp);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) {
      int w = 0, h = 0;
      TTF_SizeUTF8(f, utf8, &w, &h);
      adv = w;
    }
    float a = static_cast<float>(adv);
    advances_[key] = a;
    return a;
  }

 private:
  // The widths are keyed by font pointer, so they must go along with the fonts: a font opened
  // later could get the same address.
  void CloseAll() {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
    advances_.clear();
  }

  // The font is chosen once per assets folder: the first candidate that opens.
  bool Init() {
    Runtime* rt = Runtime::Current();
    static const fs::path kNoRoot;
    const fs::path& root = rt ? rt->assetsRoot() : kNoRoot;  // no copy: this runs on every lookup
    // A failure is remembered like a success, so a missing font costs one search per assets folder
    // and not one per lookup.
    if (tried_ && root == root_) return ready_;
    CloseAll();
    tried_ = true;
    ready_ = false;
    root_ = root;
    path_.clear();
    pathText_.clear();
    if (!TTF_WasInit()) {
      if (TTF_Init() != 0) {
        Log::Warning(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return false;
      }
      ttfStarted_ = true;
    }
    // Failures are collected first and logged after the loop, because the message names the font
    // that was chosen instead.
    std::vector<std::pair<fs::path, std::string>> broken;  // and why
    for (const fs::path& c : pixel_ ? PixelCandidates(root) : Candidates(root)) {
      if (TTF_Font* f = TTF_OpenFontIndex(c.string().c_str(), 16, 0)) {
        TTF_CloseFont(f);
        path_ = c;
        pathText_ = c.string();
        break;
      }
      broken.emplace_back(c, TTF_GetError());
    }
    for (const auto& [file, why] : broken)
      Log::WarningOnce("font:broken:" + file.string(),
                       "Font '" + file.string() + "' could not be opened (" + why + "); " +
                           (path_.empty() ? std::string("no other font either")
                                          : "using '" + path_.string() + "' instead"));
    // This leaves the pixel cache not ready, which makes RasterizeText turn to the regular one.
    if (path_.empty() && pixel_) {
      Log::WarningOnce("font:pixel", "No pixel font found (fonts-unifont); pixel text uses the regular font");
      return false;
    }
    if (path_.empty()) {
      Log::WarningOnce("font:none",
                       "No font found (looked in assets/Fonts and for wqy-microhei.ttc); text is not drawn");
      return false;
    }
    ready_ = true;
    return true;
  }

  // Fonts of the game first (by name), then the system's.
  static std::vector<fs::path> Candidates(const fs::path& root) {
    std::error_code ec;
    std::vector<fs::path> found;
    if (!root.empty()) {
      fs::path dir = root / "Fonts";
      if (fs::is_directory(dir, ec))
        for (const auto& e : fs::directory_iterator(dir, ec)) {
          std::string ext = e.path().extension().string();
          for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          if (e.is_regular_file(ec) && (ext == ".ttf" || ext == ".ttc" || ext == ".otf"))
            found.push_back(e.path());
        }
      // Directory iteration has no defined order; sorting makes the choice repeatable.
      std::sort(found.begin(), found.end());
    }
    for (const char* p :
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
          "/system/fonts/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
      if (fs::is_regular_file(p, ec)) found.emplace_back(p);
    return found;
  }

  // The game's own pixel font first (assets/Fonts/Pixel), then Debian's Unifont.
  static std::vector<fs::path> PixelCandidates(const fs::path& root) {
    std::error_code ec;
    std::vector<fs::path> found;
    // There is no filter on extensions here: a file that is not a font fails the trial open in
    // Init and is reported there.
    if (!root.empty() && fs::is_directory(root / "Fonts" / "Pixel", ec))
      for (const auto& e : fs::directory_iterator(root / "Fonts" / "Pixel", ec))
        if (e.is_regular_file(ec)) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    for (const char* p :
         {"/usr/share/fonts/opentype/unifont/unifont.otf", "/usr/share/fonts/truetype/unifont/unifont.ttf"})
      if (fs::is_regular_file(p, ec)) found.emplace_back(p);
    return found;
  }

  // The standard library has no hash for pairs.
  struct PairHash {
    size_t operator()(const std::pair<TTF_Font*, uint32_t>& p) const {
      return std::hash<const void*>()(p.first) * 31u + p.second;
    }
  };
  bool pixel_ = false;
  bool tried_ = false, ready_ = false, ttfStarted_ = false;
  fs::path root_, path_;
  // path_ as a string, kept so that opening another size needs no conversion.
  std::string pathText_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::unordered_map<std::pair<TTF_Font*, uint32_t>, float, PairHash> advances_;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

FontCache& PixelFonts() {
  static FontCache cache(true);
  return cache;
}

// The pixel font's own grid: 16 px and whole multiples of it, so its pixels stay square.
constexpr int kPixelGrid = 16;

// run is an index into RunList::runs and adv the pen movement in pixels.
struct Glyph {
  uint32_t cp;
  int run;
  float adv;
  char utf8[5];  // the code point's bytes, zero-terminated
};
struct Line {
  std::vector<Glyph> glyphs;
  float width = 0;
};

// Next code point of UTF-8 text; malformed bytes give U+FFFD and advance one byte.
uint32_t NextCodePoint(std::string_view s, size_t& i, char (&bytes)[5]) {
  // Expects i to be inside s. The lead byte gives the length: for C3 A9, C3 announces two bytes
  // and the mask 0x1F leaves 3, then A9 adds its low six bits, giving (3 << 6) | 0x29 = 0xE9.
  auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  auto replacement = [&] {
    ++i;
    // The fourth byte copied is the terminating zero.
    std::memcpy(bytes, "\xEF\xBF\xBD", 4);
    return 0xFFFDu;
  };
  if (len == 0 || i + len > s.size()) return replacement();
  uint32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    // A broken sequence uses up only its first byte, so a valid character right after it is still
    // decoded.
    if ((c >> 6) != 2) return replacement();
    cp = (cp << 6) | (c & 0x3F);
  }
  std::memcpy(bytes, s.data() + i, static_cast<size_t>(len));
  bytes[len] = '\0';
  i += len;
  return cp;
}

// Drops spaces at the end of a wrapped line, so they do not shift centred or right-aligned text.
void Trim(Line& l) {
  while (!l.glyphs.empty() && l.glyphs.back().cp == ' ') {
    l.width -= l.glyphs.back().adv;
    l.glyphs.pop_back();
  }
}

struct LineMetrics {
  // ascent runs from the line's top to its baseline, height from one line's top to the next.
  int ascent, height;
};
// One pixel offset of the outline brush, with its strength from 0 to 1.
struct OutlineTap {
  int dx, dy;
  float w;
};

// Working storage of one drawing, kept for the next: a text no bigger than an earlier one lays out
// and draws without touching the heap. Lines past `count` are spare, their glyph lists kept.
struct Scratch {
  RunList runs;
  std::vector<Line> lines;
  size_t count = 0;
  std::vector<LineMetrics> metrics;
  std::vector<float> cover, outline;
  std::vector<Vec4> fill;
  std::vector<OutlineTap> taps;
  std::string segment;

  // May reallocate lines, so references to a Line taken earlier are invalid afterwards. The index
  // it returns stays valid.
  size_t NewLine() {
    if (count == lines.size()) lines.emplace_back();
    Line& l = lines[count];
    l.glyphs.clear();
    l.width = 0;
    return count++;
  }
  // Requires at least one NewLine since count was reset.
  Line& Last() { return lines[count - 1]; }
};

Scratch& TextScratch() {
  // One instance per thread, so drawings on different threads do not overwrite each other's
  // buffers.
  thread_local Scratch s;
  return s;
}
}  // namespace

bool TextFontAvailable() {
  return Fonts().Get(16, TTF_STYLE_NORMAL) != nullptr;
}

bool PixelFontAvailable() {
  return PixelFonts().Get(kPixelGrid, TTF_STYLE_NORMAL) != nullptr;
}

// Starts with empty storage, so each successful call creates a new texture.
TextImage RasterizeText(std::string_view text, const TextStyle& style, float pixelsPerUnit, float wrapWidth) {
  TexturePtr fresh;
  return RasterizeText(text, style, pixelsPerUnit, wrapWidth, fresh);
}

// Reuses storage or one of the spares when the pixel size matches, and leaves the drawn texture in
// storage as well as in the result. An image handed out earlier from the same storage therefore
// changes with it. Without a font the result has neither texture nor size; with a font but no
// glyphs it has a size and no texture.
TextImage RasterizeText(std::string_view text, const TextStyle& style, float pixelsPerUnit, float wrapWidth,
                        TexturePtr& storage, std::span<TexturePtr> spares) {
  TextImage img;
  img.pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
  const float ppu = img.pixelsPerUnit;
  Scratch& sc = TextScratch();
  RunList& rl = sc.runs;
  if (style.richText) {
    ParseRuns(text, style.fontSize, style.color, style.bold, rl);
  } else {
    // Plain text becomes one run over all bytes, so the layout below needs no separate path.
    rl.bytes.assign(text);
    rl.runs.assign(1, RunSpan{0, rl.bytes.size(), style.fontSize, style.color, style.bold, false});
  }
  const std::vector<RunSpan>& runs = rl.runs;
  const bool pixel = style.pixelFont && PixelFontAvailable();
  FontCache& fonts = pixel ? PixelFonts() : Fonts();
  // Pixel text snaps to whole multiples of 16 and never goes below that: 20 pixels become 16, 44
  // become 48 and 5 become 16.
  auto pxSize = [&](float size) {
    int px = std::max(1, RoundToInt(size * ppu));
    return pixel ? std::max(1, RoundToInt(static_cast<float>(px) / kPixelGrid)) * kPixelGrid : px;
  };
  auto fontFor = [&](int run) {
    const RunSpan& r = runs[static_cast<size_t>(run)];
    int st = (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0);
    return fonts.Get(pxSize(r.size), st);
  };
  // Doubles as the test for a usable font and as the source of the height of empty lines.
  TTF_Font* base = fonts.Get(pxSize(style.fontSize), style.bold ? TTF_STYLE_BOLD : 0);
  if (!base) return img;

  // Lay out glyphs into lines.
  const float wrapPx = wrapWidth > 0.f ? wrapWidth * ppu : 0.f;
  // Resetting only the count keeps the old lines and their glyph storage for reuse.
  sc.count = 0;
  sc.NewLine();
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    TTF_Font* f = fontFor(r);
    if (!f) continue;
    const std::string_view s = rl.Text(runs[static_cast<size_t>(r)]);
    size_t i = 0;
    while (i < s.size()) {
      Glyph g{};
      g.run = r;
      g.cp = NextCodePoint(s, i, g.utf8);
      const uint32_t cp = g.cp;
      // Dropping the carriage return makes "\r\n" a single line break.
      if (cp == '\r') continue;
      if (cp == '\n') {
        sc.NewLine();
        continue;
      }
      g.adv = fonts.Advance(f, cp, g.utf8);
      // Closing punctuation hangs past the edge rather than starting the next line.
      if (wrapPx > 0.f && !sc.Last().glyphs.empty() && sc.Last().width + g.adv > wrapPx &&
          !IsClosingPunctuation(cp)) {
        // A space that does not fit becomes the line break itself and is not carried over.
        if (cp == ' ') {
          sc.NewLine();
          continue;
        }
        // An index and not a reference, because NewLine below can move the lines.
        const size_t li = sc.count - 1;
        // The last place where the line may break: before cut (cut == size: before this glyph).
        size_t cut = 0;
        {
          const Line& line = sc.lines[li];
          // Searches backwards for the break nearest the edge. If none is allowed, cut stays 0 and
          // the line is split right before the new glyph, even inside a word.
          for (size_t k = line.glyphs.size(); k >= 1; --k) {
            uint32_t after = k == line.glyphs.size() ? cp : line.glyphs[k].cp;
            if (LineBreakAllowed(line.glyphs[k - 1].cp, after)) {
              cut = k;
              break;
            }
          }
        }
        const size_t ni = sc.NewLine();
        Line& line = sc.lines[li];
        Line& next = sc.lines[ni];
        // Only a break inside the line moves glyphs. With "ab c" on the line and "d" overflowing,
        // a break allowed after the space gives cut = 3: "c" moves down, "d" follows it and Trim
        // removes the space left behind.
        if (cut > 0 && cut < line.glyphs.size()) {
          next.glyphs.assign(line.glyphs.begin() + static_cast<long>(cut), line.glyphs.end());
          line.glyphs.resize(cut);
          line.width = 0;
          for (auto& x : line.glyphs) line.width += x.adv;
          for (auto& x : next.glyphs) next.width += x.adv;
        }
        Trim(line);
      }
      Line& last = sc.Last();
      last.glyphs.push_back(g);
      last.width += g.adv;
    }
  }

  // Line metrics.
  std::vector<LineMetrics>& metrics = sc.metrics;
  metrics.clear();
  float maxWidth = 0, totalHeight = 0;
  bool any = false;
  for (size_t li = 0; li < sc.count; ++li) {
    const Line& l = sc.lines[li];
    int asc = 0, desc = 0, skip = 0;
    // Takes the largest values of all fonts on the line, so mixed sizes share a baseline. SDL_ttf
    // reports the descent as a negative number, hence the sign change.
    auto take = [&](TTF_Font* f) {
      asc = std::max(asc, TTF_FontAscent(f));
      desc = std::max(desc, -TTF_FontDescent(f));
      skip = std::max(skip, TTF_FontLineSkip(f));
    };
    // A blank line has no glyphs to measure but still needs its height.
    if (l.glyphs.empty()) take(base);
    for (const Glyph& g : l.glyphs)
      if (TTF_Font* f = fontFor(g.run)) take(f);
    // Tight spacing cannot make a line shorter than its glyphs: ascent 12, descent 4 and skip 18
    // at spacing 0.5 give max(16, 9) = 16.
    int h = std::max(asc + desc, RoundToInt(static_cast<float>(skip) * style.lineSpacing));
    metrics.push_back({asc, h});
    maxWidth = std::max(maxWidth, l.width);
    totalHeight += static_cast<float>(h);
    any = any || !l.glyphs.empty();
  }

  const float outlinePx = std::max(0.f, style.outlineWidth * ppu);
  // Leaves room for the outline plus one empty pixel on each side; an outline of 1.5 pixels gives
  // a pad of 3.
  const int pad = static_cast<int>(std::ceil(outlinePx)) + 1;
  const int blockW = std::max(1, static_cast<int>(std::ceil(maxWidth)));
  const int blockH = std::max(1, static_cast<int>(std::ceil(totalHeight)));
  // Text beyond 4096 pixels is cut off by the bounds checks in the painting loops.
  const int W = std::min(4096, blockW + 2 * pad), H = std::min(4096, blockH + 2 * pad);
  // The size includes the padding, so the quad matches the texture exactly.
  img.size = {W / ppu, H / ppu};
  if (!any) return img;

  // Glyph coverage and colour (premultiplied), rows top to bottom.
  std::vector<float>& cover = sc.cover;
  std::vector<Vec4>& fill = sc.fill;
  cover.assign(static_cast<size_t>(W) * H, 0.f);
  fill.assign(static_cast<size_t>(W) * H, Vec4(0));
  const float hAlign = AnchorFraction(style.alignment).x;
  float top = static_cast<float>(pad);
  for (size_t li = 0; li < sc.count; ++li) {
    const Line& l = sc.lines[li];
    float penX = static_cast<float>(pad) + (maxWidth - l.width) * hAlign;
    size_t g = 0;
    while (g < l.glyphs.size()) {
      int run = l.glyphs[g].run;
      std::string& seg = sc.segment;
      seg.clear();
      float segW = 0;
      size_t e = g;
      // Neighbouring glyphs of one run are rendered together as one string, while the pen moves by
      // the same advances the layout used.
      for (; e < l.glyphs.size() && l.glyphs[e].run == run; ++e) {
        seg += l.glyphs[e].utf8;
        segW += l.glyphs[e].adv;
      }
      TTF_Font* f = fontFor(run);
      // Rendered in white because only the alpha is read; the run's colour is applied below.
      SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, seg.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
      if (s) {
        // The conversion fixes the pixel layout, so alpha is known to be the top byte of each
        // 32-bit value.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (conv) {
          const Color& c = runs[static_cast<size_t>(run)].color;
          int ox = RoundToInt(penX);
          // Moves smaller fonts down onto the common baseline: with a line ascent of 20 and a font
          // ascent of 12, the surface starts 8 pixels lower.
          int oy = RoundToInt(top) + metrics[li].ascent - TTF_FontAscent(f);
          for (int y = 0; y < conv->h; ++y) {
            int ty = oy + y;
            if (ty < 0 || ty >= H) continue;
            // Rows are found through pitch, which counts bytes and may include padding after the
            // last pixel.
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                          static_cast<size_t>(y) * conv->pitch);
            for (int x = 0; x < conv->w; ++x) {
              int tx = ox + x;
              if (tx < 0 || tx >= W) continue;
              float a = static_cast<float>(row[x] >> 24) / 255.f;
              if (pixel) a = a >= 0.5f ? 1.f : 0.f;  // hard edges
              if (a <= 0.f) continue;
              size_t p = static_cast<size_t>(ty) * W + tx;
              // Coverage ignores the text's own alpha, so the outline follows the glyph's shape
              // even under translucent text.
              cover[p] = std::max(cover[p], a);
              float sa = a * c.a;
              fill[p] = Vec4(c.r * sa, c.g * sa, c.b * sa, sa) + fill[p] * (1.f - sa);
            }
          }
          SDL_FreeSurface(conv);
        }
      }
      penX += segW;
      g = e;
    }
    top += static_cast<float>(metrics[li].height);
  }
  // Gradient over the text block, then the outline under the fill.
  if (style.useGradient) {
    const ColorGradient& gr = style.gradient;
    for (int y = 0; y < H; ++y) {
      float v = Clamp01(static_cast<float>(y - pad) / static_cast<float>(blockH));  // 0 top, 1 bottom
      for (int x = 0; x < W; ++x) {
        float u = Clamp01(static_cast<float>(x - pad) / static_cast<float>(blockW));
        auto mix = [&](float tl, float tr, float bl, float br) {
          float t = tl + (tr - tl) * u, b = bl + (br - bl) * u;
          return t + (b - t) * v;
        };
        Vec4 m(mix(gr.topLeft.r, gr.topRight.r, gr.bottomLeft.r, gr.bottomRight.r),
               mix(gr.topLeft.g, gr.topRight.g, gr.bottomLeft.g, gr.bottomRight.g),
               mix(gr.topLeft.b, gr.topRight.b, gr.bottomLeft.b, gr.bottomRight.b),
               mix(gr.topLeft.a, gr.topRight.a, gr.bottomLeft.a, gr.bottomRight.a));
        Vec4& p = fill[static_cast<size_t>(y) * W + x];
        // The gradient multiplies the colours already there. As fill is premultiplied, the colour
        // channels also take the gradient's alpha, which keeps them in step with p.a.
        p = Vec4(p.r * m.r * m.a, p.g * m.g * m.a, p.b * m.b * m.a, p.a * m.a);
      }
    }
  }
  std::vector<float>& outline = sc.outline;
  // Left empty, this buffer also tells the final pass that there is no outline.
  outline.clear();
  if (outlinePx > 0.f) {
    outline.assign(cover.size(), 0.f);
    int r = static_cast<int>(std::ceil(outlinePx));
    std::vector<OutlineTap>& offs = sc.taps;
    offs.clear();
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        // Pixel text gets a square, hard outline like the sprites'; the rest a round, soft one.
        float d = pixel ? static_cast<float>(std::max(std::abs(dx), std::abs(dy)))
                        : std::sqrt(static_cast<float>(dx * dx + dy * dy));
        // For 1.5 pixels the round brush has weight 1 at distance 1, about 0.59 at the diagonal
        // neighbours and 0 at distance 2. The square brush covers the 3 by 3 block.
        float w = pixel ? (d <= outlinePx ? 1.f : 0.f) : Clamp01(outlinePx - d + 0.5f);
        if (w > 0.f) offs.push_back({dx, dy, w});
      }
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        float a = cover[static_cast<size_t>(y) * W + x];
        if (a <= 0.f) continue;
        for (const OutlineTap& o : offs) {
          int tx = x + o.dx, ty = y + o.dy;
          if (tx < 0 || ty < 0 || tx >= W || ty >= H) continue;
          float& dst = outline[static_cast<size_t>(ty) * W + tx];
          // Taking the maximum keeps overlapping brush marks from adding up to more than full
          // strength.
          dst = std::max(dst, a * o.w);
        }
      }
  }

  // The last drawing's texture takes the new pixels in place when the size holds.
  auto fits = [&](const TexturePtr& t) { return t && t->width() == W && t->height() == H; };
  if (!fits(storage)) {
    auto spare = std::find_if(spares.begin(), spares.end(), fits);
    if (spare != spares.end()) {
      // The current one goes aside as the newest; the rest keep their order.
      std::rotate(spares.begin(), spare, spare + 1);
      std::swap(storage, spares.front());
    } else {
      if (storage && !spares.empty()) {
        // Makes room at the front for the current texture; the oldest spare drops out.
        std::move_backward(spares.begin(), spares.end() - 1, spares.end());
        spares.front() = std::move(storage);
      }
      storage = std::make_shared<Texture2D>(W, H);
      storage->SetName("text");
    }
  }
  Texture2D* tex = storage.get();
  tex->SetFilterMode(pixel ? FilterMode::Point : FilterMode::Bilinear);
  // Fully transparent pixels get this colour with alpha 0, so bilinear filtering at the edges does
  // not blend in a foreign, darker tone.
  const Color edge = outlinePx > 0.f ? style.outlineColor : style.color;
  const Color& oc = style.outlineColor;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      size_t p = static_cast<size_t>(y) * W + x;
      Vec4 c = fill[p];
      if (!outline.empty() && outline[p] > 0.f) {
        float oa = outline[p] * oc.a;
        // Puts the outline beneath the fill: it shows only through the part the fill leaves open,
        // 1 - c.a.
        c = c + Vec4(oc.r * oa, oc.g * oa, oc.b * oa, oa) * (1.f - c.a);
      }
      // Divides the alpha back out, because the texture stores colours that are not premultiplied.
      Color out =
          c.a > 0.f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color{edge.r, edge.g, edge.b, 0.f};
      // The buffers run from top to bottom and the texture from bottom to top, so the row is
      // mirrored.
      tex->SetPixel(x, H - 1 - y, out);
    }
  tex->Apply();
  img.texture = storage;
  return img;
}

}  // namespace eng
