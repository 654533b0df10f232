#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing/image.h"
#include "platform/drawing/label_font.h"
#include "platform/drawing/png.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/svg.h"
#include "tests/support/png_file.h"
#include "tests/support/xml_check.h"

namespace {

constexpr Color kRed{255, 0, 0};

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const Image& image, Color color) {
  PixelSet pixels;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.PixelAt(x, y) == color) pixels.insert({x, y});
    }
  }
  return pixels;
}

// The line's pixels walked one by one over its whole length, each at the
// nearest minor coordinate (halves away from the start), kept where they
// fall inside a width x height image.
PixelSet WalkedLine(long long x0, long long y0, long long x1, long long y1, int width, int height) {
  PixelSet pixels;
  const long long dx = x1 - x0, dy = y1 - y0;
  const long long steps = std::max(std::llabs(dx), std::llabs(dy));
  for (long long k = 0; k < steps; ++k) {
    // Position along each axis, rounded half away from the start.
    auto along = [&](long long start, long long delta) {
      const long long twice = 2 * k * std::llabs(delta) + steps;
      const long long offset = twice / (2 * steps);
      return start + (delta < 0 ? -offset : offset);
    };
    const long long x = along(x0, dx), y = along(y0, dy);
    if (x >= 0 && x < width && y >= 0 && y < height) pixels.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return pixels;
}

TEST(RasterCanvas, LinesLeaveOutTheirEndPixel) {
  Image image(10, 10, clWindow);
  RasterCanvas canvas(image);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(2, 5);
  canvas.LineTo(6, 5);
  canvas.LineTo(6, 8);
  canvas.LineTo(6, 8);  // a line to the current point draws nothing
  EXPECT_EQ(PixelsOf(image, kRed), (PixelSet{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {6, 6}, {6, 7}}));
}

TEST(RasterCanvas, DiagonalsStepOnePixelOnEachAxis) {
  Image image(10, 10, clWindow);
  RasterCanvas canvas(image);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(5, 5);
  canvas.LineTo(1, 9);
  canvas.MoveTo(0, 0);
  canvas.LineTo(4, 2);
  EXPECT_EQ(PixelsOf(image, kRed), (PixelSet{{5, 5}, {4, 6}, {3, 7}, {2, 8}, {0, 0}, {1, 1}, {2, 1}, {3, 2}}));
}

TEST(RasterCanvas, ClipsLinesOfAnyLengthToTheExactPixelsInside) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> near(-60, 90);
  std::uniform_int_distribution<int> far(-3000, 3000);
  for (int round = 0; round < 400; ++round) {
    auto coordinate = [&] { return round % 2 ? near(random) : far(random); };
    const int x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
    Image image(37, 23, clWindow);
    RasterCanvas canvas(image);
    canvas.SetPenColor(kRed);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    EXPECT_EQ(PixelsOf(image, kRed), WalkedLine(x0, y0, x1, y1, 37, 23))
        << '(' << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ')';
  }
}

TEST(RasterCanvas, HandlesTheWholeIntegerRange) {
  Image image(20, 20, clWindow);
  RasterCanvas canvas(image);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(INT32_MIN, 3);
  canvas.LineTo(INT32_MAX, 3);  // a row across
  canvas.MoveTo(7, INT32_MAX);
  canvas.LineTo(7, INT32_MIN);  // a column down to up
  canvas.MoveTo(INT32_MIN, INT32_MIN);
  canvas.LineTo(INT32_MAX, INT32_MAX);  // the diagonal
  PixelSet expected;
  for (int i = 0; i < 20; ++i) expected.insert({{i, 3}, {7, i}, {i, i}});
  EXPECT_EQ(PixelsOf(image, kRed), expected);
}

TEST(Image, FillRectClipsToThePicture) {
  Image image(4, 3, clWindow);
  image.FillRect({-5, 1, 7, 100}, kRed);
  EXPECT_EQ(PixelsOf(image, kRed), (PixelSet{{0, 1}, {1, 1}, {0, 2}, {1, 2}}));
  image.FillRect({INT32_MAX - 1, 0, INT32_MAX, 3}, clBlack);
  EXPECT_TRUE(PixelsOf(image, clBlack).empty());
}

