/*
 * Turns the argument list into EngineOptions in one pass, and holds the usage text. Each flag that
 * takes a value fetches it through one helper, which also moves the loop past it. The first
 * mistake ends parsing with a message in error and no options, while a repeated flag simply
 * overrides the earlier one. Nothing is printed here.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Shorter frames would round to no time at all in the engine's single-precision frame time.
constexpr double kMinFixedDeltaTime = 0.0001;

// from_chars stops at the first character that does not fit, so the end pointer must be compared
// too: "12px" parses as 12 but leaves "px" and is refused. Empty text, leading spaces, a plus sign
// and values too large for T fail as well.
template <typename T>
bool ParseWhole(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// The defaults and level names are written out by hand, so changing one in the code means changing
// it here too.
std::string CommandLineUsage() {
  return "usage: colour-meadow [--scene NAME] [--headless] [--size WxH] [--fixed-dt S] [--frames N]\n"
         "                     [--script FILE] [--data-dir DIR] [--settings FILE] [--seed N] [--verbose]\n"
         "       colour-meadow --import-photo FILE [--level easy|medium|detailed] [--data-dir DIR] [--verbose]\n"
         "\n"
         "  --scene NAME     start in this scene\n"
         "  --headless       draw into an offscreen surface: no window, no display and no sound needed\n"
         "  --size WxH       window or surface size in pixels (default 1280x720)\n"
         "  --fixed-dt S     every frame lasts exactly S seconds (headless default: 1/60)\n"
         "  --frames N       quit after N frames\n"
         "  --script FILE    feed input from a script file, one command a line\n"
         "  --data-dir DIR   folder of the saved settings, pictures, undo cache and log\n"
         "                   (default $XDG_DATA_HOME/colour-meadow, else ~/.local/share/colour-meadow)\n"
         "  --settings FILE  JSON settings (download addresses, ad switches)\n"
         "  --seed N         seed of the app's random choices (default: a fresh one at every start)\n"
         "  --verbose        show information lines on the terminal too (they always go to the log file)\n"
         "  --import-photo FILE  turn a JPEG or PNG photo into a colouring page, keep it in the data folder's\n"
         "                   pages/ and exit (0 when kept, 2 when the photo is refused); no window opens\n"
         "  --level NAME     how much of the photo the page keeps: easy (the default), medium or detailed\n"
         "  -h, --help       show this help\n";
}

std::optional<EngineOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
  EngineOptions o;
  // Remembers that the flag was seen, so that the check after the loop need not infer it from the
  // text in pageLevel.
  bool levelGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // Takes the next argument as the value, even when it looks like a flag: "--scene --headless"
    // names a scene "--headless". A missing or empty value sets error and leaves both out and i
    // alone.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        error = "colour-meadow: " + flag + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a mistake later on the line is still reported instead of
      // the help.
      o.help = true;
    } else if (flag == "--verbose") {
      o.verbose = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (flag == "--script") {
      if (!value(o.scriptFile)) return std::nullopt;
    } else if (flag == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (flag == "--settings") {
      if (!value(o.settingsFile)) return std::nullopt;
    } else if (flag == "--size") {
      if (!value(v)) return std::nullopt;
      // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" for the
      // height, which is no whole number. Each side must be from 16 to 8192.
      auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192) {
        error = "colour-meadow: --size takes WxH, for example 1280x720";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (flag == "--fixed-dt") {
      if (!value(v)) return std::nullopt;
      try {
        size_t used = 0;
        double s = std::stod(v, &used);
        // stod throws for text that is no number or is out of range, and the throw here sends the
        // other refusals to the same handler. The used count rejects "0.5s". stod also reads "nan"
        // and "inf", and NaN would slip through both comparisons, hence the isfinite test.
        if (used != v.size() || !std::isfinite(s) || s < kMinFixedDeltaTime || s > 1) throw 0;
        o.fixedDeltaTime = s;
      } catch (...) {
        error = "colour-meadow: --fixed-dt takes seconds from 0.0001 to 1";
        return std::nullopt;
      }
    } else if (flag == "--frames") {
      if (!value(v)) return std::nullopt;
      // Parses straight into the options; that is harmless on failure, because they are dropped
      // with the return.
      if (!ParseWhole(v, o.frames) || o.frames < 0) {
        error = "colour-meadow: --frames takes a whole number";
        return std::nullopt;
      }
    } else if (flag == "--import-photo") {
      if (!value(o.importPhoto)) return std::nullopt;
    } else if (flag == "--level") {
      if (!value(o.pageLevel)) return std::nullopt;
      // The comparison is exact, so "Easy" is refused.
      if (o.pageLevel != "easy" && o.pageLevel != "medium" && o.pageLevel != "detailed") {
        error = "colour-meadow: --level takes easy, medium or detailed";
        return std::nullopt;
      }
      levelGiven = true;
    } else if (flag == "--seed") {
      if (!value(v)) return std::nullopt;
      // Being unsigned, the seed may use the full 64 bits, and a minus sign is refused instead of
      // wrapping round.
      std::uint64_t seed = 0;
      if (!ParseWhole(v, seed)) {
        error = "colour-meadow: --seed takes a whole number";
        return std::nullopt;
      }
      o.seed = seed;
    } else {
      error = "colour-meadow: unknown option " + flag;
      return std::nullopt;
    }
  }
  // Checked after the loop so that the two flags may come in either order.
  if (levelGiven && o.importPhoto.empty()) {
    error = "colour-meadow: --level goes with --import-photo";
    return std::nullopt;
  }
  return o;
}

}  // namespace engine
