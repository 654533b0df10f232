// The chart as a file and on the clipboard: what Save Chart As and Copy
// Chart write, against the picture the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_export.h"
#include "platform/drawing/label_font.h"
#include "platform/files/system_reason.h"
#include "tests/support/chart_window_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/run_cli.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// The shown picture: the window's picture inside the plot area, its frame
// included, and the margins' flat button face around it, but for the boxes
// of the legend's swatches and names, which are checked apart.
std::string DifferenceFromShown(const Image& shown, const Image& picture, double ratio,
                                const std::vector<LegendPlace>& legend = {}) {
  if (shown.Width() != picture.Width() || shown.Height() != picture.Height()) return "a picture of another size";
  const ScreenScale scale(ratio);
  const Rect plot = PlotLayout(540, 540, 0).PlotAreaOn(scale);
  const auto within = [&](const Rect& box, int x, int y) {
    return x >= scale.PixelOf(box.left) && x < scale.PixelOf(box.left + box.width) && y >= scale.PixelOf(box.top) &&
           y < scale.PixelOf(box.top + box.height);
  };
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      const bool inside = x >= plot.left && x < plot.left + plot.width && y >= plot.top && y < plot.top + plot.height;
      const bool text = std::any_of(legend.begin(), legend.end(), [&](const LegendPlace& place) {
        return within(place.swatch, x, y) || within(place.nameBox, x, y);
      });
      if (!text && shown.PixelAt(x, y) != (inside ? picture.PixelAt(x, y) : clBtnFace)) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}

Image ImageOfPng(const std::string& path) {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;
  if (!ReadOwnPng(path, width, height, bytes)) return Image(1, 1, clBlack);
  Image image(width, height, clWindow);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
      image.SetPixel(x, y, {bytes[at], bytes[at + 1], bytes[at + 2]});
    }
  }
  return image;
}

// A small check that text is well-formed XML of the kind written here: a
// declaration, then elements with quoted attributes, each closed in order.
// Says what is wrong, or "".
std::string XmlProblem(const std::string& xml) {
  std::vector<std::string> open;
  std::size_t at = 0;
  if (!xml.starts_with("<?xml ")) return "no XML declaration";
  at = xml.find("?>") + 2;
  while ((at = xml.find('<', at)) != std::string::npos) {
    const std::size_t end = xml.find('>', at);
    if (end == std::string::npos) return "a tag without its end";
    std::string tag = xml.substr(at + 1, end - at - 1);
    at = end + 1;
    if (tag.starts_with("/")) {
      if (open.empty() || open.back() != tag.substr(1)) return "</" + tag.substr(1) + "> closes nothing open";
      open.pop_back();
      continue;
    }
    const bool empty = tag.ends_with("/");
    if (empty) tag.pop_back();
    const std::string name = tag.substr(0, tag.find(' '));
    if (std::count(tag.begin(), tag.end(), '"') % 2 != 0 || tag.find('<') != std::string::npos) return "bad tag " + tag;
    if (!empty) open.push_back(name);
  }
  return open.empty() ? "" : "<" + open.back() + "> not closed";
}

