// tallyscope-cli render, scores and its help, run as their own processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/player_palette.h"
#include "chart/round_scale.h"
#include "platform/drawing/image.h"
#include "program_info.h"
#include "tests/support/implode_encoder.h"
#include "tests/support/png_file.h"
#include "tests/support/run_cli.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"
#include "tests/support/xml_check.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

namespace {

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The first line with its line end.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// A PNG picture that tallyscope-cli wrote: RGB, three bytes a pixel.
struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;

  // A pixel as 0xRRGGBB.
  std::uint32_t At(int x, int y) const {
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return std::uint32_t{pixels[at]} << 16 | std::uint32_t{pixels[at + 1]} << 8 | pixels[at + 2];
  }
  // How many pixels have the colour.
  int CountOf(Color color) const {
    int count = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) count += At(x, y) == Image::WordOf(color);
    }
    return count;
  }
};

// The picture of the PNG file, or an empty one when it cannot be read.
PngPicture ReadPicture(const std::string& path) {
  PngPicture picture;
  if (!ReadOwnPng(path, picture.width, picture.height, picture.pixels)) return {};
  return picture;
}

// An SVG polyline: its stroke colour and its points as written.
struct Polyline {
  std::string color;
  std::string points;
};

// The polylines of an SVG drawing, in order.
std::vector<Polyline> Polylines(const std::string& svg) {
  const std::string start = "<polyline points=\"";
  const std::string stroke = "\" stroke=\"";
  std::vector<Polyline> lines;
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const std::size_t points = at + start.size();
    const std::size_t color = svg.find(stroke, points) + stroke.size();
    lines.push_back({svg.substr(color, 7), svg.substr(points, color - stroke.size() - points)});
  }
  return lines;
}

// The texts of an SVG drawing's <text> elements, in order.
std::vector<std::string> Texts(const std::string& svg) {
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const std::size_t start = svg.find('>', at) + 1;
    texts.push_back(svg.substr(start, svg.find("</text>", start) - start));
  }
  return texts;
}

class CliTest : public testing::Test {
 protected:
  std::string Save(const std::string& name, const Bytes& bytes) {
    const std::string path = dir_.File(name);
    WriteBytes(path, bytes);
    return path;
  }

  TempDir dir_;
};

TEST_F(CliTest, RenderWritesTheStartPictureAsSvg) {
  const CliRun run = RunCli("render");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output.rfind("<?xml", 0), 0u);
  EXPECT_EQ(CountOf(run.output, "<line x1=\"0\""), 31u);  // the grid
  EXPECT_NE(run.output.find("<line x1=\"0\" y1=\"497.5\" x2=\"540\" y2=\"497.5\" stroke=\"#000000\"/>"), std::string::npos);
  EXPECT_NE(run.output.find("<line x1=\"0\" y1=\"47.5\" x2=\"540\" y2=\"47.5\""), std::string::npos);
  EXPECT_NE(run.output.find("<polyline points=\"41.5,498 41.5,496.5 42.5,496.5 43.5,496.5 "), std::string::npos);
  EXPECT_NE(run.output.find(" 497.5,41.5 498.5,40.5 499.5,38.5\" stroke=\"#000000\""), std::string::npos);
  // The margins and the frame lie over the chart.
  EXPECT_LT(run.output.find("<polyline"), run.output.find("<rect x=\"0\" y=\"0\" width=\"540\" height=\"41\" fill=\"#f0f0f0\"/>"));
}

TEST_F(CliTest, RenderReadsTheScaleAsTheMemoDoesAndTakesASize) {
  const struct {
    std::string arguments;
    std::size_t gridLines;
    bool curve;             // a reference curve is drawn (only for a positive scale)
    std::string inPicture;  // more that the picture holds, if anything
  } cases[] = {
      {"--max 1000", 2, true, "<line x1=\"0\" y1=\"41.5\" x2=\"540\""},
      {"--max=-5", 1, false, "<line x1=\"0\" y1=\"497.5\""},
      {"--max -2000", 0, false, ""},
      {"--max ' 12abc'", 1, true, "<polyline points=\"41.5,497.5 41.5,497.5 42.5,497.5 "},
      {"--max 456000", 1, true, "<line x1=\"0\" y1=\"497.5\""},
      {"--max 2147483647", 1, true, "<line x1=\"0\" y1=\"497.5\""},
      {"--size 800x600", 31, true, "<line x1=\"0\" y1=\"557.5\" x2=\"800\" y2=\"557.5\""},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("render " + c.arguments);
    EXPECT_EQ(run.exitStatus, 0) << c.arguments;
    EXPECT_EQ(CountOf(run.output, "<line x1=\"0\""), c.gridLines) << c.arguments;
    // The frame's two strokes, after the curve if there is one.
    EXPECT_EQ(CountOf(run.output, "<polyline"), c.curve ? 3u : 2u) << c.arguments;
    EXPECT_NE(run.output.find(c.inPicture), std::string::npos) << c.arguments;
  }
}

