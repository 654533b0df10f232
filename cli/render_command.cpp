// tallyscope-cli render: the window's start picture as SVG or PNG.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_export.h"
#include "chart/compose.h"
#include "chart/max_score_text.h"
#include "cli/commands.h"
#include "cli/save_loading.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"
#include "platform/ascii_case.h"
#include "platform/drawing/label_font.h"

namespace {

constexpr std::string_view kUsage =
    "tallyscope-cli render [--max N] [--size WxH] [--out FILE] [--players] [--fit] [SAVE[=COLOUR]]...";
// The largest picture takes about 170 MB to draw and write as PNG.
constexpr int kLargestSide = 4096;

// A save to draw over the start picture, in its colour when one is given.
struct SaveToDraw {
  std::string path;
  std::optional<Color> color;
};

struct RenderOptions {
  std::string maxText = "30000";
  int width = 540;
  int height = 540;
  std::string out;  // empty: SVG to standard output
  bool players = false;  // each save as one line per player
  bool fit = false;      // the saves' lines at their game's own scales
  std::vector<SaveToDraw> saves;
};

std::optional<int> SideFromText(std::string_view text) {
  int side = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  if (error != std::errc() || end != text.data() + text.size() || side < 1 || side > kLargestSide) return std::nullopt;
  return side;
}

bool ReadSize(std::string_view text, RenderOptions& options) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return false;
  const std::optional<int> width = SideFromText(text.substr(0, cross));
  const std::optional<int> height = SideFromText(text.substr(cross + 1));
  if (!width || !height) return false;
  options.width = *width;
  options.height = *height;
  return true;
}

// "SAVE=#rrggbb", or a plain SAVE; a path that holds "=" itself stays whole
// unless a colour follows its last "=".
SaveToDraw SaveFromArgument(std::string_view argument) {
  const std::size_t equals = argument.rfind('=');
  if (equals != std::string_view::npos) {
    if (const std::optional<Color> color = ColorFromHex(argument.substr(equals + 1))) {
      return {std::string(argument.substr(0, equals)), *color};
    }
  }
  return {std::string(argument), std::nullopt};
}

// Reads the options into `options`; on a problem, says what it is in `problem`.
bool ReadOptions(Arguments args, RenderOptions& options, std::string& problem) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    std::optional<std::string_view> value;
    if (const std::size_t equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (!name.starts_with("-")) {
      options.saves.push_back(SaveFromArgument(name));
      continue;
    }
    if (name == "--players" || name == "--fit") {
      if (value) {
        problem = "option " + std::string(name) + " takes no value";
        return false;
      }
      (name == "--players" ? options.players : options.fit) = true;
      continue;
    }
    if (name != "--max" && name != "--size" && name != "--out") {
      problem = "unknown option '" + std::string(name) + "'";
      return false;
    }
    if (!value) {
      if (i + 1 == args.size()) {
        problem = "option " + std::string(name) + " needs a value";
        return false;
      }
      value = args[++i];
    }
    if (name == "--max") {
      if (!MaxScoreFromTextInRange(*value)) {
        problem = "maximum score '" + std::string(*value) + "' is outside the range -2147483648 to 2147483647";
        return false;
      }
      options.maxText = *value;
    } else if (name == "--size") {
      if (!ReadSize(*value, options)) {
        problem = "invalid size '" + std::string(*value) + "': expected WxH, each side 1 to " +
                  std::to_string(kLargestSide);
        return false;
      }
    } else {
      if (!EndsWithIgnoringAsciiCase(*value, ".svg") && !EndsWithIgnoringAsciiCase(*value, ".png")) {
        problem = "output file '" + std::string(*value) + "' must end in .svg or .png";
        return false;
      }
      options.out = *value;
    }
  }
  return true;
}

// The saves drawn as far as they were read: each one's path and its load.
using DamagedSaves = std::vector<std::pair<std::string, LoadResult>>;

// The chart that the options ask for, the saves loaded: nothing, with a
// message, when a save cannot be loaded; a damaged save is drawn as far as it
// was read and named in `damaged`. Without --fit, the window's start picture
// (the grid and the reference curve in black) with each save drawn over it;
// with it, the saves' lines alone, fitted together, with the legend of the
// players (--players) or of two saves or more.
std::optional<ChartRequest> RequestOf(const RenderOptions& options, DamagedSaves& damaged) {
  ChartRequest request;
  request.width = options.width;
  request.height = options.height;
  request.maxScore = MaxScoreFromText(options.maxText);
  request.fitToGame = options.fit;
  request.referenceCurve = clBlack;
  request.marginBands = true;
  for (const SaveToDraw& save : options.saves) {
    const std::optional<LoadedSave> loaded = LoadSaveOrSayWhy(save.path);
    if (!loaded) return std::nullopt;
    if (loaded->result.damaged) damaged.emplace_back(save.path, loaded->result);
    request.saves.push_back(LinesOfSave(*loaded, options.players, save.color, *request.measure));
  }
  if (options.fit) request.legend = options.players ? LegendOf::Lines : LegendOf::Saves;
  return request;
}