TEST(RecordingCanvas, KeepsRunsOfLinesAsStrokes) {
  RecordingCanvas canvas;
  canvas.MoveTo(1, 1);
  canvas.MoveTo(2, 2);
  canvas.LineTo(3, 3);
  canvas.LineTo(4, 3);
  canvas.SetPenColor(kRed);
  canvas.LineTo(5, 5);
  canvas.FillRect({0, 0, 2, 2}, clBtnFace);
  EXPECT_EQ(canvas.Items(), (std::vector<CanvasItem>{Stroke{clBlack, {{2, 2}, {3, 3}, {4, 3}}},
                                                     Stroke{kRed, {{4, 3}, {5, 5}}},
                                                     Fill{{0, 0, 2, 2}, clBtnFace}}));
}

// Strokes through the middles of pixels, so that a renderer draws each on
// the pixels the canvas does: a segment along a row or a column from the
// far edge of its first pixel to the near edge of its left-out end pixel.
TEST(Svg, WritesFillsLinesOnceAndPolylinesThroughThePixelsMiddles) {
  RecordingCanvas canvas;
  canvas.FillRect({0, 0, 30, 20}, clWindow);
  for (int twice = 0; twice < 2; ++twice) {
    canvas.MoveTo(0, 17);
    canvas.LineTo(30, 17);
  }
  canvas.SetPenColor({0x12, 0xab, 0xff});
  canvas.MoveTo(1, 17);
  canvas.LineTo(2, 16);
  canvas.LineTo(3, 10);
  canvas.SetPenColor(clBtnShadow);
  canvas.MoveTo(5, 9);
  canvas.LineTo(5, 2);
  canvas.LineTo(-3, 2);
  canvas.SetPenColor(clBtnHighlight);
  canvas.MoveTo(28, 1);
  canvas.LineTo(6, 1);
  canvas.MoveTo(6, 3);
  canvas.LineTo(6, 8);
  EXPECT_EQ(ToSvg(canvas, 30, 20),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\" viewBox=\"0 0 30 20\" "
            "shape-rendering=\"crispEdges\" stroke-width=\"1\">\n"
            "<rect x=\"0\" y=\"0\" width=\"30\" height=\"20\" fill=\"#ffffff\"/>\n"
            "<line x1=\"0\" y1=\"17.5\" x2=\"30\" y2=\"17.5\" stroke=\"#000000\"/>\n"
            "<polyline points=\"1.5,17.5 2.5,16.5 3.5,10.5\" stroke=\"#12abff\" fill=\"none\"/>\n"
            "<polyline points=\"5.5,10 5.5,2.5 -2,2.5\" stroke=\"#a0a0a0\" fill=\"none\"/>\n"
            "<line x1=\"29\" y1=\"1.5\" x2=\"7\" y2=\"1.5\" stroke=\"#ffffff\"/>\n"
            "<line x1=\"6.5\" y1=\"3\" x2=\"6.5\" y2=\"8\" stroke=\"#ffffff\"/>\n"
            "</svg>\n");
}

TEST(Svg, TitlesTheStrokesDrawnUnderATitleAsXmlText) {
  RecordingCanvas canvas;
  canvas.SetTitle("English");
  canvas.MoveTo(0, 0);
  canvas.LineTo(1, 1);
  canvas.LineTo(2, 0);
  // A new title ends the run, even where the line goes on.
  canvas.SetTitle("Fish & <Chips> \x01\t\xC3\xA9");
  canvas.LineTo(3, 3);
  canvas.SetTitle("");
  canvas.LineTo(4, 4);
  EXPECT_EQ(ToSvg(canvas, 5, 5),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\" viewBox=\"0 0 5 5\" "
            "shape-rendering=\"crispEdges\" stroke-width=\"1\">\n"
            "<polyline points=\"0.5,0.5 1.5,1.5 2.5,0.5\" stroke=\"#000000\" fill=\"none\"><title>English</title></polyline>\n"
            "<line x1=\"2.5\" y1=\"0.5\" x2=\"3.5\" y2=\"3.5\" stroke=\"#000000\">"
            "<title>Fish &amp; &lt;Chips&gt; \xEF\xBF\xBD\t\xC3\xA9</title></line>\n"
            "<line x1=\"3.5\" y1=\"3.5\" x2=\"4.5\" y2=\"4.5\" stroke=\"#000000\"/>\n"
            "</svg>\n");
}