TEST_F(CliTest, RenderWritesFilesAndRefusesBadArguments) {
  const std::string png = dir_.File("start.png");
  ASSERT_EQ(RunCli("render --out " + Quoted(png)).exitStatus, 0);
  const PngPicture start = ReadPicture(png);
  ASSERT_EQ(start.width, 540);
  ASSERT_EQ(start.height, 540);
  const struct {
    int x;
    int y;
    std::uint32_t rgb;
    const char* what;
  } picture[] = {
      {300, 497, 0x000000, "the zero line"},  {300, 47, 0x000000, "the top grid line"},
      {300, 490, 0xFFFFFF, "the plot area"},  {42, 496, 0x000000, "the reference curve's second pixel"},
      {10, 10, 0xF0F0F0, "the top margin"},   {100, 41, 0xA0A0A0, "the frame"},
  };
  for (const auto& p : picture) EXPECT_EQ(start.At(p.x, p.y), p.rgb) << p.what;

  const std::string svg = dir_.File("start.svg");
  ASSERT_EQ(RunCli("render --out " + Quoted(svg)).exitStatus, 0);
  const Bytes text = ReadBytes(svg);
  EXPECT_EQ(std::string(text.begin(), text.end()), RunCli("render").output);

  // The ending in any case, as the window takes it.
  const std::string upper = dir_.File("START.PNG");
  ASSERT_EQ(RunCli("render --out " + Quoted(upper)).exitStatus, 0);
  EXPECT_EQ(ReadBytes(upper), ReadBytes(png));
  const std::string mixed = dir_.File("start.Svg");
  ASSERT_EQ(RunCli("render --out " + Quoted(mixed)).exitStatus, 0);
  EXPECT_EQ(ReadBytes(mixed), text);

  const struct {
    std::string arguments;
    std::string problem;
  } bad[] = {
      {"render --size 10", "invalid size '10'"},
      {"render --size 0x5", "invalid size '0x5'"},
      {"render --size 99999x5", "invalid size '99999x5'"},
      {"render --size 16384x16384", "each side 1 to 4096"},
      {"render --size 4096x4097", "invalid size '4096x4097'"},
      {"render --max 4294997296", "maximum score '4294997296' is outside the range -2147483648 to 2147483647"},
      {"render --max=-2147483649", "maximum score '-2147483649' is outside the range"},
      {"render --max 99999999999999999999abc", "is outside the range"},
      {"render --out picture.jpg", "must end in .svg or .png"},
      {"render --max", "option --max needs a value"},
      {"render --colour red", "unknown option '--colour'"},
      {"render --players=yes", "option --players takes no value"},
      {"paint", "unknown command 'paint'"},
      {"", "missing command"},
  };
  for (const auto& c : bad) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exitStatus, 2) << c.arguments;
    EXPECT_NE(FirstLine(run.errors).find(c.problem), std::string::npos) << c.arguments << ": " << run.errors;
    // One line more, pointing to the help rather than repeating the usage.
    const std::string help = c.arguments.starts_with("render") ? "tallyscope-cli render --help" : "tallyscope-cli --help";
    EXPECT_EQ(run.errors.substr(FirstLine(run.errors).size()), "Try '" + help + "'.\n") << c.arguments;
  }

  // The system's reason, in its own words.
  const std::string unwritablePath = dir_.File("no-such-folder/x.png");
  const CliRun unwritable = RunCli("render --out " + Quoted(unwritablePath));
  EXPECT_EQ(unwritable.exitStatus, 1);
  const std::string cannot = "tallyscope-cli: Cannot write '" + unwritablePath + "': ";
  EXPECT_EQ(unwritable.errors.rfind(cannot, 0), 0u) << unwritable.errors;
  EXPECT_GT(unwritable.errors.size(), cannot.size() + 2) << unwritable.errors;
  EXPECT_TRUE(unwritable.errors.ends_with(".\n")) << unwritable.errors;
#ifndef _WIN32
  EXPECT_EQ(unwritable.errors, cannot + std::strerror(ENOENT) + ".\n");
#endif

  // The largest size, and the ends of the 32-bit range, are drawn.
  for (const std::string arguments : {"--size 4096x1", "--max -2147483648", "--max 2147483647"}) {
    EXPECT_EQ(RunCli("render " + arguments).exitStatus, 0) << arguments;
  }
}

// A chart file the user made read-only stays as it was, and any name the
// folder takes can be written: the temporary file's name is short.
TEST_F(CliTest, RenderRefusesAReadOnlyFileAndWritesAnyNameTheFolderTakes) {
  const std::string readOnly = dir_.File("ro.png");
  const Bytes precious = {'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'};
  WriteBytes(readOnly, precious);
  namespace fs = std::filesystem;
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const CliRun refused = RunCli("render --out " + Quoted(readOnly));
  fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);  // for the folder's removal
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.errors, "tallyscope-cli: Cannot write '" + readOnly + "': it is read-only.\n");
  EXPECT_EQ(ReadBytes(readOnly), precious);

  const std::string longest = dir_.File(std::string(231, 'a') + ".png");
  const CliRun written = RunCli("render --out " + Quoted(longest));
  EXPECT_EQ(written.exitStatus, 0) << written.errors;
  EXPECT_EQ(ReadPicture(longest).width, 540);
}

#ifndef _WIN32
// A limit on the size of the files the processes started from here write,
// while it lasts; past it a write fails (SIGXFSZ, which would end the
// process instead, is ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previousHandler_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

// A chart that cannot be written whole (past a file-size limit) leaves the
// good one it would replace as it was, and says why.
TEST_F(CliTest, RenderLeavesAGoodChartAsItWasWhenTheNewOneCannotBeWrittenWhole) {
  const std::string save = Save("game.SAV", SaveImage(RisingScores(200, 100, 37)));
  for (const std::string name : {"chart.png", "chart.svg"}) {
    const std::string path = dir_.File(name);
    ASSERT_EQ(RunCli("render --out " + Quoted(path)).exitStatus, 0);
    const Bytes good = ReadBytes(path);
    CliRun run;
    {
      const FileSizeLimit limit(good.size() + 100);  // the new chart, with a save drawn, is larger
      run = RunCli("render --max 10000 --out " + Quoted(path) + " " + Quoted(save));
    }
    EXPECT_EQ(run.exitStatus, 1) << name;
    EXPECT_EQ(run.errors, "tallyscope-cli: Cannot write '" + path + "': " + std::strerror(EFBIG) + ".\n") << name;
    EXPECT_EQ(ReadBytes(path), good) << name;
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"chart.png", "chart.svg", "game.SAV"}));
}