// Exit status 0 for a file written, else 1 with the system's reason.
int WrittenOrSayWhy(const FileWriteResult& result, const std::string& path) {
  if (result) return 0;
  std::cerr << "tallyscope-cli: " << DescribeWriteFailure(path, result) << '\n';
  return 1;
}

// Composes the chart and writes it where the options say; exit status 0 or
// 1. A file is written whole or not at all: one that was there stays as it
// was when the new one cannot be written.
int DrawAndWrite(const RenderOptions& options, DamagedSaves& damaged) {
  const std::optional<ChartRequest> request = RequestOf(options, damaged);
  if (!request) return 1;
  const ChartScene scene = ComposeChart(*request, LabelTextWidth);
  if (options.out.empty()) return PrintToStandardOutput(ShownSvg(scene)) ? 0 : 1;
  return WrittenOrSayWhy(WriteChart(options.out, scene, 1), options.out);
}

}  // namespace

const CommandHelp kRenderHelp = {
    kUsage,
    "Draws the picture that the Tallyscope window shows after start-up: the grid\n"
    "and the reference curve for the maximum score. Each SAVE is then drawn over\n"
    "it as the window's Open command draws it, in COLOUR (#rrggbb, black when\n"
    "none is given), the first SAVE first.\n"
    "\n"
    "With --players, each SAVE is drawn as one line per player of its history,\n"
    "in ascending player number, each in its own colour from a palette of nine\n"
    "that stay apart for colour-blind eyes (starting again past the ninth);\n"
    "COLOUR, when given, is the colour of the player in the first entry of the\n"
    "turn records. In SVG each player's line holds a <title> with the name of\n"
    "their civilisation, which a browser shows on hover.\n"
    "\n"
    "With --fit, the saves are drawn as the window's Fit to Game view shows them:\n"
    "their lines alone, without the reference curve, every line of every SAVE\n"
    "fitted together: the turns from 0 to the last turn drawn (rounded up to a\n"
    "multiple of 10), the scores from 0 to a round value at or above the highest\n"
    "point, with a grid line at every round step. The scores are labelled left of\n"
    "the plot (thousands separated) and the turns below it; the band below holds\n"
    "the legend (each player's civilisation with --players, each SAVE's file name\n"
    "when there are two or more), on as many rows as it needs. In SVG the labels\n"
    "and the legend are text. Without --fit the picture is the window's own.\n"
    "\n"
    "Options:\n"
    "  --max N      the maximum score at the top of the chart, read as the window's\n"
    "               box reads it: an optional sign and the digits up to the first\n"
    "               other character (default 30000); a number outside the range\n"
    "               -2147483648 to 2147483647 is refused\n"
    "  --size WxH   the window's client size in pixels, each side 1 to 4096\n"
    "               (default 540x540)\n"
    "  --out FILE   write a PNG image when FILE ends in .png, an SVG drawing when it\n"
    "               ends in .svg, in any case; without --out, SVG goes to standard\n"
    "               output\n"
    "  --players    draw every player of each SAVE, one line each\n"
    "  --fit        fit the scales to the saves' lines, with labelled axes and a\n"
    "               legend\n"
    "  -h, --help   show this help\n"
    "\n"
    "A damaged save (a compressed one whose stream ends early or is damaged, or\n"
    "one that ends inside its history) is drawn as far as it could be read; a\n"
    "line on standard error then says that it is damaged.\n"
    "\n"
    "A file given with --out is written whole or not at all: when it cannot be\n"
    "written (a full disk, say), a file of that name that was there stays as it\n"
    "was, and a line on standard error says why.\n"
    "\n"
    "Exit status: 0 drawn, 1 a save could not be read or is damaged, or the output\n"
    "not written, 2 bad arguments.\n"};

int RunRender(Arguments args) {
  RenderOptions options;
  std::string problem;
  if (!ReadOptions(args, options, problem)) return UsageError(problem, kUsage);

  DamagedSaves damaged;
  const int status = DrawAndWrite(options, damaged);
  for (const auto& [path, result] : damaged) SayDamaged(result, path);
  return damaged.empty() ? status : 1;
}