// A file name or a civilisation's name may hold bytes that are not UTF-8:
// each becomes U+FFFD, as a control character does, and the SVG stays XML.
TEST(Svg, ReplacesWhatIsNotACharacterXmlAllowsAndStaysWellFormed) {
  const std::string kReplaced = "\xEF\xBF\xBD";
  const struct {
    std::string what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"a byte no character starts with", "bad\xFFname.SAV", "bad" + kReplaced + "name.SAV"},
      {"a continuation byte alone", "a\x80" "b", "a" + kReplaced + "b"},
      {"a character cut short", "caf\xC3", "caf" + kReplaced},
      {"a character cut short before another", "\xE5\x85\xE5\x85\x83", kReplaced + kReplaced + "\xE5\x85\x83"},
      {"a character written too long", "\xC0\xAF", kReplaced + kReplaced},
      {"a surrogate", "\xED\xA0\x80", kReplaced + kReplaced + kReplaced},
      {"U+FFFF", "\xEF\xBF\xBF", kReplaced + kReplaced + kReplaced},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kReplaced + kReplaced + kReplaced + kReplaced},
      {"well-formed characters of every length", "\x41\xC3\xA9\xE5\x85\x83\xF0\x9F\x98\x80",
       "\x41\xC3\xA9\xE5\x85\x83\xF0\x9F\x98\x80"},
      {"a NUL and a control character", std::string("a\0b\x1F", 4), "a" + kReplaced + "b" + kReplaced},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    canvas.SetTitle(c.text);
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 1);
    canvas.DrawText(0, 0, 10, c.text, clBlack, TextAnchor::Start);
    const std::string svg = ToSvg(canvas, 5, 5);
    EXPECT_EQ(XmlProblem(svg), "") << c.what;
    EXPECT_NE(svg.find("<title>" + c.shown + "</title>"), std::string::npos) << c.what;
    EXPECT_NE(svg.find(">" + c.shown + "</text>"), std::string::npos) << c.what;
  }
}

TEST(XmlProblem, FindsWhatAnXmlReaderRefuses) {
  const struct {
    std::string document;
    bool wellFormed;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n<svg a=\"1\" b='2'><t>x &amp; y &#233;</t><l/></svg>\n", true},
      {"<svg>bad\xFF</svg>", false},
      {"<svg>a < b</svg>", false},
      {"<svg>a &nbsp; b</svg>", false},
      {"<svg a=1/>", false},
      {"<svg><t></svg></t>", false},
      {"<svg/><svg/>", false},
      {"<svg>", false},
      {std::string("<svg>\x01</svg>"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlProblem(c.document).empty(), c.wellFormed) << c.document;
}

TEST(Png, HoldsTheImagesPixels) {
  Image image(5, 3, clWindow);
  image.SetPixel(4, 2, kRed);
  image.SetPixel(0, 0, {1, 2, 3});
  const std::string path = testing::TempDir() + "tallyscope-png-test.png";
  ASSERT_TRUE(WritePng(image, path));
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  ASSERT_TRUE(ReadOwnPng(path, width, height, pixels));
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 3);
  std::vector<unsigned char> expected(45, 255);  // white, three bytes a pixel
  expected[0] = 1, expected[1] = 2, expected[2] = 3;
  expected[42] = kRed.red, expected[43] = kRed.green, expected[44] = kRed.blue;
  EXPECT_EQ(pixels, expected);
  std::remove(path.c_str());
  EXPECT_FALSE(WritePng(image, testing::TempDir() + "no-such-folder/x.png"));
}

}  // namespace

// The text's picture, drawn in black on white at one pixel a unit.
Image LabelPicture(const std::string& text) {
  Image picture(std::max(1, LabelTextWidth(text)), kLabelFontHeight, {0xFF, 0xFF, 0xFF});
  DrawLabelText(picture, 0, 0, text, {0, 0, 0}, 1);
  return picture;
}