// Output that cannot be written to a full standard output is said so.
TEST_F(CliTest, EveryCommandSaysWhenItsStandardOutputIsFull) {
  const std::string save = Save("game.SAV", SaveImage(RisingScores(20, 100, 37)));
  const std::vector<std::string> commands = {"render", "scores " + Quoted(save), "history " + Quoted(save),
                                             "standings " + Quoted(save), "--help", "help render", "--version"};
  for (const std::string& arguments : commands) {
    const CliRun run = RunCliWithOutputTo(arguments, "/dev/full");
    EXPECT_EQ(run.exitStatus, 1) << arguments;
    EXPECT_EQ(run.errors, "tallyscope-cli: Cannot write to standard output: No space left on device.\n") << arguments;
  }
}
#endif

TEST_F(CliTest, RenderDrawsEachSaveOverTheLastInItsColour) {
  const std::string first = Save("first.SAV", SaveImage(RisingScores(30, 1000, 100)));
  const std::string second = Save("a=b.SAV", ImplodeCompress(SaveImage(RisingScores(25, 9000, 10)), 6));
  const CliRun run = RunCli("render " + Quoted(first + "=#C80000") + " " + Quoted(second));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(CountOf(run.output, "stroke=\"#c80000\""), 1u);  // painted twice, written once
  EXPECT_EQ(CountOf(run.output, "<polyline"), 5u);  // the curve, two saves, the frame's two strokes
  const std::size_t curve = run.output.find("<polyline points=\"41.5,498 41.5,496.5 42.5,496.5");
  const std::size_t red = run.output.find("stroke=\"#c80000\"");
  EXPECT_LT(curve, red);
  EXPECT_LT(red, run.output.rfind("stroke=\"#000000\" fill=\"none\"/>\n<rect"));  // the second save, in black
  EXPECT_EQ(CountOf(run.output, "<line x1=\"0\""), 31u);

  // A colour after the last "=" of a name that holds "=" itself.
  const CliRun coloured = RunCli("render " + Quoted(first) + " " + Quoted(second + "=#00AA00"));
  EXPECT_EQ(coloured.exitStatus, 0) << coloured.errors;
  EXPECT_EQ(CountOf(coloured.output, "stroke=\"#00aa00\""), 1u);

  // Fitted, the legend names both saves.
  const std::vector<std::string> texts = Texts(RunCli("render --fit " + Quoted(first) + " " + Quoted(second)).output);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "first.SAV"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "a=b.SAV"), texts.end());

  const CliRun failing = RunCli("render " + Quoted(first) + " " + Quoted(dir_.File("missing.SAV")));
  EXPECT_EQ(failing.exitStatus, 1);
  EXPECT_EQ(failing.output, "");
  EXPECT_EQ(failing.errors, "tallyscope-cli: Cannot open '" + dir_.File("missing.SAV") + "': " + NoSuchFileReason() + ".\n");
}

#ifndef _WIN32  // a Windows file name is always Unicode
// A file name that is not UTF-8 is named in the legend, its bad byte
// replaced, in an SVG that XML readers take.
TEST_F(CliTest, RenderNamesASaveWhoseFileNameIsNotUtf8InWellFormedSvg) {
  const std::string good = Save("a.SAV", SaveImage(RisingScores(30, 1000, 100)));
  const std::string bad = Save("bad\xFFname.SAV", SaveImage(RisingScores(20, 3000, 50)));
  const CliRun run = RunCli("render --fit " + Quoted(good) + " " + Quoted(bad + "=#ff0000"));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(XmlProblem(run.output), "");
  const std::vector<std::string> texts = Texts(run.output);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "bad\xEF\xBF\xBDname.SAV"), texts.end());
}
#endif

TEST_F(CliTest, ScoresListsOneLinePerRecordRead) {
  const std::vector<std::int32_t> scores = {0, 20, -7, 2147483647};
  const std::string expected = "turn,score\n0,0\n1,20\n2,-7\n3,2147483647\n";
  EXPECT_EQ(RunCli("scores " + Quoted(Save("plain.SAV", SaveImage(scores)))).output, expected);
  EXPECT_EQ(RunCli("scores " + Quoted(Save("packed.SAV", ImplodeCompress(SaveImage(scores), 4)))).output, expected);

  const CliRun noHistory = RunCli("scores " + Quoted(Save("nohist.SAV", {'C', 1, 2, 3})));
  EXPECT_EQ(noHistory.exitStatus, 0);
  EXPECT_EQ(noHistory.output, "turn,score\n");
}

TEST_F(CliTest, ListsAndDrawingsShowWhatADamagedSaveHoldsAndSaySo) {
  const Bytes image = SaveImage(RisingScores(300, 10, 7));
  const Bytes compressed = ImplodeCompress(image, 6);
  const auto cut = [](const Bytes& whole, std::size_t length) {
    return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
  };
  // A compressed stream cut short, and a plain save cut inside its history
  // (records of 28 bytes from byte 216 on).
  const struct {
    std::string name;
    Bytes whole;
    Bytes cut;
  } saves[] = {
      {"compressed", compressed, cut(compressed, compressed.size() * 6 / 10)},
      {"plain", image, cut(image, 216 + 100 * 28 + 5)},
  };
  for (const auto& s : saves) {
    const std::string path = Save(s.name + "-cut.SAV", s.cut);
    const std::string damaged = "tallyscope-cli: '" + path + "' is damaged: only part of its history could be read.\n";
    for (const std::string command : {"scores", "history"}) {
      const std::string all = RunCli(command + " " + Quoted(Save(s.name + "-whole.SAV", s.whole))).output;
      const CliRun run = RunCli(command + " " + Quoted(path));
      EXPECT_EQ(run.exitStatus, 1) << s.name << " " << command;
      EXPECT_EQ(run.errors, damaged) << s.name << " " << command;
      // The records before the damage, as the whole save lists them.
      EXPECT_GT(run.output.size(), FirstLine(all).size() + 5) << s.name << " " << command;
      EXPECT_LT(run.output.size(), all.size()) << s.name << " " << command;
      EXPECT_EQ(all.rfind(run.output, 0), 0u) << s.name << " " << command;
    }

    const CliRun render = RunCli("render " + Quoted(path + "=#00ff00"));
    EXPECT_EQ(render.exitStatus, 1) << s.name;
    EXPECT_EQ(render.errors, damaged) << s.name;
    EXPECT_EQ(CountOf(render.output, "stroke=\"#00ff00\""), 1u) << s.name;
    EXPECT_NE(render.output.find("</svg>"), std::string::npos) << s.name;
  }

  // A plain save cut after its history holds all of it.
  const CliRun after = RunCli("scores " + Quoted(Save("after.SAV", cut(image, image.size() - 20))));
  EXPECT_EQ(after.exitStatus, 0);
  EXPECT_EQ(after.errors, "");
  EXPECT_EQ(CountOf(after.output, "\n"), 301u);
}

