// tallyscope-cli render: the window's start picture as SVG or PNG.
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_export.h"
#include "chart/chart_view.h"
#include "chart/figure.h"
#include "chart/max_score_text.h"
#include "chart/save_lines.h"
#include "cli/commands.h"
#include "cli/save_loading.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"
#include "platform/ascii_case.h"

namespace {

// The largest picture takes about 170 MB to draw and write as PNG.
constexpr int kLargestSide = 4096;

// The words in order, `between` parting them and `last` before the last.
std::string Listed(const std::vector<std::string>& words, std::string_view between, std::string_view last) {
  std::string listed;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) listed += k + 1 == words.size() ? last : between;
    listed += words[k];
  }
  return listed;
}

// Each measure's key, with ":NAME" for its parameter: "average|turn|smooth:N|share".
std::string PlotChoices(std::string_view between, std::string_view last, bool withRanges) {
  std::vector<std::string> keys;
  for (const Measure& measure : Measures()) {
    std::string key(measure.key);
    if (const std::optional<MeasureParameter>& parameter = measure.parameter) {
      key += std::string(":") + parameter->name;
      if (withRanges) {
        key += std::string(" (") + parameter->name + " from " + std::to_string(parameter->least) + " to " +
               std::to_string(parameter->most) + ")";
      }
    }
    keys.push_back(key);
  }
  return Listed(keys, between, last);
}

// The plots a logarithmic scale suits: "average, turn or smooth".
std::string LogPlotChoices() {
  std::vector<std::string> keys;
  for (const Measure& measure : Measures()) {
    if (measure.logScaleSuits) keys.emplace_back(measure.key);
  }
  return Listed(keys, ", ", " or ");
}

const std::string& RenderUsage() {
  static const std::string usage =
      "tallyscope-cli render [--max N] [--size WxH] [--out FILE] [--players]\n"
      "                             [--fit] [--measure score|culture]\n"
      "                             [--plot " + PlotChoices("|", "|", false) + "]\n"
      "                             [--turns FIRST-LAST] [--log] [SAVE[=COLOUR]]...";
  return usage;
}

// A save to draw over the start picture, in its colour when one is given.
struct SaveToDraw {
  std::string path;
  std::optional<Color> color;
};

struct RenderOptions {
  ChartView view;
  int width = 540;
  int height = 540;
  std::string out;  // empty: SVG to standard output
  std::vector<SaveToDraw> saves;
};

// A whole number from first to last, the text nothing else.
std::optional<int> NumberFromText(std::string_view text, int first, int last) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < first || number > last) return std::nullopt;
  return number;
}

std::optional<int> SideFromText(std::string_view text) { return NumberFromText(text, 1, kLargestSide); }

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

// "score" or "culture".
bool ReadValue(std::string_view text, RenderOptions& options) {
  if (text != "score" && text != "culture") return false;
  options.view.value = text == "score" ? RecordedValue::Score : RecordedValue::Culture;
  return true;
}

// A measure's key, with ":VALUE" for the measure that takes a parameter.
bool ReadPlot(std::string_view text, RenderOptions& options) {
  const std::size_t colon = text.find(':');
  const Measure* measure = MeasureOfKey(text.substr(0, colon));
  if (measure == nullptr || (colon != std::string_view::npos) != measure->parameter.has_value()) return false;
  if (measure->parameter) {
    const std::optional<int> value =
        NumberFromText(text.substr(colon + 1), measure->parameter->least, measure->parameter->most);
    if (!value) return false;
    options.view.parameter = *value;
  }
  options.view.measure = measure;
  return true;
}

// "FIRST-LAST", turns from 0 to 540, FIRST below LAST.
bool ReadTurns(std::string_view text, RenderOptions& options) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  const std::optional<int> first = NumberFromText(text.substr(0, dash), 0, kLastTurn);
  const std::optional<int> last = NumberFromText(text.substr(dash + 1), 0, kLastTurn);
  if (!first || !last || *first >= *last) return false;
  options.view.zoom = TurnRange{*first, *last};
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
    if (name == "--players" || name == "--fit" || name == "--log") {
      if (value) {
        problem = "option " + std::string(name) + " takes no value";
        return false;
      }
      (name == "--players" ? options.view.allPlayers : name == "--fit" ? options.view.fit : options.view.logScale) = true;
      continue;
    }
    if (name != "--max" && name != "--size" && name != "--out" && name != "--measure" && name != "--plot" &&
        name != "--turns") {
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
      options.view.maxScore = MaxScoreFromText(*value);
    } else if (name == "--measure") {
      if (!ReadValue(*value, options)) {
        problem = "invalid measure '" + std::string(*value) + "': expected score or culture";
        return false;
      }
    } else if (name == "--plot") {
      if (!ReadPlot(*value, options)) {
        problem = "invalid plot '" + std::string(*value) + "': expected " + PlotChoices(", ", " or ", true);
        return false;
      }
    } else if (name == "--turns") {
      if (!ReadTurns(*value, options)) {
        problem = "invalid turns '" + std::string(*value) + "': expected FIRST-LAST, from 0 to " +
                  std::to_string(kLastTurn) + ", FIRST below LAST";
        return false;
      }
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
  if (options.view.logScale && !options.view.measure->logScaleSuits) {
    problem = "--log needs a plot whose values lie above 0: " + LogPlotChoices();
    return false;
  }
  return true;
}