TEST_F(ChartWindowTest, SaveChartAsWritesThePictureShownAsPngOrSvgByTheEnding) {
  Start();
  Open(Save("first.SAV", SaveImage(RisingScores(100, 1000, 150))), kRed);
  Open(Save("second.SAV", SaveImage(RisingScores(60, 3000, 400))), kBlue);
  const Image before = view.picture;

  const std::string png = folder.File("chart.png");
  dialogs.saveAnswers.push_back(png);
  window->OnMenuCommand(Command::SaveChartAs);
  ASSERT_EQ(dialogs.saveQuestions.size(), 1u);
  EXPECT_EQ(dialogs.saveQuestions[0].filter, "PNG image (.png)|*.png|SVG drawing (.svg)|*.svg");
  const std::vector<LegendPlace>& legend = window->Shown().text.places;
  ASSERT_EQ(legend.size(), 2u);  // the two saves' names
  EXPECT_EQ(DifferenceFromShown(ImageOfPng(png), view.picture, 1, legend), "");
  EXPECT_EQ(ImageOfPng(png).PixelAt(legend[1].swatch.left, legend[1].swatch.top), kBlue);
  EXPECT_FALSE(PixelsOf(ImageOfPng(png), kBlue).empty());

  // The SVG: the drawing since the last full repaint (the reference curve
  // and both saves), in units, with the margins over it.
  const std::string svg = folder.File("chart.SVG");
  dialogs.saveAnswers.push_back(svg);
  window->OnMenuCommand(Command::SaveChartAs);
  // The dialog offers the save's name and the view, in the folder chosen last.
  EXPECT_EQ(dialogs.saveQuestions[1].fileName, folder.File("second - Score, running average.png"));
  const Bytes bytes = ReadBytes(svg);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(XmlProblem(text), "");
  EXPECT_NE(text.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"540\" height=\"540\""), std::string::npos);
  // First the client area in the window colour, as the picture starts.
  const std::size_t drawing = text.find('>', text.find("<svg ")) + 2;
  EXPECT_EQ(text.substr(drawing, text.find('\n', drawing) - drawing),
            "<rect x=\"0\" y=\"0\" width=\"540\" height=\"540\" fill=\"" + ToHex(clWindow) + "\"/>");
  for (const Color color : {clBlack, kRed, kBlue}) {
    EXPECT_NE(text.find("stroke=\"" + ToHex(color) + "\" fill=\"none\""), std::string::npos) << ToHex(color);
  }
  EXPECT_NE(text.find("<rect x=\"0\" y=\"0\" width=\"540\" height=\"41\" fill=\"" + ToHex(clBtnFace) + "\"/>"),
            std::string::npos);
  // The legend names both saves, as text a reader can copy.
  for (const std::string name : {"first.SAV", "second.SAV"}) {
    EXPECT_NE(text.find(">" + name + "</text>"), std::string::npos) << name;
  }

  // A name with neither ending is written as PNG.
  dialogs.saveAnswers.push_back(folder.File("plain"));
  window->OnMenuCommand(Command::SaveChartAs);
  EXPECT_EQ(DifferenceFromShown(ImageOfPng(folder.File("plain.png")), view.picture, 1, legend), "");

  // A file that cannot be written is named with the system's reason, and
  // nothing else changes.
  const std::string unwritable = folder.File("no-such-folder/chart.png");
  dialogs.saveAnswers.push_back(unwritable);
  window->OnMenuCommand(Command::SaveChartAs);
#ifdef _WIN32
  const std::string reason = ReasonOfWindowsError(ERROR_PATH_NOT_FOUND);
#else
  const std::string reason = std::strerror(ENOENT);
#endif
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Cannot write '" + unwritable + "': " + reason + "."});
  EXPECT_EQ(FirstDifference(view.picture, before), "");
  EXPECT_FALSE(fs::exists(unwritable));

  // A file the user made read-only stays as it was, and the message says so.
  const std::string readOnly = folder.File("ro.png");
  WriteBytes(readOnly, {'k', 'e', 'e', 'p'});
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  dialogs.saveAnswers.push_back(readOnly);
  window->OnMenuCommand(Command::SaveChartAs);
  fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);  // for the folder's removal
  EXPECT_EQ(dialogs.messages.back(), "Cannot write '" + readOnly + "': it is read-only.");
  EXPECT_EQ(ReadBytes(readOnly), (Bytes{'k', 'e', 'e', 'p'}));

  dialogs.saveAnswers.push_back(std::nullopt);  // cancelled: nothing written
  window->OnMenuCommand(Command::SaveChartAs);
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

// A full repaint starts the drawing again: the SVG holds the second save alone.
TEST_F(ChartWindowTest, AfterAFullRepaintTheSvgHoldsTheLatestSaveAlone) {
  Start();
  Open(Save("first.SAV", SaveImage(RisingScores(100, 1000, 150))), kRed);
  Open(Save("second.SAV", SaveImage(RisingScores(60, 3000, 400))), kBlue);
  RepaintInFull();
  dialogs.saveAnswers.push_back(folder.File("chart.svg"));
  window->OnMenuCommand(Command::SaveChartAs);
  const Bytes bytes = ReadBytes(folder.File("chart.svg"));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find(ToHex(kRed)), std::string::npos);
  EXPECT_NE(text.find(ToHex(kBlue)), std::string::npos);
}

