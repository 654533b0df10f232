// A chart written as SVG shows in a real SVG renderer (rsvg-convert, from
// Debian's librsvg2-bin) what the same chart written as PNG shows: every
// grid line and the frame on the same pixels, the curves through the same
// pixels but where a renderer draws a slanted line otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chart/plot_layout.h"
#include "tests/support/png_file.h"
#include "tests/support/run_cli.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

bool HasRsvgConvert() { return std::system("rsvg-convert --version >/dev/null 2>&1") == 0; }

std::optional<Image> OwnPng(const std::string& path) {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;
  if (!ReadOwnPng(path, width, height, bytes)) return std::nullopt;
  Image image(width, height, clWindow);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
      image.SetPixel(x, y, {bytes[at], bytes[at + 1], bytes[at + 2]});
    }
  }
  return image;
}

bool NeighbourHas(const Image& picture, int x, int y, Color color) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if ((dx || dy) && nx >= 0 && ny >= 0 && nx < picture.Width() && ny < picture.Height() &&
          picture.PixelAt(nx, ny) == color) {
        return true;
      }
    }
  }
  return false;
}

// The rows of the plot area that hold a grid line: black across most of it.
std::vector<int> GridRows(const Image& picture, const Rect& plot) {
  std::vector<int> rows;
  for (int y = plot.top; y < plot.top + plot.height; ++y) {
    int black = 0;
    for (int x = plot.left; x < plot.left + plot.width; ++x) black += picture.PixelAt(x, y) == clBlack;
    if (black > plot.width * 9 / 10) rows.push_back(y);
  }
  return rows;
}

// Where the two pictures differ otherwise than a renderer may draw a slanted
// line, or "" when they do not: the plot area's frame, drawn over all, lies
// on the same pixels in both, and so do the grid lines; a pixel that
// differs takes a colour that one of its neighbours has in the other
// picture (a corner cut the other way, a steep line that changes column at
// another row).
std::string DifferenceBeyondSlantedLines(const Image& png, const Image& drawn, const Rect& plot) {
  if (png.Width() != drawn.Width() || png.Height() != drawn.Height()) return "pictures of different sizes";
  const auto differs = [&](int x, int y) { return png.PixelAt(x, y) != drawn.PixelAt(x, y); };
  const auto at = [](int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); };
  const int right = plot.left + plot.width - 1, bottom = plot.top + plot.height - 1;
  for (int x = plot.left; x <= right; ++x) {
    if (differs(x, plot.top)) return "the frame" + at(x, plot.top);
    if (differs(x, bottom)) return "the frame" + at(x, bottom);
  }
  for (int y = plot.top; y <= bottom; ++y) {
    if (differs(plot.left, y)) return "the frame" + at(plot.left, y);
    if (differs(right, y)) return "the frame" + at(right, y);
  }
  if (GridRows(png, plot) != GridRows(drawn, plot)) return "the grid lines' rows";
  for (int y = plot.top + 1; y < bottom; ++y) {
    for (int x = plot.left + 1; x < right; ++x) {
      if (differs(x, y) && !NeighbourHas(png, x, y, drawn.PixelAt(x, y)) &&
          !NeighbourHas(drawn, x, y, png.PixelAt(x, y))) {
        return "a colour no neighbour has" + at(x, y);
      }
    }
  }
  return "";
}

// The plot area, found by its frame's shadow, which runs up its left edge
// from its bottom row and along its top to the column before its right
// edge: the longest run of the shadow's colour down a column and along a row.
Rect FramedArea(const Image& picture) {
  Rect column{0, 0, 1, 0}, row{0, 0, 0, 1};
  for (int x = 0; x < picture.Width(); ++x) {
    for (int y = 0, run = 0; y < picture.Height(); ++y) {
      run = picture.PixelAt(x, y) == clBtnShadow ? run + 1 : 0;
      if (run > column.height) column = {x, y + 1 - run, 1, run};
    }
  }
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0, run = 0; x < picture.Width(); ++x) {
      run = picture.PixelAt(x, y) == clBtnShadow ? run + 1 : 0;
      if (run > row.width) row = {x + 1 - run, y, run, 1};
    }
  }
  return {column.left, row.top, row.width + 1, column.height};
}

TEST(SvgPicture, ShowsInAnSvgRendererWhatThePngShows) {
  if (!HasRsvgConvert()) GTEST_SKIP() << "rsvg-convert (Debian's librsvg2-bin) is not installed to draw the SVG";
  TempDir dir;
  const std::string rising = dir.File("rising.SAV");
  std::vector<std::int32_t> scores(301);
  for (std::size_t i = 1; i < scores.size(); ++i) scores[i] = static_cast<std::int32_t>(i * i / 4);
  WriteBytes(rising, SaveImage(scores));
  const std::string falling = dir.File("falling.SAV");
  WriteBytes(falling, SaveImage({0, 4000, 100, -3000, 2500, 0, 0, 1800}));
  // Nine players crossing one another in lines two units wide, each one
  // polyline (solid: a renderer measures dashes along the line, the picture
  // along its pixels, and their ends may fall a pixel apart).
  const std::string nine = dir.File("nine.SAV");
  std::vector<TurnRecord> records(80);
  for (int turn = 0; turn < 80; ++turn) {
    for (int player = 1; player <= 9; ++player) {
      records[static_cast<std::size_t>(turn)].push_back({static_cast<std::uint8_t>(player), 40 * player * turn + 300 * (turn % (player + 2))});
    }
  }
  WriteBytes(nine, SaveImageOfRecords(records));
  const struct {
    std::string arguments;
    int width;
    int height;
  } cases[] = {
      {"", 540, 540},
      {"--max 1000", 540, 540},
      {"--max 0", 540, 540},
      {"--max 20000 " + Quoted(rising) + "=#c80000", 540, 540},
      {"--max 5000 --size 800x600 " + Quoted(rising) + " " + Quoted(falling) + "=#44aa99", 800, 600},
      {"--max 100000 --size 541x777 " + Quoted(falling), 541, 777},
      // Fitted, the labels lie in the margins, which this picture leaves as they are.
      {"--fit " + Quoted(rising) + "=#c80000", 540, 540},
      {"--fit --players --plot turn " + Quoted(nine), 540, 540},
  };
  for (const auto& c : cases) {
    const std::string svg = dir.File("chart.svg"), png = dir.File("chart.png"), drawn = dir.File("drawn.png");
    ASSERT_EQ(RunCli("render --out " + Quoted(svg) + " " + c.arguments).exitStatus, 0) << c.arguments;
    ASSERT_EQ(RunCli("render --out " + Quoted(png) + " " + c.arguments).exitStatus, 0) << c.arguments;
    ASSERT_EQ(std::system(("rsvg-convert -o " + Quoted(drawn) + " " + Quoted(svg)).c_str()), 0) << c.arguments;
    const std::optional<Image> expected = OwnPng(png);
    const std::optional<Image> actual = ReadPng(drawn);
    ASSERT_TRUE(expected && actual) << c.arguments;
    // The plot area with its frame: the margins around it are plain fills.
    EXPECT_EQ(DifferenceBeyondSlantedLines(*expected, *actual, FramedArea(*expected)), "") << c.arguments;
  }
}

}  // namespace