// The long real game cut 3000 bytes into its history: 39 turns, and damaged.
TEST_F(CliTest, ScoresOfARealSaveCutInsideItsHistorySaysItIsDamaged) {
  const std::filesystem::path save =
      std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures" / "game-259-turns.SAV";
  if (!std::filesystem::exists(save)) GTEST_SKIP() << "needs the real saves beside the project, absent here";
  const Bytes whole = ReadBytes(save.string());
  const std::string hist = "HIST";
  const auto marker = std::search(whole.begin(), whole.end(), hist.begin(), hist.end());
  const std::string cut = Save("cut.SAV", Bytes(whole.begin(), marker + 3000));
  const CliRun run = RunCli("scores " + Quoted(cut));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(CountOf(run.output, "\n"), 40u);  // the header and 39 turns
  EXPECT_EQ(run.errors, "tallyscope-cli: '" + cut + "' is damaged: only part of its history could be read.\n");
}

TEST_F(CliTest, ScoresSaysWhyAFileGivesNone) {
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {dir_.File("missing.SAV"), "Cannot open '" + dir_.File("missing.SAV") + "': " + NoSuchFileReason() + "."},
      {Save("empty.SAV", {}), "'" + dir_.File("empty.SAV") + "' is empty."},
      {Save("text.SAV", {'h', 'i', '!'}), "'" + dir_.File("text.SAV") + "' is not a save that Tallyscope can read."},
      {Save("other.SAV", ImplodeCompress(Bytes{'Z', 'I', 'P'}, 6)),
       "'" + dir_.File("other.SAV") + "' is not a Civilization III save."},
      {dir_.Path().string(), "'" + dir_.Path().string() + "' is a folder."},
#ifndef _WIN32
      {"/dev/null", "'/dev/null' is not a regular file."},
#endif
  };
  for (const std::string command : {"scores", "history", "standings"}) {
    for (const auto& c : cases) {
      const CliRun run = RunCli(command + " " + Quoted(c.file));
      EXPECT_EQ(run.exitStatus, 1) << command << " " << c.file;
      EXPECT_EQ(run.output, "") << command << " " << c.file;
      EXPECT_EQ(run.errors, "tallyscope-cli: " + c.message + "\n") << command << " " << c.file;
    }
    EXPECT_EQ(RunCli(command).exitStatus, 2) << command;
    EXPECT_EQ(RunCli(command + " a b").exitStatus, 2) << command;
  }
}

TEST_F(CliTest, HistoryListsEveryStoredEntryOfEachRecordInOrder) {
  const std::vector<TurnRecord> turns = {
      {{1, 0, 1}, {2, 0}}, {}, {{2, 21, 7}, {1, -11, 2147483647}, {2, 2147483647}}, {{255, -2147483647 - 1, -1}}};
  const std::string expected =
      "turn,player,score,civilization,culture\n0,1,0,Player 1,1\n0,2,0,Player 2,0\n2,2,21,Player 2,7\n"
      "2,1,-11,Player 1,2147483647\n2,2,2147483647,Player 2,0\n3,255,-2147483648,Player 255,-1\n";
  EXPECT_EQ(RunCli("history " + Quoted(Save("plain.SAV", SaveImageOfRecords(turns)))).output, expected);
  EXPECT_EQ(RunCli("history " + Quoted(Save("packed.SAV", ImplodeCompress(SaveImageOfRecords(turns), 5)))).output,
            expected);

  // 40 entries in a record: the 32 it keeps.
  TurnRecord forty;
  for (int p = 1; p <= 40; ++p) forty.push_back({static_cast<std::uint8_t>(p), p * 10});
  const CliRun many = RunCli("history " + Quoted(Save("forty.SAV", SaveImageOfRecords({forty}))));
  EXPECT_EQ(CountOf(many.output, "\n"), 33u);
  EXPECT_NE(many.output.find("\n0,32,320,Player 32,0\n"), std::string::npos);

  const CliRun noHistory = RunCli("history " + Quoted(Save("nohist.SAV", {'C', 1, 2, 3})));
  EXPECT_EQ(noHistory.exitStatus, 0);
  EXPECT_EQ(noHistory.output, "turn,player,score,civilization,culture\n");
}

TEST_F(CliTest, HistoryNamesEachPlayersCivilisationQuotedWhereCsvAsks) {
  const std::vector<RaceText> races = {
      {"RACE_BARBARIANS", "Barbarians"},
      {"RACE_ENGLISH", "English"},
      {"RACE_HOLY", "Holy \"Roman\", Empire"},
      {"RACE_MEXICAS", "Mexicas \xE9"},
      {"RACE_TWO", "Two\r\nLines"},
      {"RACE_COMMA", "A,B"},
      {"RACE_CR", "Lone\rCR"},
      {"RACE_QUOTE", "Lone\"Quote"},
  };
  Bytes sections = RaceList(races);
  const Bytes players = LeaderSections({0, 1, 2, 3, 4, 5, -1, 6, 7});
  sections.insert(sections.end(), players.begin(), players.end());
  const std::vector<TurnRecord> turns = {{{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {7, 70}, {8, 80}}};
  const std::string expected =
      "turn,player,score,civilization,culture\n"
      "0,1,10,English,0\n"
      "0,2,20,\"Holy \"\"Roman\"\", Empire\",0\n"
      "0,3,30,Mexicas \xC3\xA9,0\n"
      "0,4,40,\"Two\r\nLines\",0\n"
      "0,5,50,\"A,B\",0\n"
      "0,6,60,Player 6,0\n"
      "0,7,70,\"Lone\rCR\",0\n"
      "0,8,80,\"Lone\"\"Quote\",0\n";
  for (const Bytes& file : {SaveImageOfRecords(turns, sections), ImplodeCompress(SaveImageOfRecords(turns, sections), 6)}) {
    const CliRun run = RunCli("history " + Quoted(Save("named.SAV", file)));
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.output, expected);
  }
}