// The saves drawn as far as they were read: each one's path and its load.
using DamagedSaves = std::vector<std::pair<std::string, LoadResult>>;

// What the options draw, the saves loaded: the reference curve in black,
// then each save in its colour. Nothing, with a message, when a save cannot
// be loaded; a damaged save is drawn as far as it was read and named in
// `damaged`.
std::optional<Drawn> DrawnOf(const RenderOptions& options, DamagedSaves& damaged) {
  Drawn drawn{{DrawnSave{nullptr, clBlack}}};
  for (const SaveToDraw& save : options.saves) {
    std::optional<LoadedSave> loaded = LoadSaveOrSayWhy(save.path);
    if (!loaded) return std::nullopt;
    if (loaded->result.damaged) damaged.emplace_back(save.path, loaded->result);
    drawn.saves.push_back({std::make_shared<const LoadedSave>(std::move(*loaded)), save.color});
  }
  return drawn;
}

bool HoldsATurnOf(const LoadedSave& save, TurnRange range) {
  for (int turn = range.first; turn <= range.last; ++turn) {
    if (save.series.held[static_cast<std::size_t>(turn)]) return true;
  }
  return false;
}

// Whether the turns asked for can be drawn: true unless saves are drawn and
// none of them holds any of those turns, which would leave the chart empty;
// each save's turns are then said on standard error instead.
bool AskedTurnsHeldOrSayWhich(const RenderOptions& options, const Drawn& drawn) {
  if (!options.view.zoom || options.saves.empty()) return true;
  for (const DrawnSave& drawnSave : drawn.saves) {
    if (drawnSave.save && HoldsATurnOf(*drawnSave.save, *options.view.zoom)) return true;
  }
  for (const DrawnSave& drawnSave : drawn.saves) {
    if (drawnSave.save) SayTurnsHeld(drawnSave.save->path, TurnsHeld(*drawnSave.save));
  }
  return false;
}

// The share of a save with one player alone is all of it at every turn: a
// line on standard error says so, lest the flat line look like a fault.
void NoteSharesOfOne(const ChartView& view, const Drawn& drawn) {
  if (view.measure != MeasureOfKey("share")) return;
  for (const DrawnSave& drawnSave : drawn.saves) {
    if (drawnSave.save && drawnSave.save->players.size() == 1) {
      std::cerr << "tallyscope-cli: '" << drawnSave.save->path << "' has one player: the share of one is 100 %\n";
    }
  }
}

// Exit status 0 for a file written, else 1 with the system's reason.
int WrittenOrSayWhy(const FileWriteResult& result, const std::string& path) {
  if (result) return 0;
  std::cerr << "tallyscope-cli: " << DescribeWriteFailure(path, result) << '\n';
  return 1;
}

// Composes the chart and writes it where the options say; exit status 0 or
// 1. A file is written whole or not at all: one that was there stays as it
// was when the new one cannot be written. Nothing is drawn when no save
// holds any of the turns asked for.
int DrawAndWrite(const RenderOptions& options, DamagedSaves& damaged) {
  const std::optional<Drawn> drawn = DrawnOf(options, damaged);
  if (!drawn || !AskedTurnsHeldOrSayWhich(options, *drawn)) return 1;
  NoteSharesOfOne(options.view, *drawn);
  const ChartScene scene =
      FileScene(std::make_shared<const Figure>(DeriveFigure(options.view, *drawn)), options.width, options.height);
  if (options.out.empty()) return PrintToStandardOutput(ShownSvg(scene)) ? 0 : 1;
  return WrittenOrSayWhy(WriteChart(options.out, scene, 1), options.out);
}

}  // namespace

