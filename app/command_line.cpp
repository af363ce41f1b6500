/*
 * Turns the argument list into a CommandLine and writes the usage text. ParseCommandLine walks the
 * arguments once from left to right, checks each value as it is read and stops at the first bad
 * one. Rules about flags used together wait for Clash after the loop, so the order of the flags
 * does not matter. A flag given twice keeps its last value. The usage text takes most of its
 * limits and defaults from the constants and option structs themselves, so those numbers follow
 * when they change.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/autoplay_main.h"
#include "characters/player_control.h"
#include "shell/scenes/autoplay.h"
#include "shell/scenes/autoplay_story.h"

namespace {
// Compares the last four characters in lower case, so "shot.PNG" passes and a name shorter than
// four characters does not.
bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // of a UTF-8 name can be where char is signed.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

std::string SceneList(const std::vector<std::string>& scenes) {
  std::string s;
  for (const auto& n : scenes) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// A whole number in [lo, hi], nothing else (no sign, no spaces, no tail).
template <class T>
bool WholeNumber(const std::string& v, T lo, T hi, T& out) {
  T n{};
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // from_chars stops at the first character that is no digit, so "12x" leaves end short of the
  // tail and is refused. Empty text and a number too big for T come back through ec. On failure
  // out keeps its old value.
  if (ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi) return false;
  out = n;
  return true;
}

// The card ids that give a weapon, as "59, 64, 65 or 66".
std::string RiskCardList() {
  // The ids are gathered first because the separator depends on which one is last. With four ids,
  // the second and third follow ", " and the fourth follows " or "; a single id gets no separator.
  std::vector<int> ids;
  for (int id = 0; id < 100; ++id)
    if (PlayerControl::IsWeaponCard(id)) ids.push_back(id);
  std::string s;
  for (size_t i = 0; i < ids.size(); ++i)
    s += (i == 0 ? "" : i + 1 == ids.size() ? " or " : ", ") + std::to_string(ids[i]);
  return s;
}

// Flags that make no sense together; the first clash found, or empty.
std::string Clash(const CommandLine& c) {
  // A value counts as given when it has left its default: not -1, not empty, or for the seed an
  // optional that holds something. So --stage 0 and --seed 0 are still noticed here.
  if (c.autoplay) {
    if (!c.scene.empty()) return "--autoplay plays a stage itself: it takes no --scene";
    if (c.hashFrames >= 0) return "--autoplay and --hash-frames are two different runs";
    if (c.story) {
      // The story screen picks each stage, and a road is judged by its lines alone.
      if (c.stage >= 0) return "--story plays the stages in the story's order: it takes no --stage";
      if (c.riskCard >= 0) return "--story plays the story as it comes: it takes no --risk-card";
      if (!c.screenshot.empty()) return "--story prints lines, not pictures: it takes no --screenshot";
    }
  } else if (c.story) {
    return "--story plays the story road unattended: it needs --autoplay";
  } else if (c.seed) {
    return "--seed sets the autoplay bot's rhythm: it needs --autoplay";
  } else if (c.riskCard >= 0) {
    return "--risk-card arms the autoplay's character: it needs --autoplay";
  }
  return {};
}
}  // namespace

std::string UsageLine() {
  return "usage: spirit-brawl [--headless] [--frames N] [--screenshot FILE.png] [--scene NAME] "
         "[--stage N] [--character N] [--autoplay [--story] [--seed N] [--risk-card N]] "
         "[--hash-frames N] [--help]";
}

std::string UsageText(const std::vector<std::string>& scenes) {
  // Default options, made only to print the defaults the autoplay really starts from.
  const AutoplayOptions autoplay;
  return UsageLine() +
         "\n"
         "  --headless             run without a window (600 frames unless --frames says otherwise)\n"
         "  --frames N             stop after N frames (0 to " +
         std::to_string(kMaxFrames) +
         ");\n"
         "                         with --autoplay, the most to play (" +
         std::to_string(autoplay.frames) +
         " unless given)\n"
         "  --screenshot FILE.png  save the last frame as a PNG image (with --autoplay too)\n"
         "  --scene NAME           start in this scene instead of the title\n"
         "  --stage N              with --scene Level or --autoplay: play stage N (0 to " +
         std::to_string(kMaxStage) +
         ") as a new play,\n"
         "                         for this run only (the saved choice stays)\n"
         "  --character N          with --scene Level, PlayerArena or --autoplay: play character N\n"
         "                         (0 to 13; --autoplay refuses one whose kit is not built yet),\n"
         "                         for this run only\n"
         "  --autoplay             play the stage (" +
         std::to_string(autoplay.stage) +
         " unless --stage says otherwise) headless with a scripted\n"
         "                         bot and print one line: outcome, frames, clear time, state hash\n"
         "  --story                with --autoplay: from a fresh save, play story stages 0 to 20 in order,\n"
         "                         each the one the story screen opened with the last win; a lost stage\n"
         "                         is played again on the next seed, " +
         std::to_string(kStoryRoadTries) +
         " tries at most. One line per run,\n"
         "                         then the road's line; exit 0 after stage 20, " +
         std::to_string(kStoryRoadNotBuiltExit) +
         " at a stage not built yet,\n"
         "                         1 when a stage is lost every time or the road cannot go on\n"
         "  --seed N               with --autoplay: the bot's rhythm (0 to 4294967295, " +
         std::to_string(autoplay.seed) +
         " unless given;\n"
         "                         with --story, every stage's first seed instead of one known to win it)\n"
         "  --risk-card N          with --autoplay: the character holds the weapon of risk card N\n"
         "                         from the start (" +
         RiskCardList() +
         ")\n"
         "  --hash-frames N        run the combat demo bout headless for N frames and print a hash of\n"
         "                         its state over every frame (equal on every machine)\n"
         "  --help                 show this text\n"
         "scenes: " +
         SceneList(scenes) + "\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& scenes,
                      CommandLine& out, std::string& error) {
  // Starts from defaults so that nothing from an earlier parse survives. After a failure, out
  // still holds the flags read before the bad one, so use it only when true is returned.
  out = CommandLine{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i onto it, so the loop's own ++i then steps past the
    // value. It does not look at what it takes: in "--scene --headless" the second word becomes
    // the scene name and fails the scene check.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad argument later in the line still makes the parse
      // fail.
      out.help = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
      out.headless = true;
    } else if (a == "--story") {
      out.story = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint32_t n = 0;
      // The type is spelled out because 0 is an int and UINT32_MAX is unsigned, from which T could
      // not be deduced.
      if (!WholeNumber<uint32_t>(v, 0, UINT32_MAX, n)) {
        error = "--seed needs a whole number from 0 to " + std::to_string(UINT32_MAX) + ", not '" + v + "'";
        return false;
      }
      out.seed = n;
    } else if (a == "--risk-card") {
      if (!value(v)) return false;
      int n = -1;
      // The range test comes first, so IsWeaponCard is asked only about 0 to 99, the same ids
      // RiskCardList goes through for the message.
      if (!WholeNumber(v, 0, 99, n) || !PlayerControl::IsWeaponCard(n)) {
        error = "--risk-card needs a card that gives a weapon (" + RiskCardList() + "), not '" + v + "'";
        return false;
      }
      out.riskCard = n;
    } else if (a == "--frames" || a == "--hash-frames") {
      if (!value(v)) return false;
      int n = -1;
      // 0 is a valid count, which is why "not given" has to be -1 in both fields.
      if (!WholeNumber(v, 0, kMaxFrames, n)) {
        error = a + " needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not '" + v + "'";
        return false;
      }
      if (a == "--frames") {
        out.frames = n;
      } else {
        out.hashFrames = n;
        out.headless = true;
      }
    } else if (a == "--stage") {
      if (!value(v)) return false;
      int n = -1;
      // Only the range is checked here. Whether the stage table has such a row is left to
      // StageInTable, which needs a runtime.
      if (!WholeNumber(v, 0, kMaxStage, n)) {
        error = "--stage needs a stage id from 0 to " + std::to_string(kMaxStage) + ", not '" + v + "'";
        return false;
      }
      out.stage = n;
    } else if (a == "--character") {
      if (!value(v)) return false;
      int n = -1;
      if (!WholeNumber(v, 0, 13, n)) {
        error = "--character needs a character id from 0 to 13, not '" + v + "'";
        return false;
      }
      out.character = n;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      // Refused while parsing, so a wrong file name costs no played frames.
      if (!EndsWithPng(v)) {
        error = "--screenshot writes PNG images: the file name must end in .png, not '" + v + "'";
        return false;
      }
      out.screenshot = v;
    } else if (a == "--scene") {
      if (!value(v)) return false;
      // The match is exact, case included: "level" does not find "Level".
      if (std::find(scenes.begin(), scenes.end(), v) == scenes.end()) {
        error = "no scene named '" + v + "'; scenes: " + SceneList(scenes);
        return false;
      }
      out.scene = v;
    } else {
      error = "unknown argument '" + a + "'";
      return false;
    }
  }
  // An empty answer from Clash both clears error and means success.
  error = Clash(out);
  return error.empty();
}