bool SamePicture(const Image& a, const Image& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Pixels(), a.Pixels() + a.Width() * a.Height(), b.Pixels());
}

// Names from other languages' saves and file names keep their letters in the
// label font; what it lacks, and broken UTF-8, is drawn as one "?".
TEST(LabelFont, DrawsLatinLettersAndMarksWhatItLacksWithAQuestionMark) {
  const Image question = LabelPicture("?");
  for (const std::string text : {"\xC3\xA9", "\xC3\x9F", "\xE2\x82\xAC", "\xE2\x80\xA6"}) {  // é ß € …
    EXPECT_FALSE(SamePicture(LabelPicture(text), question)) << text;
  }
  EXPECT_EQ(LabelTextWidth("Mexicas \xC3\xA9"), LabelTextWidth("Mexicas ") + LabelTextWidth("\xC3\xA9"));
  for (const std::string text : {"\xE4\xB8\xAD", "\xC3", "\xE2\x82", "\x80", "\x01"}) {  // 中, cut, stray, control
    EXPECT_TRUE(SamePicture(LabelPicture(text), question)) << testing::PrintToString(text);
  }
}

namespace {

// A dash of 3 drawn and 2 left out runs on along a polyline, across its
// joints, and starts again at a MoveTo.
TEST(RasterCanvas, DashesRunAlongThePolylineAndStartAgainAtAMove) {
  Image image(20, 3, clWindow);
  RasterCanvas canvas(image);
  canvas.SetPenColor(kRed);
  canvas.SetPenDash({3, 2});
  canvas.MoveTo(0, 0);
  canvas.LineTo(4, 0);
  canvas.LineTo(12, 0);
  canvas.MoveTo(0, 2);
  canvas.LineTo(4, 2);
  canvas.SetPenDash({});
  canvas.MoveTo(0, 1);
  canvas.LineTo(4, 1);
  const PixelSet expected = {{0, 0}, {1, 0}, {2, 0}, {5, 0}, {6, 0}, {7, 0}, {10, 0}, {11, 0},
                             {0, 1}, {1, 1}, {2, 1}, {3, 1},  // solid again
                             {0, 2}, {1, 2}, {2, 2}};
  EXPECT_EQ(PixelsOf(image, kRed), expected);
}

TEST(Svg, WritesADashedStrokesDashes) {
  RecordingCanvas canvas;
  canvas.SetPenDash({8, 4});
  canvas.MoveTo(0, 0);
  canvas.LineTo(10, 0);
  canvas.LineTo(10, 10);
  canvas.SetPenDash({});
  canvas.MoveTo(0, 5);
  canvas.LineTo(10, 5);
  ASSERT_EQ(canvas.Strokes().size(), 2u);
  EXPECT_EQ(canvas.Strokes()[0].dash, (DashPattern{8, 4}));
  const std::string svg = ToSvg(canvas, 20, 20);
  EXPECT_NE(svg.find("<polyline points=\"0,0.5 10.5,0.5 10.5,10\" stroke=\"#000000\" fill=\"none\" "
                     "stroke-dasharray=\"8 4\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<line x1=\"0\" y1=\"5.5\" x2=\"10\" y2=\"5.5\" stroke=\"#000000\"/>"), std::string::npos) << svg;
}

// The inked columns of a text drawn in a line of that height.
int InkWidth(int height) {
  Image image(200, 40, clWindow);
  RasterCanvas canvas(image);
  canvas.DrawText(0, 0, height, "Score 1,250", clBlack, TextAnchor::Start);
  int left = image.Width(), right = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.PixelAt(x, y) != clWindow) left = std::min(left, x), right = std::max(right, x);
    }
  }
  return right - left + 1;
}

// At 150 % a line of text is 19 or 20 pixels tall: the label is drawn half
// as large again as at 100 %, not at 100 %.
TEST(RasterCanvas, DrawsTextAtTheScaleOfItsLine) {
  const int once = InkWidth(13);
  EXPECT_EQ(InkWidth(26), 2 * once);
  for (const int height : {19, 20}) {
    EXPECT_GE(InkWidth(height), once * 14 / 10) << height;
    EXPECT_LE(InkWidth(height), once * 16 / 10) << height;
  }
}

}  // namespace