TEST_F(CliTest, RenderWithPlayersDrawsEachPlayersLineInItsColour) {
  // Player 1 in entry 0 throughout; player 3 drops out at turn 25, player 2 comes in at turn 5.
  std::vector<TurnRecord> turns;
  std::vector<std::vector<std::int32_t>> scores(4, std::vector<std::int32_t>(30, 0));
  for (int i = 0; i < 30; ++i) {
    scores[1][i] = 1000 + 100 * i;
    if (i < 25) scores[3][i] = 500 + 50 * i;
    if (i >= 5) scores[2][i] = 2000 + 10 * i;
    turns.push_back({{1, scores[1][i]}});
    if (scores[3][i] != 0) turns.back().push_back({3, scores[3][i]});
    if (scores[2][i] != 0) turns.back().push_back({2, scores[2][i]});
  }
  const std::string save = Save("players.SAV", ImplodeCompress(SaveImageOfRecords(turns), 6));

  const CliRun chosen = RunCli("render --max 5000 --players " + Quoted(save + "=#C80000"));
  EXPECT_EQ(chosen.exitStatus, 0) << chosen.errors;
  const std::vector<Polyline> lines = Polylines(chosen.output);
  // The reference curve, the three players, the frame's two strokes.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].color, "#000000");
  // The others in their civilisations' colours, as every view draws them.
  const std::string colors[] = {"#c80000", "#882255", "#cc6677"};
  for (int player = 1; player <= 3; ++player) {
    // Each player's line is the line of a save that holds their scores alone.
    const std::string alone = Save("alone.SAV", SaveImage(scores[player]));
    const std::vector<Polyline> plain = Polylines(RunCli("render --max 5000 " + Quoted(alone)).output);
    ASSERT_EQ(plain.size(), 4u) << player;
    EXPECT_EQ(lines[player].points, plain[1].points) << "player " << player;
    EXPECT_EQ(lines[player].color, colors[player - 1]) << "player " << player;
  }
  // The player in entry 0 draws the line that the save draws without --players.
  EXPECT_EQ(lines[1].points, Polylines(RunCli("render --max 5000 " + Quoted(save)).output)[1].points);

  // Without a colour, player 1 too takes their civilisation's.
  const std::vector<Polyline> palette = Polylines(RunCli("render --max 5000 " + Quoted(save) + " --players").output);
  ASSERT_EQ(palette.size(), 6u);
  EXPECT_EQ(palette[1].color, "#999933");

  // As a PNG image too: each player's line in its colour.
  const std::string png = dir_.File("players.png");
  EXPECT_EQ(RunCli("render --players --out " + Quoted(png) + " " + Quoted(save)).exitStatus, 0);
  const PngPicture picture = ReadPicture(png);
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 540);
  for (const Color colour : {Color{0x99, 0x99, 0x33}, Color{0x88, 0x22, 0x55}, Color{0xCC, 0x66, 0x77}}) {
    EXPECT_GT(picture.CountOf(colour), 10) << ToHex(colour);
  }
  const CliRun missing = RunCli("render --players " + Quoted(dir_.File("missing.SAV")));
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.errors, "tallyscope-cli: Cannot open '" + dir_.File("missing.SAV") + "': " + NoSuchFileReason() + ".\n");
}

// The colour given goes to the player in the records' first entry, whatever
// their number: here player 5 of players 2, 5 and 7.
TEST_F(CliTest, RenderWithPlayersGivesTheColourToThePlayerInTheFirstEntry) {
  std::vector<TurnRecord> turns;
  for (int i = 0; i < 20; ++i) turns.push_back({{5, 1000 + 10 * i}, {2, 2000 + 10 * i}, {7, 3000 + 10 * i}});
  const std::string save = Save("players.SAV", SaveImageOfRecords(turns));
  const std::vector<Polyline> lines = Polylines(RunCli("render --max 5000 --players " + Quoted(save + "=#C80000")).output);
  ASSERT_EQ(lines.size(), 6u);  // the reference curve, three players, the frame's two strokes
  EXPECT_EQ(lines[1].color, "#882255");  // player 2
  EXPECT_EQ(lines[2].color, "#c80000");  // player 5
  EXPECT_EQ(lines[3].color, "#44aa99");  // player 7
}