// A screen whose font is narrower than the file's lays its legend out
// tighter; a saved chart is laid out with the file's font, as render lays
// it out, so that its names never run under the next entry's swatch.
TEST_F(ChartWindowTest, SaveChartAsLaysTheChartOutAsRenderDoes) {
  view.textWidth = [](std::string_view text) { return LabelTextWidth(text) / 2; };
  Start();
  window->OnMenuCommand(Command::AllPlayers);
  window->OnMenuCommand(Command::FitToGame);
  const std::string save = Save("race.SAV", SaveImageOfRecords(ThreePlayers(), LeaderSections({0, 16, 21, 5})));
  Open(save, kRed);
  for (const std::string name : {"chart.svg", "chart.png"}) {
    dialogs.saveAnswers.push_back(folder.File(name));
    window->OnMenuCommand(Command::SaveChartAs);
    const std::string rendered = folder.File("rendered-" + name);
    ASSERT_EQ(RunCli("render --fit --players --out " + Quoted(rendered) + " " + Quoted(save + "=#c80000")).exitStatus, 0);
    EXPECT_EQ(ReadBytes(folder.File(name)), ReadBytes(rendered)) << name;
  }
}

TEST_F(ChartWindowTest, CopyChartPutsThePictureShownOnTheClipboardAtAnyScale) {
  for (const double ratio : {1.0, 1.5}) {
    Start();
    view.Resize(540, 540, ratio);
    window->OnResized();
    view.RunEventLoop();
    Open(Save("game.SAV", SaveImage(RisingScores(100, 1000, 150))), kRed);
    window->OnMenuCommand(Command::CopyChart);
    ASSERT_TRUE(clipboard.image.has_value());
    EXPECT_EQ(DifferenceFromShown(*clipboard.image, view.picture, ratio), "") << ratio;
    clipboard.image.reset();
  }
}

// Another program holds the clipboard: said so, and the clipboard keeps what it held.
TEST_F(ChartWindowTest, CopyChartSaysSoWhenAnotherProgramHoldsTheClipboard) {
  Start();
  clipboard.heldByAnother = true;
  window->OnMenuCommand(Command::CopyChart);
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Cannot put the chart on the clipboard: another program holds it."});
  EXPECT_FALSE(clipboard.image.has_value());
}

TEST(ChartFileTypeOf, TellsPngAndSvgByTheEndingInAnyCase) {
  const struct {
    std::string path;
    std::optional<ChartFileType> type;
  } cases[] = {
      {"chart.png", ChartFileType::Png},
      {"chart.PNG", ChartFileType::Png},
      {"a.svg", ChartFileType::Svg},
      {"a.SvG", ChartFileType::Svg},
      {"chart", std::nullopt},
      {"chart.svg.txt", std::nullopt},
      {"png", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ChartFileTypeOf(c.path), c.type) << c.path;
}

}  // namespace

namespace {

// Save Chart As offers the save's name and the view, beside the save at
// first and then in the folder a chart was saved in last.
TEST_F(ChartWindowTest, SaveChartAsOffersTheSavesNameAndTheView) {
  Start();
  window->OnMenuCommand(Command::SaveChartAs);
  EXPECT_EQ(dialogs.saveQuestions.back().fileName, "");  // nothing shown: nothing offered

  const std::string save = Save("game.SAV", SaveImageOfRecords(ThreePlayers()));
  Open(save, kRed);
  window->OnMenuCommand(Command::SaveChartAs);
  EXPECT_EQ(dialogs.saveQuestions.back().fileName, folder.File("game - Score, running average.png"));

  dialogs.numberAnswers.push_back(12);
  window->OnMenuCommand(Command::Culture);
  window->OnMenuCommand(MeasureCommand(2));
  view.RunEventLoop();
  const std::string charts = folder.File("charts");
  std::filesystem::create_directory(charts);
  dialogs.saveAnswers.push_back(Utf8FromPath(PathFromUtf8(charts) / "first.png"));
  window->OnMenuCommand(Command::SaveChartAs);
  window->OnMenuCommand(Command::SaveChartAs);
  EXPECT_EQ(dialogs.saveQuestions.back().fileName,
            Utf8FromPath(PathFromUtf8(charts) / "game - Culture, smoothed over 12 turns.png"));
}

}  // namespace