namespace {

// The measures as the help lists them: "average   the running average (default)".
std::string PlotList() {
  std::string list;
  for (const Measure& measure : Measures()) {
    std::string key(measure.key);
    if (measure.parameter) key += std::string(":") + measure.parameter->name;
    list += "                 " + key + std::string(key.size() < 10 ? 10 - key.size() : 1, ' ') + measure.summary;
    if (measure.parameter) {
      list += " (" + std::to_string(measure.parameter->least) + " to " + std::to_string(measure.parameter->most) + ")";
    }
    list += "\n";
  }
  return list;
}

const std::string& RenderDetails() {
  static const std::string details =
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
    "multiple of 10), the values from 0 to a round value at or above the highest\n"
    "point, with a grid line at every round step. The values are labelled left of\n"
    "the plot (thousands separated) and the turns below it; the band below holds\n"
    "the legend (each player's civilisation with --players, each SAVE's file name\n"
    "when there are two or more), on as many rows as it needs. In SVG the labels\n"
    "and the legend are text.\n"
    "\n"
    "--measure and --plot choose what is drawn: the score or the culture (each\n"
    "civilisation's culture accumulated so far, as the save records it), as a\n"
    "running average (the total of every turn so far divided by the turn), turn\n"
    "by turn, smoothed (the mean of the last N turns), as each player's share of\n"
    "the total of all players that turn (on a scale of 0 to 110 % unless\n"
    "fitted), as each player's place that turn (1st at the top), or as each\n"
    "player's value less the leader's (the leader on 0); the last three draw\n"
    "every player, as --players does. --turns shows only the turns FIRST to\n"
    "LAST, the lines fitted to them.\n"
    "\n"
    "Without --fit, the score's running average is the window's own picture.\n"
    "Every other view (--fit, the culture, another plot, a range of turns) draws\n"
    "the lines alone, only at the turns the save holds, two pixels wide over a\n"
    "light grey grid, under a title that says what is plotted (\"Culture, turn by\n"
    "turn\"), with labelled axes: without --fit or --turns the turns run from 0\n"
    "to 540 and the values up to the maximum score (110 for a share). The\n"
    "players keep their civilisation's colour from one save to the next; nine\n"
    "lines differ in colour, and beyond that lines that share a colour differ in\n"
    "their dashes, in the legend too. A player whose records end before the\n"
    "save's last ends in a small square, and the legend says \"(last record at\n"
    "turn 248)\".\n"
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
    "  --measure score|culture\n"
    "               the value drawn (default score)\n"
      "  --plot " + PlotChoices("|", "|", false) + "\n"
      "               how it is drawn:\n" +
      PlotList() +

    "  --turns FIRST-LAST\n"
    "               show only turns FIRST to LAST (0 to 540), fitted to them\n"
    "  --log        a logarithmic value scale, labelled at 1, 10, 100, ... (or at\n"
    "               1, 2, 5, 10, ... over two powers of ten or less), for the\n"
    "               plots whose values lie above 0: " + LogPlotChoices() + "\n" +
    "  -h, --help   show this help\n"
    "\n"
    "When no SAVE holds any of the turns that --turns asks for, nothing is\n"
    "drawn: a line on standard error names each SAVE with its first and last\n"
    "turns ('game.SAV' holds turns 0-258), and the exit status is 1.\n"
    "\n"
    "The share of a SAVE whose history has one player is that player's 100 % at\n"
    "every turn: it is drawn, and a line on standard error says so ('x.SAV' has\n"
    "one player: the share of one is 100 %).\n"
    "\n"
    "A damaged save (a compressed one whose stream ends early or is damaged, or\n"
    "one that ends inside its history) is drawn as far as it could be read; a\n"
    "line on standard error then says that it is damaged.\n"
    "\n"
    "A file given with --out is written whole or not at all: when it cannot be\n"
    "written (a full disk, say), a file of that name that was there stays as it\n"
    "was, and a line on standard error says why.\n"
    "\n"
    "Exit status: 0 drawn, 1 a save could not be read or is damaged, no save holds\n"
    "any of the turns asked, or the output not written, 2 bad arguments.\n";
  return details;
}

}  // namespace

const CommandHelp kRenderHelp = {RenderUsage(), RenderDetails()};

int RunRender(Arguments args) {
  RenderOptions options;
  std::string problem;
  if (!ReadOptions(args, options, problem)) return UsageError(problem, RenderUsage());

  DamagedSaves damaged;
  const int status = DrawAndWrite(options, damaged);
  for (const auto& [path, result] : damaged) SayDamaged(result, path);
  return damaged.empty() ? status : 1;
}