TEST_F(CliTest, RenderWithPlayersTitlesEachLineWithItsCivilisation) {
  Bytes sections = RaceList({{"RACE_BARBARIANS", ""}, {"RACE_ENGLISH", "English"}, {"RACE_ODD", "Fish & <Chips>"}});
  const Bytes players = LeaderSections({0, 2, -1, 1});
  sections.insert(sections.end(), players.begin(), players.end());
  std::vector<TurnRecord> turns;
  for (int i = 0; i < 20; ++i) turns.push_back({{3, 100 * i}, {1, 50 * i}, {2, 10 * i}});
  const std::string save = Save("named.SAV", SaveImageOfRecords(turns, sections));

  // The lines come in ascending player number, each with its own title.
  const std::string svg = RunCli("render --max 3000 --players " + Quoted(save)).output;
  const std::string titled = "\" fill=\"none\"><title>";
  std::vector<std::string> titles;
  for (std::size_t at = svg.find(titled); at != std::string::npos; at = svg.find(titled, at + 1)) {
    const std::size_t start = at + titled.size();
    titles.push_back(svg.substr(start, svg.find("</title></polyline>", start) - start));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Fish &amp; &lt;Chips&gt;", "Player 2", "English"}));
  EXPECT_EQ(Polylines(svg).size(), 6u);  // the reference curve, three players, the frame

  EXPECT_EQ(CountOf(RunCli("render --max 3000 " + Quoted(save)).output, "<title>"), 0u);
}

// Player 1 gains 100 a turn for 60 turns; player 3 holds 20000 from turn 10,
// which peaks at 50 x 20000 / 59 = 16949 on turn 59: scores to 18,000 in
// steps of 2,000, turns to 60 in steps of 10.
TEST_F(CliTest, RenderFitDrawsTheGameAtItsOwnScalesWithLabelsAndALegend) {
  std::vector<TurnRecord> turns;
  for (int i = 0; i < 60; ++i) {
    turns.push_back({{1, 100 * i}});
    if (i >= 10) turns.back().push_back({3, 20000});
  }
  const std::string save = Save("fit.SAV", SaveImageOfRecords(turns));
  const CliRun run = RunCli("render --fit --players " + Quoted(save));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  std::vector<std::string> expected = {"Score, running average"};
  for (int score = 0; score <= 18000; score += 2000) expected.push_back(WithThousands(score));
  for (int turn = 0; turn <= 60; turn += 10) expected.push_back(std::to_string(turn));
  // The race, the legend, the values at the ends.
  expected.insert(expected.end(), {"Player 3 lead since turn 10", "Player 1", "Player 3", "16,949", "3,000"});
  EXPECT_EQ(Texts(run.output), expected);
  // No reference curve: two players' lines two units wide, and the frame's two strokes.
  const std::vector<Polyline> lines = Polylines(run.output);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(CountOf(run.output, "stroke-width=\"2\""), 2u);
  // The window's own picture names the players too, without labels.
  EXPECT_EQ(Texts(RunCli("render --players " + Quoted(save)).output), (std::vector<std::string>{"Player 1", "Player 3"}));

  // In PNG: the labels left of the plot and under it, the legend's swatches
  // in the band in the lines' colours.
  const std::string png = dir_.File("fit.png");
  ASSERT_EQ(RunCli("render --fit --players --out " + Quoted(png) + " " + Quoted(save)).exitStatus, 0);
  const PngPicture picture = ReadPicture(png);
  ASSERT_EQ(picture.width, 540);
  const auto darkIn = [&](int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) dark += (picture.At(x, y) & 0xFF) < 0x80;
    }
    return dark;
  };
  EXPECT_GT(darkIn(0, 42, 37, 490), 50);   // the score labels
  EXPECT_GT(darkIn(30, 500, 510, 514), 20);  // the turn labels
  EXPECT_GT(darkIn(41, 10, 200, 30), 20);    // the title
  for (const std::size_t k : {0u, 1u}) {
    const std::uint32_t colour = std::stoul(lines[k].color.substr(1), nullptr, 16);
    int inBand = 0;
    for (int y = 499; y < 540; ++y) {
      for (int x = 0; x < 540; ++x) inBand += picture.At(x, y) == colour;
    }
    EXPECT_GE(inBand, 14 * 3) << "swatch " << lines[k].color;
  }
  EXPECT_EQ(RunCli("render --fit=yes " + Quoted(save)).exitStatus, 2);
}

TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
  const CliRun help = RunCli("--help");
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.errors, "");
  // The usage of every command, as its own help gives it.
  for (const std::string command : {"render", "scores", "history", "standings", "explode"}) {
    const std::string usage = FirstLine(RunCli("help " + command).output).substr(std::string("usage: ").size());
    EXPECT_NE(help.output.find(usage), std::string::npos) << usage;
  }
  EXPECT_NE(help.output.find("\n       tallyscope-cli help [COMMAND]\n"), std::string::npos);
  EXPECT_EQ(help.output.rfind("usage: tallyscope-cli render", 0), 0u);
  EXPECT_EQ(RunCli("-h").output, help.output);
  EXPECT_EQ(RunCli("help").output, help.output);

  const CliRun version = RunCli("--version");
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.output, std::string("tallyscope-cli ") + kVersion + "\n");
}

TEST_F(CliTest, EachCommandHasItsHelpUnderEveryUsualSpelling) {
  for (const std::string command : {"render", "scores", "history", "standings", "explode"}) {
    const CliRun help = RunCli("help " + command);
    EXPECT_EQ(help.exitStatus, 0) << command;
    EXPECT_NE(help.output.find("-h, --help"), std::string::npos) << command;
    for (const std::string& other : {command + " --help", command + " -h", command + " a --help b"}) {
      const CliRun run = RunCli(other);
      EXPECT_EQ(run.exitStatus, 0) << other;
      EXPECT_EQ(run.output, help.output) << other;
    }
    // An error points to the help, under a spelling that gives it.
    const CliRun wrong = RunCli(command + " --no-such-option");
    EXPECT_EQ(wrong.exitStatus, 2) << command;
    EXPECT_TRUE(wrong.errors.ends_with("\nTry 'tallyscope-cli " + command + " --help'.\n")) << wrong.errors;
  }
  // Bad arguments to help, as before any command, point to the program's help.
  for (const std::string arguments : {"help paint", "help render scores"}) {
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exitStatus, 2) << arguments;
    EXPECT_EQ(run.errors.substr(FirstLine(run.errors).size()), "Try 'tallyscope-cli --help'.\n") << arguments;
  }
  EXPECT_EQ(FirstLine(RunCli("help paint").errors), "tallyscope-cli: unknown command 'paint'\n");
}

// The fixture's English: culture 473, 489 and 505 at turns 100 to 102.
TEST_F(CliTest, HistoryGivesEachEntrysCultureInAFifthColumn) {
  const std::filesystem::path save =
      std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures" / "game-259-turns.SAV";
  if (!std::filesystem::exists(save)) GTEST_SKIP() << "needs the real saves beside the project, absent here";
  const CliRun run = RunCli("history " + Quoted(save.string()));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(FirstLine(run.output), "turn,player,score,civilization,culture\n");
  const std::pair<const char*, const char*> cases[] = {{"\n100,1,", "473"}, {"\n101,1,", "489"}, {"\n102,1,", "505"}};
  for (const auto& [start, culture] : cases) {
    const std::size_t at = run.output.find(start);
    ASSERT_NE(at, std::string::npos) << start;
    const std::string row = run.output.substr(at + 1, run.output.find('\n', at + 1) - at - 1);
    EXPECT_NE(row.find(",English,"), std::string::npos) << row;
    EXPECT_EQ(row.substr(row.rfind(',') + 1), culture) << row;
  }
}

// Three players over 30 turns, each with its culture; player 3's records end
// at turn 19. Culture to 87 by turn 29; player 1's score smoothed over 5
// turns reaches 280 at turn 20.
Bytes RaceSave() {
  std::vector<TurnRecord> turns;
  for (int i = 0; i < 30; ++i) {
    turns.push_back({{1, 100 + 10 * i, 2 * i}, {2, 50 + i, 3 * i}});
    if (i < 20) turns.back().push_back({3, 80, i});
  }
  return SaveImageOfRecords(turns);
}

TEST_F(CliTest, RenderDrawsTheChosenValueAndMeasureUnderATitleThatSaysSo) {
  const std::string save = Save("race.SAV", RaceSave());
  const struct {
    const char* options;
    std::vector<std::string> texts;
  } cases[] = {
      {"--measure culture --plot turn --fit --players",
       {"Culture, turn by turn", "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "0", "5", "10", "15", "20",
        "25", "30", "Player 2 lead since turn 1; at turn 29 Player 2 87, Player 1 58 (29 behind)", "Player 1", "Player 2",
        "Player 3 (last record at turn 19)", "87", "58", "19"}},
      // The save's own line: the culture of the first entry's player.
      {"--measure culture --plot turn --fit",
       {"Culture, turn by turn", "0", "10", "20", "30", "40", "50", "60", "0", "5", "10", "15", "20", "25", "30",
        "Player 2 lead since turn 1; at turn 29 Player 2 87, Player 1 58 (29 behind)", "58"}},
      {"--plot smooth:5 --turns 10-20 --players",
       {"Score, smoothed over 5 turns", "0", "50", "100", "150", "200", "250", "300", "10", "11", "12", "13", "14", "15", "16",
        "17", "18", "19", "20", "Player 1 lead throughout; at turn 20 Player 1 300, Player 2 70 (230 behind)", "Player 1",
        "Player 2", "Player 3 (last record at turn 19)", "280", "80", "68"}},
      // A logarithmic scale from a round value at or below the lowest to one above the highest.
      {"--plot turn --log --fit --players",
       {"Score, turn by turn", "50", "100", "200", "500", "0", "5", "10", "15", "20", "25", "30",
        "Player 1 lead since turn 0; at turn 29 Player 1 390, Player 2 79 (311 behind)", "Player 1", "Player 2",
        "Player 3 (last record at turn 19)", "390", "80", "79"}},
      // The share draws every player, on a scale of 0 to a step above 100 % unless fitted.
      {"--plot share",
       {"Share of all scores, %", "0%", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%", "110%", "0",
        "50", "100", "150", "200", "250", "300", "350", "400", "450", "500",
        "Player 1 lead since turn 0; at turn 29 Player 1 390, Player 2 79 (311 behind)", "Player 1", "Player 2",
        "Player 3 (last record at turn 19)", "83.2%", "18.2%", "16.8%"}},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("render " + std::string(c.options) + " " + Quoted(save));
    EXPECT_EQ(run.exitStatus, 0) << c.options << ": " << run.errors;
    EXPECT_EQ(Texts(run.output), c.texts) << c.options;
  }
}

// The options' defaults are the window's own picture, byte for byte: no
// title, no labels, and the players' legend when every player is drawn.
TEST_F(CliTest, RenderWithTheDefaultMeasureAndPlotDrawsTheWindowsOwnPicture) {
  const std::string save = Save("race.SAV", RaceSave());
  const struct {
    std::string players;
    std::vector<std::string> texts;
  } cases[] = {
      {"", {}},
      {"--players ", {"Player 1", "Player 2", "Player 3 (last record at turn 19)"}},
  };
  for (const auto& c : cases) {
    const CliRun plain = RunCli("render " + c.players + Quoted(save));
    const CliRun spelt = RunCli("render --measure score --plot average " + c.players + Quoted(save));
    EXPECT_EQ(plain.exitStatus, 0);
    EXPECT_EQ(plain.output, spelt.output) << c.players;
    EXPECT_EQ(Texts(plain.output), c.texts) << c.players;
  }
}

TEST_F(CliTest, RenderRefusesAMeasurePlotOrTurnsItCannotDraw) {
  const struct {
    const char* options;
    const char* problem;
  } cases[] = {
      {"--measure gold", "invalid measure 'gold': expected score or culture"},
      {"--plot median", "invalid plot 'median': expected average, turn, smooth:N (N from 2 to 100), share, rank or gap"},
      {"--plot smooth", "invalid plot 'smooth': expected average, turn, smooth:N (N from 2 to 100), share, rank or gap"},
      {"--plot smooth:1", "invalid plot 'smooth:1': expected average, turn, smooth:N (N from 2 to 100), share, rank or gap"},
      {"--plot smooth:101", "invalid plot 'smooth:101': expected average, turn, smooth:N (N from 2 to 100), share, rank or gap"},
      {"--plot turn:3", "invalid plot 'turn:3': expected average, turn, smooth:N (N from 2 to 100), share, rank or gap"},
      {"--plot smooth:5x", "invalid plot 'smooth:5x': expected average, turn, smooth:N (N from 2 to 100), share, rank or gap"},
      {"--turns 20-10", "invalid turns '20-10': expected FIRST-LAST, from 0 to 540, FIRST below LAST"},
      {"--turns 10-10", "invalid turns '10-10': expected FIRST-LAST, from 0 to 540, FIRST below LAST"},
      {"--turns 5", "invalid turns '5': expected FIRST-LAST, from 0 to 540, FIRST below LAST"},
      {"--turns 0-541", "invalid turns '0-541': expected FIRST-LAST, from 0 to 540, FIRST below LAST"},
      {"--turns", "option --turns needs a value"},
      {"--plot rank --log", "--log needs a plot whose values lie above 0: average, turn or smooth"},
      {"--log=yes", "option --log takes no value"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("render " + std::string(c.options));
    EXPECT_EQ(run.exitStatus, 2) << c.options;
    EXPECT_EQ(FirstLine(run.errors), "tallyscope-cli: " + std::string(c.problem) + "\n");
  }
  EXPECT_EQ(RunCli("render --plot=smooth:100 --turns=0-540").exitStatus, 0);
}

// Turns of which no save drawn holds any would draw an empty chart: each
// save's first and last turns are said instead, nothing is written, and the
// exit status is 1. One turn held by one save is enough to draw.
TEST_F(CliTest, RenderRefusesTurnsThatNoSaveHolds) {
  const std::string race = Save("race.SAV", RaceSave());  // turns 0-29
  std::vector<TurnRecord> lateRecords(5);                  // turns 0-4 without entries
  for (int turn = 5; turn < 10; ++turn) lateRecords.push_back({{1, 100 * turn}});
  const std::string late = Save("late.SAV", SaveImageOfRecords(lateRecords));
  const std::string one = Save("one.SAV", SaveImage({500}));
  const std::string none = Save("none.SAV", {'C', 1, 2, 3});
  const auto holds = [](const std::string& path, const std::string& turns) {
    return "tallyscope-cli: '" + path + "' holds " + turns + "\n";
  };
  const struct {
    std::string arguments;
    int exitStatus;
    std::string errors;
  } cases[] = {
      {"--turns 30-40 " + Quoted(race), 1, holds(race, "turns 0-29")},
      {"--turns 0-4 " + Quoted(late), 1, holds(late, "turns 5-9")},
      {"--turns 10-40 " + Quoted(late) + " " + Quoted(one), 1, holds(late, "turns 5-9") + holds(one, "turn 0 only")},
      {"--turns 1-5 " + Quoted(none), 1, holds(none, "no turns")},
      {"--turns 29-40 " + Quoted(race), 0, ""},
      {"--turns 9-40 --fit " + Quoted(late) + " " + Quoted(one), 0, ""},
      {"--turns 260-300", 0, ""},  // the reference curve alone
  };
  for (const auto& c : cases) {
    const std::string chart = dir_.File("chart.png");
    std::filesystem::remove(chart);
    const CliRun run = RunCli("render --out " + Quoted(chart) + " " + c.arguments);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.arguments;
    EXPECT_EQ(run.errors, c.errors) << c.arguments;
    EXPECT_EQ(std::filesystem::exists(chart), c.exitStatus == 0) << c.arguments;
  }
}

// The 259-turn game holds turns 0 to 258.
TEST_F(CliTest, RenderOfTheRealGameBeyondItsLastTurnSaysTheTurnsItHolds) {
  const std::filesystem::path save =
      std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures" / "game-259-turns.SAV";
  if (!std::filesystem::exists(save)) GTEST_SKIP() << "needs the real saves beside the project, absent here";
  const CliRun beyond = RunCli("render --turns 260-300 " + Quoted(save.string()));
  EXPECT_EQ(beyond.exitStatus, 1);
  EXPECT_EQ(beyond.output, "");
  EXPECT_EQ(beyond.errors, "tallyscope-cli: '" + save.string() + "' holds turns 0-258\n");
  const CliRun lastTurns = RunCli("render --turns 250-300 " + Quoted(save.string()));
  EXPECT_EQ(lastTurns.exitStatus, 0);
  EXPECT_EQ(lastTurns.errors, "");
}

// The share of a save with one player is 100 % throughout: it is drawn, and
// a note says why the line is flat. Other views of it, and saves of more
// players, say nothing.
TEST_F(CliTest, RenderSaysThatTheShareOfASaveWithOnePlayerIsAllOfIt) {
  const std::string alone = Save("alone.SAV", SaveImage(RisingScores(30, 100, 10)));
  const std::string race = Save("race.SAV", RaceSave());
  const std::string note = "tallyscope-cli: '" + alone + "' has one player: the share of one is 100 %\n";
  const struct {
    std::string arguments;
    std::string errors;
    std::vector<std::string> endLabels;
  } cases[] = {
      {"--plot share " + Quoted(alone), note, {"100%"}},
      {"--plot share " + Quoted(race) + " " + Quoted(alone), note, {"100%", "83.2%", "18.2%", "16.8%"}},
      {"--plot share " + Quoted(race), "", {"83.2%", "18.2%", "16.8%"}},
      {"--plot rank " + Quoted(alone), "", {"1st"}},
      {"--plot turn " + Quoted(alone), "", {"390"}},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("render " + c.arguments);
    EXPECT_EQ(run.exitStatus, 0) << c.arguments;
    EXPECT_EQ(run.errors, c.errors) << c.arguments;
    const std::vector<std::string> texts = Texts(run.output);
    ASSERT_GE(texts.size(), c.endLabels.size()) << c.arguments;
    EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<std::ptrdiff_t>(c.endLabels.size()), texts.end()),
              c.endLabels)
        << c.arguments;
  }
}

}  // namespace
